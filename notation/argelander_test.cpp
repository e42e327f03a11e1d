/*
 * Runs comparison texts through parseArgelanderEntry and checks the star, steps and magnitude left
 * in the chosen part, then has computeArgelanderBrightness combine several parsed parts. Each test
 * case builds its own NotationFixture, whose parts and context are handed to the parser, so no
 * case sees the parts of another. The brightness tests must parse first, because the computation
 * takes its magnitudes and steps from the parts alone.
 */
#include "notation/argelander.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numbers.h"
#include "notation/observation_brightness.h"
#include "notation/test_fixture.h"

namespace zorlog {
namespace {

// The expected texts are those stored, not those typed. "85-3V :" keeps "3V " as its steps, since
// a numeric star-first entry copies up to the last character, while "V3A :" loses its mark from
// the star and stores "A".
struct EntryCase {
  std::string text;
  std::string firstStar;
  std::string firstSteps;
  float firstMagnitude;
};

// With A = 8.5, ZB = 9.7, ZE = 11.2, AB = 9.9.
const EntryCase ACCEPTED[] = {
    {"A3V", "A", "3", 8.5f},
    {"A3V :", "A", "3", 8.5f},
    {"ZB2.5V", "ZB", "2.5", 9.7f},
    {"ZE3V", "ZE", "3", 11.2f},
    {"ABC3V", "ABC", "3", 8.5f},  // three letters and more: the entry of the first
    {"85-3V", "85", "3", 85},
    {"85-3V :", "85", "3V ", 85},
    {"20.-5V :", "20.", "5V ", 20},
    {"A3.V", "A", "3.", 8.5f},
    {"8.5-3V", "8.5", "3", 8.5f},
    {"V3A", "A", "-3", 8.5f},
    {"V3A :", "A", "-3", 8.5f},
    {"V2AB", "AB", "-2", 9.9f},
    {"V2AB :", "AB", "-2", 9.9f},
    {"V3-85", "85", "-3", 85},
    {"V3-85 :", "85", "-3", 85},
    {"V1.5ZE", "ZE", "-1.5", 11.2f},
};

TEST(ParseArgelanderEntry, ReadsBothFormsAndResolvesTheStar) {
  for (const EntryCase& c : ACCEPTED) {
    SCOPED_TRACE(c.text);
    NotationFixture f;
    NotationContext context = f.context();
    EXPECT_EQ(parseArgelanderEntry(c.text, 4, f.parts, context), accepted());
    EXPECT_EQ(f.parts[4].firstStar, c.firstStar);
    EXPECT_EQ(f.parts[4].firstSteps, c.firstSteps);
    EXPECT_FLOAT_EQ(f.parts[4].firstMagnitude, c.firstMagnitude);
  }
}

// The reasons differ: "A3V:" has a colon without its blank, "V3ABC" names a star longer than two
// characters, and "A3V5B" neither begins nor ends with V.
TEST(ParseArgelanderEntry, RejectsWithTheFormatMessageAndEmptiesTheComparison) {
  const std::string rejectedTexts[] = {
      "",      "A3V:",   "A3",   "3V",     "A3V5B", "V3",    "VA",    "V-3A",
      "V3-0",  "V3-",    "V3-A", "V3ABC",  "V3AB:", "AF3V",  "ZF3V",  "X3V",
      "D3V",   "E3V",    "AV",   "A3X",    "85-V",  "85V",   "-3V",   ":V",
      "V3 :",  "V3.",    "0-3V", "00.0-3V", "8.5.1-3V", "V3-8A", "V3- 8", "V3ABC :",
      // steps that are no number, and a magnitude without its "-"
      "85-XV", "85-VV", "85-3E2V", "85-3X5V", "85--3V", "85-3.5.1V", "85-V :", "V3:5-85",
      "V3 A",  "V33",   "V3.5",   "V12 :",  "A3.5.1V", "A3..V",
      // without the mark the steps run up to the last character: "3V " is no number
      "85-3V V", "20.-5V V", "55-8V V", "85-3V  :",
  };
  for (const std::string& text : rejectedTexts) {
    SCOPED_TRACE(text);
    NotationFixture f;
    NotationContext context = f.context();
    // The 7 must survive, since the magnitude is assigned only after the checks have passed; a
    // rejection empties just the two texts.
    f.parts[2].firstMagnitude = 7;
    EXPECT_EQ(parseArgelanderEntry(text, 2, f.parts, context), rejected(KEEP_HELP_TOPIC));
    EXPECT_EQ(f.parts[2].firstStar, "");
    EXPECT_EQ(f.parts[2].firstSteps, "");
    EXPECT_FLOAT_EQ(f.parts[2].firstMagnitude, 7);
  }
}

// A letter needs the current star's comparison table, so it fails when that star cannot be
// decoded. A written magnitude is resolved before the table is consulted and still passes.
TEST(ParseArgelanderEntry, IdentifiersNeedTheObservedStarInTheCatalogue) {
  NotationFixture f;
  f.currentStar = "XX Nov";
  NotationContext context = f.context();
  EXPECT_EQ(parseArgelanderEntry("A3V", 1, f.parts, context), rejected(KEEP_HELP_TOPIC));
  EXPECT_EQ(parseArgelanderEntry("85-3V", 1, f.parts, context), accepted());
}

TEST(ParseArgelanderEntry, MarkedStarSetsTheFlag) {
  NotationFixture f;
  NotationContext context = f.context();
  ASSERT_EQ(parseArgelanderEntry("A3V", 1, f.parts, context), accepted());
  EXPECT_FALSE(f.parts.markedStarUsed);
  ASSERT_EQ(parseArgelanderEntry("V2ZB", 2, f.parts, context), accepted());
  EXPECT_TRUE(f.parts.markedStarUsed);
  // A later rejection does not take the flag back.
  EXPECT_EQ(parseArgelanderEntry("A3", 3, f.parts, context), rejected(KEEP_HELP_TOPIC));
  EXPECT_TRUE(f.parts.markedStarUsed);
}

struct BrightnessCase {
  const char* name;
  std::vector<std::string> comparisons;
  float brightness;  // before the tenths rule
};

// In the first case A is 8.5 and B 9.3: 0.8 over 3 + 5 steps gives 0.1 per step, and both 8.5 +
// 0.3 and 9.3 - 0.5 give 8.8.
TEST(ComputeArgelanderBrightness, MeanOverAllComparisonsWithTheCommonStepValue) {
  const BrightnessCase cases[] = {
      {"one step is 0.1 mag", {"A3V", "V5B"}, 8.8f},
      {"a third comparison agrees", {"A3V", "V5B", "V13C"}, 8.8f},
      // Equal steps: the pair adds half of 0.8, so the step value is 0.4.
      {"equal steps", {"A3V", "B3V"}, ((8.5f + 1.2f) + (9.3f + 1.2f)) / 2},
      // A and A contribute nothing but count: step value (0.1 + 0.8 / 6) / 3.
      {"equal magnitudes",
       {"A3V", "V5B", "A1V"},
       ((8.5f + 3 * 0.7f / 9) + (9.3f - 5 * 0.7f / 9) + (8.5f + 0.7f / 9)) / 3},
      {"five comparisons",
       {"A3V", "V5B", "V13C", "ZA8V", "V24ZE"},
       8.8f},
      {"magnitudes in tenths", {"85-3V", "V5-93"}, 88},
  };
  for (const BrightnessCase& c : cases) {
    SCOPED_TRACE(c.name);
    NotationFixture f;
    NotationContext context = f.context();
    const int n = static_cast<int>(c.comparisons.size());
    // Parts count from 1, the vector from 0.
    for (int k = 1; k <= n; ++k)
      ASSERT_EQ(parseArgelanderEntry(c.comparisons[k - 1], k, f.parts, context), accepted());
    int currentPart = 1;
    EXPECT_NEAR(computeArgelanderBrightness(n, f.parts, currentPart), c.brightness, 1e-4);
    // The result replaces the magnitude of comparison 1, so computing again needs a fresh parse.
    EXPECT_NEAR(f.parts[1].firstMagnitude, c.brightness, 1e-4);
    EXPECT_EQ(currentPart, n);
  }
}

// The computation leaves 88 in part 1 (85 + 3 and 93 - 5, at 1 per step); only the observation's
// value brings it to 8.8.
TEST(ComputeArgelanderBrightness, TenthsRuleComesWithTheObservation) {
  NotationFixture f;
  NotationContext context = f.context();
  ASSERT_EQ(parseArgelanderEntry("85-3V", 1, f.parts, context), accepted());
  ASSERT_EQ(parseArgelanderEntry("V5-93", 2, f.parts, context), accepted());
  int currentPart = 0;
  // The return value can be dropped, as the result travels on through part 1 and currentPart.
  computeArgelanderBrightness(2, f.parts, currentPart);
  EXPECT_NEAR(computeObservationBrightness(ObservationKind::ARGELANDER, currentPart, f.parts, 0),
              8.8f, 1e-5);
}

}  // namespace
}  // namespace zorlog
