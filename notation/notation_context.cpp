/*
 * Switches the shared comparison table and star index to the observation's star; an unknown name
 * returns before either is touched.
 */
#include "notation/notation_context.h"

#include <optional>

namespace zorlog {

bool decodeCurrentStar(NotationContext& context) {
  const std::optional<int> star = findStar(context.catalogue, context.currentStar);
  if (!star) return false;
  decodeComparisonStars(context.catalogue.comparisonText(*star), context.comparisons);
  context.currentStarIndex = *star;
  return true;
}

}  // namespace zorlog
