/*
 * Both rules look at texts 1 to 3 alone: one counts on to the first gap, the other closes the gaps
 * in place.
 */
#include "entry/estimate_texts.h"

#include <utility>

namespace zorlog {

PartCounts partCountAfterEnter(const EstimateTexts& texts, int currentPart, int rememberedPartCount) {
  if (rememberedPartCount > currentPart) return {rememberedPartCount, 0};
  int part = currentPart;
  while (part < STANDARD_TEXTS && !texts[static_cast<size_t>(part + 1)].empty()) ++part;
  return {part, rememberedPartCount};
}

int gatherEstimateTexts(EstimateTexts& texts) {
  int filled = 0;
  for (size_t k = 1; k <= STANDARD_TEXTS; ++k) {
    if (texts[k].empty()) continue;
    ++filled;
    // Without this test a text already in its place would be cleared.
    if (static_cast<size_t>(filled) != k) {
      texts[static_cast<size_t>(filled)] = std::move(texts[k]);
      texts[k].clear();
    }
  }
  return filled;
}

}  // namespace zorlog
