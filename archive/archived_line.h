// What the archive makes of one line of an observer's file: the output line as the tools
// read it, with the columns the archive looks by, or why it is stored nowhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "archive/archive_store.h"
#include "observations/output_line_reader.h"

namespace zorlog {

struct LineForArchive {
  std::optional<ArchivedLine> line;
  std::string fault;  // empty when the line is stored
};

// `text` is the line as read (without its end), `reading` what readOutputLine made of it. A
// line the reader refuses is refused for its reason; so is a line holding a control
// character (a byte below 32, or 127): it is no line of text, whatever its columns say.
// The stored text is the line without its trailing blanks.
LineForArchive lineForArchive(std::string_view text, const OutputLineReading& reading);
// The same of the line read in place.
LineForArchive lineForArchive(std::string_view text, const OutputLineViewReading& reading);
// The same, the line added to `lines` in place; why it is refused when it is.
std::optional<std::string> addLineForArchive(ArchivedLines& lines, std::string_view text,
                                             const OutputLineViewReading& reading);

}  // namespace zorlog
