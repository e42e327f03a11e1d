// What the estimate checks read besides the text: the catalogue, the variable star of the
// observation, and the comparison-star table that resolving an identifier refills.
#pragma once

#include <string>

#include "catalogue/star_catalogue.h"

namespace zorlog {

struct NotationContext {
  const StarCatalogue& catalogue;
  ComparisonTable& comparisons;  // the comparison stars of the star decoded last
  int& currentStarIndex;         // catalogue position of the star decoded last
  const std::string& currentStar;  // name of the variable star of the observation
  bool unlistedStarAccepted = false;  // the star was taken although the catalogue lacks it
};

// Looks `currentStar` up in the catalogue and, when found, decodes its comparison stars
// and makes it the current star. Returns whether it was found; when not, the comparison
// table stays as it was last filled.
bool decodeCurrentStar(NotationContext& context);

}  // namespace zorlog
