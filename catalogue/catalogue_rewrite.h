// The new text of prom.vlr when the comparison-star editor saves a star: the records of the
// old text as the catalogue loader reads them (readField), the edited star's record
// replaced; and the line of a new star so that the loader reads it back unchanged.
#pragma once

#include <string>

#include "common/text_file.h"

namespace zorlog {

// The text of one line (without its line end) that readField reads back as `record`: the
// record as it is, or, when read plainly it would come back otherwise (a comma, CR or LF
// or tab in it, a blank or a double quote at its start), the record in double quotes. A
// record read by readField never holds both a double quote and such a character; should
// one come, it is written as it is.
std::string recordLine(const std::string& record);

// Every record left in the catalogue file `old`, read with readField until atEnd and
// written as one line ended by CR LF, in the same order; each record whose name
// (isSameStarName) is `name` becomes `newLine`. Blanks in front of a record and the line
// ends of a file edited on Unix do not come through; a line holding two records becomes two
// lines.
std::string catalogueWithStarReplaced(InputFile& old, const std::string& name, const std::string& newLine);

}  // namespace zorlog
