/*
 * Checks the part formulas on parts built by hand, and the value of a whole observation on parts
 * that validateEstimate fills from text. Expected values are compared with a tolerance, since
 * decimal fractions such as 8.8 have no exact float.
 */
#include "notation/observation_brightness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "notation/estimate_validation.h"
#include "notation/test_fixture.h"

namespace zorlog {
namespace {

// Builds a part without validateEstimate, so that a case can combine any steps and magnitudes. The
// arguments follow the order of a two-sided estimate: magnitude, steps, steps, magnitude.
EstimatePart part(EstimateForm form, float m1, const std::string& t1, const std::string& t2,
                  float m2) {
  EstimatePart p;
  p.form = form;
  p.firstMagnitude = m1;
  p.firstSteps = t1;
  p.secondSteps = t2;
  p.secondMagnitude = m2;
  return p;
}

// An empty `brightness` means that partBrightness must return no value.
struct FormulaCase {
  const char* name;
  EstimatePart part;
  std::optional<float> brightness;
};

TEST(PartBrightness, FollowsTheFormOfThePart) {
  // The first cases work with a distance of 0.8 between 8.5 and 9.3. With the stars swapped,
  // interpolation still adds the distance: 9.3 + 3 * 0.8 / 8 = 9.6. "3" and "3.0" differ as texts
  // but make the divisor 0. In the last case -3e38 - 1e38 exceeds the range of a float, so the
  // result is not finite.
  const FormulaCase cases[] = {
      {"interpolation", part(EstimateForm::STANDARD, 8.5f, "3", "5", 9.3f), 8.8f},
      {"interpolation takes the distance", part(EstimateForm::STANDARD, 9.3f, "3", "5", 8.5f),
       9.6f},
      {"V first", part(EstimateForm::V_FIRST, 8.5f, "3", "5", 9.3f), 7.3f},
      {"V last", part(EstimateForm::V_LAST, 8.5f, "8", "5", 9.3f), 8.5f + 8 * 0.8f / 3},
      {"first steps 0", part(EstimateForm::V_FIRST, 8.5f, "0", "5", 9.3f), 8.5f},
      {"second steps 0", part(EstimateForm::V_LAST, 8.5f, "3", "0", 9.3f), 9.3f},
      {"both 0: the mean", part(EstimateForm::STANDARD, 8.5f, "0", "0", 9.3f), 8.9f},
      {"one-sided, no second steps", part(EstimateForm::STANDARD, 8.5f, "0", "", 0), 8.5f},
      {"extrapolation over equal steps", part(EstimateForm::V_FIRST, 8.5f, "3", "3.0", 9.3f),
       std::nullopt},
      {"interpolation over steps of 0", part(EstimateForm::STANDARD, 8.5f, "00", ".", 9.3f),
       std::nullopt},
      {"no finite value", part(EstimateForm::V_LAST, 1e38f, "1", "3", -3e38f), std::nullopt},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<float> brightness = partBrightness(c.part);
    // Has to be an ASSERT: the lines below dereference c.brightness whenever a value came back.
    ASSERT_EQ(brightness.has_value(), c.brightness.has_value());
    if (brightness) {
      EXPECT_NEAR(*brightness, *c.brightness, 1e-5);
    }
  }
}

TEST(ComputeObservationBrightness, StandardIsTheMeanOfThePartsEachByItsOwnForm) {
  NotationFixture f;
  NotationContext context = f.context();
  ASSERT_EQ(validateEstimate("A3V5B", 1, f.parts, context), accepted());
  ASSERT_EQ(validateEstimate("V3A5B", 2, f.parts, context), accepted());
  ASSERT_EQ(validateEstimate("A8B5V", 3, f.parts, context), accepted());
  // Interpolation, V first and V last in turn: (8.8 + 7.3 + 10.633) / 3 is about 8.911.
  const float expected = (8.8f + 7.3f + (8.5f + 8 * 0.8f / 3)) / 3;
  EXPECT_NEAR(computeObservationBrightness(ObservationKind::STANDARD, 3, f.parts, 0), expected,
              1e-5);
  EXPECT_NEAR(f.parts[2].brightness, 7.3f, 1e-5);
  // Parts 2 and 3 are still filled, but a count of 1 must leave them out of the mean.
  EXPECT_NEAR(computeObservationBrightness(ObservationKind::STANDARD, 1, f.parts, 0), 8.8f, 1e-5);
}

TEST(ComputeObservationBrightness, TenthsRule) {
  // The rule acts on the computed result: 85 + 3 * 5 / 5 = 88, which then becomes 8.8. 20 and 20.5
  // lie on either side of the limit.
  const struct {
    std::string text;
    float brightness;
  } cases[] = {
      {"85-3V2-90", 8.8f},
      {"85-0V", 8.5f},
      {"20-0V", 20},  // exactly 20 stays
      {"20.5-0V", 2.05f},
      {"19.9-0V", 19.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    NotationFixture f;
    NotationContext context = f.context();
    ASSERT_EQ(validateEstimate(c.text, 1, f.parts, context), accepted());
    EXPECT_NEAR(computeObservationBrightness(ObservationKind::STANDARD, 1, f.parts, 0),
                c.brightness, 1e-5);
  }
}

TEST(ComputeObservationBrightness, ExtendedKindsTakePartOneOrTheValueAsItWas) {
  EstimateParts parts;
  parts[1].firstMagnitude = 95;
  parts[1].firstSteps = "3";
  for (ObservationKind kind :
       {ObservationKind::ARGELANDER, ObservationKind::NEGATIVE, ObservationKind::OWN_FORMAT}) {
    // 95 exceeds 20 and becomes 9.5. Neither the steps "3" nor the previous value 7.25 may have an
    // influence.
    EXPECT_FLOAT_EQ(computeObservationBrightness(kind, 1, parts, 7.25f), 9.5f);
  }
  parts[1].firstMagnitude = 11.5f;
  EXPECT_FLOAT_EQ(computeObservationBrightness(ObservationKind::NEGATIVE, 1, parts, 0), 11.5f);
  // Part 1 still holds 11.5 here, so a result of 7.25 shows that it was not read.
  for (ObservationKind kind : {ObservationKind::EXTENDED_PENDING, ObservationKind::CCD})
    EXPECT_FLOAT_EQ(computeObservationBrightness(kind, 1, parts, 7.25f), 7.25f);
}

TEST(ComputeObservationBrightness, PartWithoutValueGivesNoNumber) {
  // Parts emptied by the storing step, counted by mistake: 0 / 0 is no brightness.
  EstimateParts parts;
  emptyDecodedParts(parts);
  // The missing value becomes NaN, and both the mean and the tenths rule pass it on.
  EXPECT_TRUE(std::isnan(computeObservationBrightness(ObservationKind::STANDARD, 1, parts, 0)));
}

}  // namespace
}  // namespace zorlog
