/*
 * Sends the estimate texts of a stored observation through the parser that belongs to its kind, so
 * that the parts end up with magnitudes resolved for the star of the context. The loops over
 * standard parts and Argelander comparisons stop at the first rejection, and parts filled before
 * it keep their new values. The filled parts and the returned count are what the brightness
 * computation needs afterwards.
 */
#include "notation/estimate_recheck.h"

#include "notation/argelander.h"
#include "notation/estimate_validation.h"
#include "notation/negative_estimate.h"

namespace zorlog {

namespace {

// A standard observation has up to three texts, an Argelander one up to five; the stored
// texts close their gaps, so the count is that of the texts that are not empty.
int textCount(const std::array<std::string, ESTIMATE_PARTS + 1>& texts, int last) {
  int count = 0;
  for (int k = 1; k <= last; ++k) {
    if (!texts[static_cast<size_t>(k)].empty()) ++count;
  }
  return count;
}

constexpr int STANDARD_PARTS = 3;

CheckResult withTopic(CheckResult result, int topic) {
  // A rejection that already carries its own topic keeps it; only KEEP_HELP_TOPIC is replaced.
  if (result.verdict == Verdict::REJECTED && result.topic == KEEP_HELP_TOPIC) result.topic = topic;
  return result;
}

}  // namespace

Recheck recheckEstimates(ObservationKind kind, const std::array<std::string, ESTIMATE_PARTS + 1>& texts,
                         float typedBrightness, EstimateParts& parts, NotationContext& context) {
  Recheck recheck;
  switch (kind) {
    case ObservationKind::STANDARD:
      recheck.partCount = textCount(texts, STANDARD_PARTS);
      for (int k = 1; k <= STANDARD_PARTS; ++k) {
        const std::string& text = texts[static_cast<size_t>(k)];
        // validateEstimate answers an empty part 1 with EXTENDED_PENDING, which would be no
        // verdict on the new star.
        if (text.empty()) continue;
        recheck.result = validateEstimate(text, k, parts, context);
        if (recheck.result.verdict == Verdict::REJECTED) return recheck;
      }
      break;
    case ObservationKind::ARGELANDER: {
      const int n = textCount(texts, ESTIMATE_PARTS);
      for (int k = 1; k <= n; ++k) {
        recheck.result =
            withTopic(parseArgelanderEntry(texts[static_cast<size_t>(k)], k, parts, context), ARGELANDER_TOPIC);
        if (recheck.result.verdict == Verdict::REJECTED) return recheck;
      }
      // Reached only when all n comparisons have passed; the call sets partCount, which stays 1
      // after a rejection above.
      computeArgelanderBrightness(n, parts, recheck.partCount);
      break;
    }
    case ObservationKind::NEGATIVE:
      recheck.result = withTopic(checkNegativeEstimate(texts[1], parts, context), NEGATIVE_ESTIMATE_TOPIC);
      break;
    case ObservationKind::OWN_FORMAT:
      parts[1].firstMagnitude = typedBrightness;
      break;
    case ObservationKind::CCD:
    case ObservationKind::EXTENDED_PENDING:
      break;
  }
  return recheck;
}

}  // namespace zorlog
