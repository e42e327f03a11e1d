#include "notation/estimate_validation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "notation/observation_brightness.h"
#include "notation/test_fixture.h"

namespace zorlog {
namespace {

struct AcceptedCase {
  std::string text;
  EstimateForm form;
  std::string firstStar, firstSteps, secondSteps, secondStar;
  float brightness;  // of the part, before the tenths rule
};

// The parts the group writes, with A = 8.5, B = 9.3, C = 10.1, ZA = 8.0, ZE = 11.2, AB = 9.9.
const AcceptedCase ACCEPTED[] = {
    {"A3V5B", EstimateForm::STANDARD, "A", "3", "5", "B", 8.8f},
    {"A0V", EstimateForm::STANDARD, "A", "0", "", "", 8.5f},
    {"A0V :", EstimateForm::STANDARD, "A", "0", "", "", 8.5f},
    {"A0V0B", EstimateForm::STANDARD, "A", "0", "0", "B", 8.9f},
    {"V3A5B", EstimateForm::V_FIRST, "A", "3", "5", "B", 7.3f},
    {"A8B5V", EstimateForm::V_LAST, "A", "8", "5", "B", 8.5f + 8 * 0.8f / 3},
    {"A3V5B :", EstimateForm::STANDARD, "A", "3", "5", "B", 8.8f},
    // What follows the last item is not examined.
    {"A3V5B7", EstimateForm::STANDARD, "A", "3", "5", "B", 8.8f},
    {"A8B5XV", EstimateForm::V_LAST, "A", "8", "5", "B", 8.5f + 8 * 0.8f / 3},
    {"A3V5ZE", EstimateForm::STANDARD, "A", "3", "5", "ZE", 8.5f + 3 * 2.7f / 8},
    {"ZA1V1A", EstimateForm::STANDARD, "ZA", "1", "1", "A", 8.25f},
    {"A2.5V2.5C", EstimateForm::STANDARD, "A", "2.5", "2.5", "C", 9.3f},
    // One star with the steps "0" gives that star's magnitude.
    {"V0A", EstimateForm::STANDARD, "", "", "0", "A", 8.5f},
    {"V0AB", EstimateForm::V_FIRST, "AB", "0", "", "", 9.9f},
    {"85-3V2-90", EstimateForm::STANDARD, "85", "3", "2", "90", 88},
    {"85-3V2-90 :", EstimateForm::STANDARD, "85", "3", "2", "90", 88},
    {"85-0V", EstimateForm::STANDARD, "85", "0", "", "", 85},
    {"85-0V :", EstimateForm::STANDARD, "85", "0", "", "", 85},
    {"8.5-0V1-9.3", EstimateForm::STANDARD, "8.5", "0", "1", "9.3", 8.5f},
};

TEST(ValidateEstimate, AcceptsTheNotationWithItsPartsFormAndBrightness) {
  for (const AcceptedCase& c : ACCEPTED) {
    SCOPED_TRACE(c.text);
    NotationFixture f;
    NotationContext context = f.context();
    EXPECT_EQ(validateEstimate(c.text, 2, f.parts, context), accepted());
    const EstimatePart& part = f.parts[2];
    EXPECT_EQ(part.form, c.form);
    EXPECT_EQ(part.firstStar, c.firstStar);
    EXPECT_EQ(part.firstSteps, c.firstSteps);
    EXPECT_EQ(part.secondSteps, c.secondSteps);
    EXPECT_EQ(part.secondStar, c.secondStar);
    const std::optional<float> brightness = partBrightness(part);
    ASSERT_TRUE(brightness.has_value());
    EXPECT_NEAR(*brightness, c.brightness, 1e-4);
  }
}

TEST(ValidateEstimate, ResolvesIdentifiersThroughTheTableOfTheObservedStar) {
  NotationFixture f;
  NotationContext context = f.context();
  ASSERT_EQ(validateEstimate("A3V5B", 1, f.parts, context), accepted());
  EXPECT_EQ(f.currentStarIndex, 2);
  EXPECT_FLOAT_EQ(f.parts[1].firstMagnitude, 8.5f);
  EXPECT_FLOAT_EQ(f.parts[1].secondMagnitude, 9.3f);
  EXPECT_EQ(f.comparisons[3].magnitudeText, "10.1 ");
  EXPECT_EQ(f.parts.notationKind, NotationKind::LETTER);

  ASSERT_EQ(validateEstimate("85-3V2-90", 1, f.parts, context), accepted());
  EXPECT_FLOAT_EQ(f.parts[1].firstMagnitude, 85);
  EXPECT_FLOAT_EQ(f.parts[1].secondMagnitude, 90);
  EXPECT_EQ(f.parts.notationKind, NotationKind::NUMERIC);
}

struct RejectedCase {
  std::string text;
  int topic;
};

const RejectedCase REJECTED[] = {
    {":A", 19},
    {"-3V", 19},
    {"85-V2-90", 19},  // no steps after the first magnitude
    {"A3V5B:", 21},
    {"85-3V2-90:", 21},
    {"A3B", 22},
    {"85-3X2-90", 22},
    {"A3V", 23},
    {"85-3V", 23},
    {"85-3V :", 23},
    {"85-30V", 23},    // one-sided with steps other than "0"
    {"85 3V", 23},     // the first magnitude's loop runs out
    {"85", 23},
    {"85-3V2-9X", 23}, // the second magnitude's loop runs out
    {"85-3V2-", 23},   // second magnitude missing
    {"A3V5", 23},      // the text ends where the second star is required
    {"3A", 25},
    {"V3-5B", 25},
    {"A3V-B", 28},
    {"90-3V2-85", 24},
    {"B3V5A", 24},
    {"V3B5A", 24},
    {"A3V5BX", 26},
    {"A3V5ZF", 26},
    {"A3V5AF", 26},
    {"A3V5D", 26},  // magnitude text "0"
    {"A3V5E", 26},  // magnitude text of blanks
    {"A3V5X", 26},  // no entry
    {"85-3V2", 27},
    {"85-3V2X90", 27},
    {"A3V :", 28},
    {"AB0V", 28},
    {"VA5B", 28},
    // Fewer than two stars, and the steps of the one are not "0".
    {"V", 23},
    {"V3", 23},
    {"V0", 23},
    {"V0 :", 23},
    {"V000", 23},
    {"V3A", 23},
    {"V3AB", 23},
    {"V333", 23},
    {"A3V55", 23},
    {"A3V5 :", 23},
    {"V0A0", 23},
    // Division by zero: extrapolation with equal steps, interpolation over steps worth 0.
    {"V3A3B", 23},
    {"A3B3V", 23},
    {"V2.0A2B", 23},
    {"A00V00B", 23},
    {"A.V.B", 23},
    {"85-00V00-90", 23},
};

TEST(ValidateEstimate, RejectsWithTheTopicOfTheReasonAndEmptiesThePart) {
  for (const RejectedCase& c : REJECTED) {
    SCOPED_TRACE(c.text);
    NotationFixture f;
    NotationContext context = f.context();
    EXPECT_EQ(validateEstimate(c.text, 1, f.parts, context), rejected(c.topic));
    const EstimatePart& part = f.parts[1];
    EXPECT_EQ(part.firstStar + part.firstSteps + part.secondSteps + part.secondStar, "");
  }
}

// A part validated again keeps the magnitudes of the earlier validation where the new text
// names no star: no check and no brightness may use them.
TEST(ValidateEstimate, NeverUsesMagnitudesLeftByAnEarlierValidation) {
  for (const RejectedCase& c : std::initializer_list<RejectedCase>{
           {"V3A", 23}, {"V3AB", 23}, {"A3V55", 23}, {"A3V5BX", 26}, {"A3V5D", 26}}) {
    SCOPED_TRACE(c.text);
    NotationFixture f;
    NotationContext context = f.context();
    // Left behind, and out of order.
    f.parts[1].firstMagnitude = 10.1f;
    f.parts[1].secondMagnitude = 5.0f;
    EXPECT_EQ(validateEstimate(c.text, 1, f.parts, context), rejected(c.topic));
  }
  // 'V0A' names only A; the other magnitude, larger than A's, is not compared.
  NotationFixture f;
  NotationContext context = f.context();
  f.parts[1].firstMagnitude = 12;
  ASSERT_EQ(validateEstimate("V0A", 1, f.parts, context), accepted());
  EXPECT_FLOAT_EQ(*partBrightness(f.parts[1]), 8.5f);
}

TEST(ValidateEstimate, RejectionKeepsTheMagnitudes) {
  NotationFixture f;
  NotationContext context = f.context();
  ASSERT_EQ(validateEstimate("V3A5B", 1, f.parts, context), accepted());
  EXPECT_EQ(validateEstimate("A3B", 1, f.parts, context), rejected(22));
  EXPECT_EQ(f.parts[1].firstStar, "");
  EXPECT_EQ(f.parts[1].form, EstimateForm::STANDARD);
  EXPECT_FLOAT_EQ(f.parts[1].firstMagnitude, 8.5f);
  EXPECT_FLOAT_EQ(f.parts[1].secondMagnitude, 9.3f);
}

TEST(ValidateEstimate, EmptyFirstPartOpensTheExtendedFormatsAndLaterPartsPass) {
  NotationFixture f;
  NotationContext context = f.context();
  f.parts[1].firstStar = "A";
  EXPECT_EQ(validateEstimate("", 1, f.parts, context).verdict, Verdict::EXTENDED_PENDING);
  EXPECT_EQ(f.parts[1].firstStar, "");
  for (int part = 2; part <= ESTIMATE_PARTS; ++part)
    EXPECT_EQ(validateEstimate("", part, f.parts, context), accepted());
}

TEST(ValidateEstimate, StarOutsideTheCatalogue) {
  // Accepted as unlisted: the letter notation is refused, magnitudes are still taken.
  {
    NotationFixture f;
    f.currentStar = "XX Nov";
    f.unlistedStarAccepted = true;
    NotationContext context = f.context();
    EXPECT_EQ(validateEstimate("A3V5B", 1, f.parts, context), rejected(20));
    EXPECT_EQ(validateEstimate("A0V", 1, f.parts, context), rejected(20));
    EXPECT_EQ(validateEstimate("85-3V2-90", 1, f.parts, context), accepted());
  }
  // Not found and not accepted: the identifiers are looked up in the table decoded last,
  // but a star missing from the catalogue fails the part all the same.
  {
    NotationFixture f;
    f.currentStar = "XX Nov";
    NotationContext context = f.context();
    EXPECT_EQ(validateEstimate("A3V5B", 1, f.parts, context), rejected(26));
    EXPECT_EQ(validateEstimate("A0V", 1, f.parts, context), rejected(23));
    EXPECT_EQ(f.currentStarIndex, 1);
  }
}

struct MarkCase {
  std::string text;
  Verdict verdict;
  bool markedStarUsed;
};

// F and ZB carry the numeric mark; A, B and C do not.
const MarkCase MARKS[] = {
    {"F3V5B", Verdict::ACCEPTED, true},
    {"F0V", Verdict::ACCEPTED, true},
    {"ZB3V5C", Verdict::ACCEPTED, true},
    {"A3V5F", Verdict::ACCEPTED, false},  // the second star's mark is not looked at
    {"F3V5X", Verdict::REJECTED, true},   // set, and kept after the rejection
    {"F3V5BX", Verdict::REJECTED, false}, // a two-letter identifier failed first
    {"F3V5ZF", Verdict::REJECTED, false},
    {"85-3V2-90", Verdict::ACCEPTED, false},
};

TEST(ValidateEstimate, MarkedFirstStarSetsTheFlag) {
  for (const MarkCase& c : MARKS) {
    SCOPED_TRACE(c.text);
    NotationFixture f;
    NotationContext context = f.context();
    EXPECT_EQ(validateEstimate(c.text, 1, f.parts, context).verdict, c.verdict);
    EXPECT_EQ(f.parts.markedStarUsed, c.markedStarUsed);
  }
}

TEST(ValidateEstimate, MarkStaysSetThroughLaterParts) {
  NotationFixture f;
  NotationContext context = f.context();
  ASSERT_EQ(validateEstimate("F3V5B", 1, f.parts, context), accepted());
  EXPECT_EQ(validateEstimate("A3B", 2, f.parts, context), rejected(22));
  EXPECT_EQ(validateEstimate("A3V5B", 3, f.parts, context), accepted());
  EXPECT_TRUE(f.parts.markedStarUsed);
}

}  // namespace
}  // namespace zorlog
