#include "plot/drawing/light_curve.h"

#include <gtest/gtest.h>

#include <vector>

#include "plot/drawing/test_fixture.h"

namespace zorlog {
namespace {

TEST(LightCurve, PointsOfTheLinesWithTheirObserversInAlphabeticalOrder) {
  const LightCurve curve = fixtureCurve();
  EXPECT_EQ(curve.star, "SS Cyg");
  EXPECT_EQ(curve.observers, (std::vector<std::string>{"ABC", "KLM", "XYZ"}));
  ASSERT_EQ(curve.points.size(), 6u);
  struct Expected {
    double jd, magnitude;
    PointKind kind;
    bool uncertain;
    int observer;
  };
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
  EXPECT_EQ(curve.observers, std::vector<std::string>{"abc"});
  ASSERT_EQ(curve.points.size(), 2u);
  EXPECT_DOUBLE_EQ(curve.points[0].magnitude, -1.2);
  EXPECT_DOUBLE_EQ(curve.points[1].magnitude, 0.5);
}

// The points are packed small, yet each gives back the very numbers it was given: those of
// the group's columns packed, any other kept whole beside them.
TEST(LightCurve, EveryPointReadsBackAsItWasGiven) {
  const std::vector<CurvePoint> given = {
      {2459288.344, 8.80, PointKind::ESTIMATE, false, 0},
      {2415020.5, -1.46, PointKind::FAINTER_THAN, true, 65535},   // a century before, Sirius
      {2488069.999, 15.25, PointKind::ESTIMATE, true, 3},         // 80 years after
      {2459288.3441, 8.8, PointKind::ESTIMATE, false, 1},         // a tenth of a thousandth
      {2459290.0, 9.12345, PointKind::ESTIMATE, false, 2},        // five decimals
      {2459290.0, 1e6, PointKind::ESTIMATE, false, 2},            // beyond ten-thousandths
      {2459290.0, 8.5, PointKind::ESTIMATE, false, 70000},        // more observers than 65535
      {12.5, 8.5, PointKind::ESTIMATE, false, 0},                 // millions of days away
      {2459291.125, 0.0001, PointKind::FAINTER_THAN, false, 4},
  };
  CurvePoints points(given);
  ASSERT_EQ(points.size(), given.size());
  const auto same = [](const CurvePoint& a, const CurvePoint& b) {
    return a.julianDate == b.julianDate && a.magnitude == b.magnitude && a.kind == b.kind &&
           a.uncertain == b.uncertain && a.observer == b.observer;
  };
  size_t i = 0;
  for (const CurvePoint& p : points) {
    EXPECT_TRUE(same(p, given[i])) << i;
    ++i;
  }
  EXPECT_EQ(i, given.size());

  // A copy shares the points until one of the two is changed; then each keeps its own.
  CurvePoints copy = points;
  CurvePoint changed = given[3];
  changed.observer = 9;
  copy.set(3, changed);
  copy.set(0, given[4]);
  copy.push_back(given[1]);
  EXPECT_TRUE(same(points[3], given[3]));
  EXPECT_TRUE(same(points[0], given[0]));
  EXPECT_EQ(points.size(), given.size());
  EXPECT_TRUE(same(copy[3], changed));
  EXPECT_TRUE(same(copy[0], given[4]));
  EXPECT_TRUE(same(copy[given.size()], given[1]));
}

}  // namespace
}  // namespace zorlog
