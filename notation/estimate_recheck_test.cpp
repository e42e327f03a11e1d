/*
 * Checks the recheck of stored estimates by running texts of each tested kind against a star other
 * than the one they were made for. The table test compares verdict and topic, then feeds the parts
 * and count of an accepted recheck to computeObservationBrightness, as storing would. Two further
 * tests cover letter notation for an unlisted star and the agreement of five rechecked Argelander
 * comparisons with the same five freshly parsed.
 */
#include "notation/estimate_recheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "notation/argelander.h"
#include "notation/estimate_validation.h"
#include "notation/observation_brightness.h"
#include "notation/test_fixture.h"

namespace zorlog {
namespace {

using Texts = std::array<std::string, ESTIMATE_PARTS + 1>;

// Shifts the list to the 1-based places of the parts and leaves entry 0 empty; the list may hold
// at most ESTIMATE_PARTS texts.
Texts textsOf(const std::vector<std::string>& typed) {
  Texts texts{};
  for (size_t k = 0; k < typed.size(); ++k) texts[k + 1] = typed[k];
  return texts;
}

struct Case {
  const char* what;
  ObservationKind kind;
  std::vector<std::string> texts;
  const char* star;  // the new star; "XX Nov" is one the catalogue lacks
  CheckResult result;
  int partCount;     // accepted only
  float brightness;  // of the observation as the storing step computes it (accepted only)
};

// The old star is SS Cyg (A 8.5, B 9.3, C 10.1, ...); RR Lyr has A 6.0, B 6.4, X 7.7.
TEST(RecheckEstimates, AgainstTheComparisonStarsOfTheNewStar) {
  // For RR Lyr, A3V5B interpolates to 6.0 + 3 * 0.4 / 8 = 6.15; with A0V, which is 6.0, the mean
  // is 6.075. By magnitudes, 85-3V2-90 gives 85 + 3 * 5 / 5 = 88, expected as 8.8 once the
  // observation's brightness is computed.
  const Case cases[] = {
      {"standard, both stars there", ObservationKind::STANDARD, {"A3V5B"}, "RR Lyr", accepted(), 1, 6.15f},
      {"standard, mean of two", ObservationKind::STANDARD, {"A3V5B", "A0V"}, "RR Lyr", accepted(), 2, 6.075f},
      {"standard, a star the new one lacks", ObservationKind::STANDARD, {"A3V5B", "B2V3C"}, "RR Lyr",
       rejected(TOPIC_UNRESOLVED), 2, 0},
      {"standard by magnitudes needs no chart", ObservationKind::STANDARD, {"85-3V2-90"}, "XX Nov", accepted(), 1,
       8.8f},
      {"argelander, both stars there", ObservationKind::ARGELANDER, {"A3V", "V5B"}, "RR Lyr", accepted(), 2, 6.15f},
      {"argelander, five comparisons", ObservationKind::ARGELANDER, {"A3V", "V5B", "A1V", "V2X", "85-3V"}, "RR Lyr",
       accepted(), 5, std::nanf("")},
      {"argelander, the fourth star lacking", ObservationKind::ARGELANDER, {"A3V", "V5B", "A1V", "V2C"}, "RR Lyr",
       rejected(ARGELANDER_TOPIC), 1, 0},
      {"argelander by magnitudes", ObservationKind::ARGELANDER, {"85-3V", "V5-93"}, "XX Nov", accepted(), 2, 8.8f},
      {"negative, the star there", ObservationKind::NEGATIVE, {"B"}, "RR Lyr", accepted(), 1, 6.4f},
      {"negative, the star lacking", ObservationKind::NEGATIVE, {"C"}, "RR Lyr", rejected(NEGATIVE_ESTIMATE_TOPIC), 1,
       0},
      {"negative by magnitude", ObservationKind::NEGATIVE, {"95"}, "XX Nov", accepted(), 1, 9.5f},
      {"own format keeps its brightness", ObservationKind::OWN_FORMAT, {"jasnejsi nez A"}, "XX Nov", accepted(), 1,
       7.25f},
      {"ccd", ObservationKind::CCD, {}, "XX Nov", accepted(), 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotationFixture f;
    f.currentStar = c.star;
    // With this flag set validateEstimate refuses letter notation before any chart lookup, so the
    // accepted XX Nov cases use magnitudes or need no comparison star.
    f.unlistedStarAccepted = std::string(c.star) == "XX Nov";
    NotationContext context = f.context();
    // Every case passes 7.25, but only OWN_FORMAT takes it over, so no other expected brightness
    // shows it.
    const Recheck recheck = recheckEstimates(c.kind, textsOf(c.texts), 7.25f, f.parts, context);
    EXPECT_EQ(recheck.result, c.result);
    if (c.result.verdict != Verdict::ACCEPTED) continue;
    EXPECT_EQ(recheck.partCount, c.partCount);
    // NaN marks a case without a fixed expectation; it equals nothing, not even itself, so it has
    // to be tested with isnan.
    if (std::isnan(c.brightness)) continue;  // computed in the test below
    // The closing argument 3 is the value the CCD case expects back, since that kind fills no
    // part.
    EXPECT_NEAR(computeObservationBrightness(c.kind, recheck.partCount, f.parts, 3), c.brightness, 1e-5f);
  }
}

// The same refusal surfaces under different topics: the standard kind passes on the specific
// reason from validateEstimate, while the other two report the general topic of their notation.
TEST(RecheckEstimates, LetterNotationForAStarTheCatalogueLacksIsRefused) {
  NotationFixture f;
  f.currentStar = "XX Nov";
  f.unlistedStarAccepted = true;
  NotationContext context = f.context();
  EXPECT_EQ(recheckEstimates(ObservationKind::STANDARD, textsOf({"A3V5B"}), 0, f.parts, context).result,
            rejected(TOPIC_UNLISTED_STAR));
  EXPECT_EQ(recheckEstimates(ObservationKind::ARGELANDER, textsOf({"A3V", "V5B"}), 0, f.parts, context).result,
            rejected(ARGELANDER_TOPIC));
  EXPECT_EQ(recheckEstimates(ObservationKind::NEGATIVE, textsOf({"B"}), 0, f.parts, context).result,
            rejected(NEGATIVE_ESTIMATE_TOPIC));
}

TEST(RecheckEstimates, FiveArgelanderComparisonsGiveTheBrightnessOfTheNewStar) {
  // The same five comparisons typed for RR Lyr give the same brightness as rechecked.
  const Texts texts = textsOf({"A3V", "V5B", "A1V", "V2X", "85-3V"});
  // A fixture of its own keeps the parts behind the expected value apart from those being
  // rechecked.
  NotationFixture typed;
  typed.currentStar = "RR Lyr";
  NotationContext typing = typed.context();
  for (int k = 1; k <= 5; ++k) ASSERT_EQ(parseArgelanderEntry(texts[static_cast<size_t>(k)], k, typed.parts, typing), accepted());
  int n = 0;
  const float expected = computeArgelanderBrightness(5, typed.parts, n);

  NotationFixture f;
  f.currentStar = "RR Lyr";
  NotationContext context = f.context();
  f.parts[1].firstMagnitude = 99;  // left from the old star
  const Recheck recheck = recheckEstimates(ObservationKind::ARGELANDER, texts, 0, f.parts, context);
  ASSERT_EQ(recheck.result, accepted());
  EXPECT_EQ(recheck.partCount, 5);
  // The Argelander brightness is left in the first magnitude of part 1, so this also proves that
  // the 99 was overwritten.
  EXPECT_FLOAT_EQ(f.parts[1].firstMagnitude, expected);
}

}  // namespace
}  // namespace zorlog
