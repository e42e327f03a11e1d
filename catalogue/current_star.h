// The catalogue's state for the run: the catalogue read at start-up and the star decoded
// last, with its comparison table, which the estimates of its observations name.
#pragma once

#include "catalogue/star_catalogue.h"

namespace zorlog {

struct CurrentStar {
  StarCatalogue catalogue;
  ComparisonTable comparisons;  // the comparison stars of the star decoded last
  int index = 0;                // its catalogue position
};

}  // namespace zorlog
