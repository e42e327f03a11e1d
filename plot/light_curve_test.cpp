/*
 * Checks the curve built from the fixture's lines and, with a builder of its own, the lines that
 * give no point and observers spelt in different letter case. The first test covers the whole path
 * from lines to renumbered points, the second the rules of add() one by one.
 */
#include "plot/light_curve.h"

#include <gtest/gtest.h>

#include "plot/test_fixture.h"

namespace zorlog {
namespace {

TEST(LightCurve, PointsOfTheLinesWithTheirObserversInAlphabeticalOrder) {
  const LightCurve curve = fixtureCurve();
  EXPECT_EQ(curve.star, "SS Cyg");
  EXPECT_EQ(curve.observers, (std::vector<std::string>{"ABC", "KLM", "XYZ"}));
  // Stops the test here on another count, since the loop below indexes `expected` by the curve's
  // points.
  ASSERT_EQ(curve.points.size(), 6u);
  struct Expected {
    double jd, magnitude;
    PointKind kind;
    bool uncertain;
    int observer;
  };
  // The observer column shows the renumbering: XYZ is read before KLM, yet has index 2 and KLM 1.
  const Expected expected[] = {
      {2459288.344, 8.80, PointKind::ESTIMATE, false, 0},
      {2459290.375, 9.10, PointKind::ESTIMATE, false, 2},
      {2459292.400, 11.50, PointKind::FAINTER_THAN, false, 0},
      {2459293.417, 9.60, PointKind::ESTIMATE, true, 1},
      {2459295.458, 10.30, PointKind::ESTIMATE, false, 2},
      {2459297.479, 8.40, PointKind::ESTIMATE, false, 1},
  };
  for (size_t i = 0; i < curve.points.size(); ++i) {
    const CurvePoint& p = curve.points[i];
    EXPECT_DOUBLE_EQ(p.julianDate, expected[i].jd) << i;
    EXPECT_DOUBLE_EQ(p.magnitude, expected[i].magnitude) << i;
    EXPECT_EQ(p.kind, expected[i].kind) << i;
    EXPECT_EQ(p.uncertain, expected[i].uncertain) << i;
    EXPECT_EQ(p.observer, expected[i].observer) << i;
  }
  EXPECT_EQ(curve.countOf(), (std::vector<int>{2, 2, 2}));
}

TEST(LightCurve, NoBrightnessNoPointAndObserversLetterCaseAside) {
  LightCurveBuilder builder;
  // Only brightness and observer vary; the other fields are the same for each line.
  const auto add = [&](const std::string& brightness, const std::string& observer) {
    return builder.add(*readOutputLine(handWrittenOutputLine(
                                           "T CrB", "2459288.344", brightness, "2021-03-14.844",
                                           observer, "A3V5B"))
                            .fields);
  };
  EXPECT_FALSE(add("", "ABC"));  // CCD, or an extended format never finished
  EXPECT_TRUE(add("-1.20", "abc"));
  EXPECT_TRUE(add(".50", "ABC"));
  const LightCurve curve = builder.finish();
  // The refused line came first and named "ABC". That "abc" is the spelling kept shows that a
  // refused line leaves no observer behind.
  EXPECT_EQ(curve.observers, std::vector<std::string>{"abc"});
  ASSERT_EQ(curve.points.size(), 2u);
  EXPECT_DOUBLE_EQ(curve.points[0].magnitude, -1.2);
  EXPECT_DOUBLE_EQ(curve.points[1].magnitude, 0.5);
}

}  // namespace
}  // namespace zorlog
