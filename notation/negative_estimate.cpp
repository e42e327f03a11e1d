/*
 * Resolves a negative estimate to one magnitude, reading the text as a number first and as an
 * identifier only when that number is 0. Every rejection returns before part 1 is written, so a
 * failed check cannot disturb it.
 */
#include "notation/negative_estimate.h"

#include <optional>
#include <string>

#include "common/numbers.h"

namespace zorlog {

CheckResult checkNegativeEstimate(std::string_view text, EstimateParts& parts, NotationContext& context) {
  const float value = textToNumber(text);
  if (value != 0) {
    if (text.size() > NEGATIVE_MAGNITUDE_LIMIT) return rejected(KEEP_HELP_TOPIC);
    parts[1].firstMagnitude = value;
    return accepted();
  }
  if (text.size() > NEGATIVE_IDENTIFIER_LIMIT) return rejected(KEEP_HELP_TOPIC);
  // Refill the table before the lookup: it may still hold the comparison stars of another star.
  if (!decodeCurrentStar(context)) return rejected(KEEP_HELP_TOPIC);
  const std::optional<int> slot = slotOfIdentifier(std::string(text));
  if (!slot) return rejected(KEEP_HELP_TOPIC);
  const ComparisonEntry& entry = context.comparisons[*slot];
  const float magnitude = textToNumber(entry.magnitudeText);
  if (magnitude == 0) return rejected(KEEP_HELP_TOPIC);
  parts[1].firstMagnitude = magnitude;
  if (text.size() == 1 && entry.mark == MARK_NUMERIC) parts.markedStarUsed = true;
  return accepted();
}

}  // namespace zorlog
