/*
 * Clears the four texts of one part, or the texts and both magnitudes of parts 1 to
 * ESTIMATE_PARTS.
 */
#include "notation/estimate_part.h"

namespace zorlog {

void emptyPartTexts(EstimatePart& part) {
  part.firstStar.clear();
  part.firstSteps.clear();
  part.secondSteps.clear();
  part.secondStar.clear();
}

// Leaves markedStarUsed as it is.
void emptyDecodedParts(EstimateParts& parts) {
  for (int i = 1; i <= ESTIMATE_PARTS; ++i) {
    emptyPartTexts(parts[i]);
    parts[i].firstMagnitude = 0;
    parts[i].secondMagnitude = 0;
  }
}

}  // namespace zorlog
