// Reading prom.vlr into the catalogue at start-up, with its progress on row 10.
#pragma once

#include "catalogue/star_catalogue.h"
#include "common/text_file.h"
#include "state/session.h"

namespace zorlog {

// Reads every record of the open catalogue file into `catalogue`. A file of
// more than MAX_STARS records loads the first MAX_STARS and says that the rest was left out.
void loadStarCatalogue(Session& s, StarCatalogue& catalogue, InputFile& file);

}  // namespace zorlog
