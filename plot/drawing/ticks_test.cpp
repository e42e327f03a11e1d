#include "plot/drawing/ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorlog {
namespace {

TEST(RoundSteps, OneTwoFiveTimesAPowerOfTen) {
  struct Case {
    double least, step;
    int decimals;
  };
  for (const Case& c : {Case{0.3, 0.5, 1}, Case{0.5, 0.5, 1}, Case{0.51, 1, 0}, Case{1.2, 2, 0},
                        Case{3, 5, 0}, Case{7, 10, 0}, Case{0.011, 0.02, 2}, Case{0.001, 0.001, 3},
                        Case{150, 200, 0}, Case{4000, 5000, 0}}) {
    EXPECT_DOUBLE_EQ(roundStepAtLeast(c.least), c.step) << c.least;
    EXPECT_EQ(decimalsOf(c.step), c.decimals) << c.step;
  }
  EXPECT_DOUBLE_EQ(nextRoundStep(0.5), 1);
  EXPECT_DOUBLE_EQ(nextRoundStep(1), 2);
  EXPECT_DOUBLE_EQ(nextRoundStep(2), 5);
  EXPECT_DOUBLE_EQ(nextRoundStep(5), 10);
}

TEST(RoundSteps, MultiplesAndTheirLabels) {
  const std::vector<double> m = multiplesWithin(7.93, 9.5, 0.5);
  ASSERT_EQ(m.size(), 4u);
  std::vector<std::string> labels;
  for (double v : m) labels.push_back(numberLabel(v, decimalsOf(0.5)));
  EXPECT_EQ(labels, (std::vector<std::string>{"8.0", "8.5", "9.0", "9.5"}));
  // Ends that are multiples themselves are kept, in spite of rounding.
  EXPECT_EQ(multiplesWithin(0.3, 0.9, 0.1).size(), 7u);
  EXPECT_EQ(numberLabel(-0.0001, 1), "0.0");
  EXPECT_EQ(numberLabel(-1.25, 1), "-1.2");
  EXPECT_EQ(numberLabel(2459300, 0), "2459300");
}

std::vector<std::string> labelsOf(const std::vector<DateTick>& ticks) {
  std::vector<std::string> labels;
  for (const DateTick& t : ticks) labels.push_back(t.label);
  return labels;
}

TEST(DateTicks, DaysMonthsAndYearsAtTheirMidnights) {
  // 2021-03-14 12:00 UT to 2021-03-17 06:00 UT.
  std::vector<DateTick> days = dateTicksWithin(2459288.0, 2459290.75, {DateUnit::DAY, 1});
  EXPECT_EQ(labelsOf(days), (std::vector<std::string>{"2021-03-15", "2021-03-16", "2021-03-17"}));
  EXPECT_DOUBLE_EQ(days[0].julianDate, 2459288.5);
  // Every fifth day by day number (2459275 is 2021-03-01): regular across the end of a
  // month.
  EXPECT_EQ(labelsOf(dateTicksWithin(2459270.0, 2459290.0, {DateUnit::DAY, 5})),
            (std::vector<std::string>{"2021-03-01", "2021-03-06", "2021-03-11", "2021-03-16"}));
  EXPECT_EQ(labelsOf(dateTicksWithin(2459270.0, 2459290.0, {DateUnit::DAY, 10})),
            (std::vector<std::string>{"2021-03-06", "2021-03-16"}));
  // 2021-01-01 at its very midnight is in; 2459400.0 is 2021-07-04.
  EXPECT_EQ(labelsOf(dateTicksWithin(2459215.5, 2459400.0, {DateUnit::MONTH, 2})),
            (std::vector<std::string>{"2021-01", "2021-03", "2021-05", "2021-07"}));
  EXPECT_EQ(labelsOf(dateTicksWithin(2451000.0, 2460000.0, {DateUnit::YEAR, 10})),
            (std::vector<std::string>{"2000", "2010", "2020"}));
  // The first of January of the first tick year lies before the range: not a tick.
  EXPECT_EQ(labelsOf(dateTicksWithin(2451545.0, 2452000.0, {DateUnit::YEAR, 1})),
            (std::vector<std::string>{"2001"}));
  EXPECT_TRUE(dateTicksWithin(2459288.6, 2459289.4, {DateUnit::DAY, 1}).empty());
}

}  // namespace
}  // namespace zorlog
