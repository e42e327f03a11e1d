/*
 * Checks the period search end to end on synthetic curves of known period, and the frequency grid
 * on small hand-made series. A CurveRecipe goes through makeCurve to a Series, and `search` then
 * runs grid, scan and refinement in the order they depend on each other. The seeds are fixed, so
 * repeated runs of one build see the same noise. The grid cases compare whole refusal texts, so a
 * new wording in frequencyGridFor has to be carried over here.
 */
#include "period/period_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "period/pdm.h"
#include "period/test_light_curves.h"

namespace zorlog {
namespace {

const CurveRecipe CEPHEID{"a Cepheid-like sine", 7.1767, sine, 1500, 3000, Sampling::UNEVEN, 0.1, 1};
const CurveRecipe GAPPED{"a short period with seasonal gaps", 0.8734, sine, 1200, 3652, Sampling::SEASONS, 0.1, 2};
const CurveRecipe MIRA{"a Mira-like curve in estimates to 0.1 mag", 332.0, mira, 4000, 20000, Sampling::UNEVEN, 0.2, 3, 0.1};
// One estimate a night: the alias at 1 - 1/2.5 = 0.6 cycles a day lies in the grid too.
const CurveRecipe ALIASED{"one estimate a night", 2.5, sine, 1000, 1000, Sampling::NIGHTLY, 0.02, 4};

struct Found {
  GridChoice choice;
  std::vector<Peak> peaks;
};

Found search(const Series& series, const PeriodRequest& request) {
  Found f;
  f.choice = frequencyGridFor(series, request);
  // EXPECT, because a fatal gtest assertion cannot stand in a function that returns a value. After
  // a fault the peaks stay empty, and the callers' own checks on them fail.
  EXPECT_EQ(f.choice.fault, "");
  if (!f.choice.fault.empty()) return f;
  f.peaks = bestPeaks(series, f.choice.grid, request, valuesOverGrid(series, f.choice.grid, request.method));
  return f;
}

TEST(PeriodSearch, FindsThePeriodsOfSyntheticLightCurves) {
  for (const CurveRecipe& recipe : {CEPHEID, GAPPED, MIRA, ALIASED}) {
    SCOPED_TRACE(recipe.name);
    const SyntheticCurve curve = makeCurve(recipe);
    const Found f = search(curve.series, PeriodRequest{});
    ASSERT_EQ(f.peaks.size(), 5u);
    // A relative error: for the 332 d curve it allows about 0.0033 d.
    EXPECT_NEAR(f.peaks[0].period / curve.period, 1, 1e-5);
    // A missing probability counts as 1 and so fails.
    EXPECT_LT(f.peaks[0].falseAlarm.value_or(1), 1e-10);
    for (size_t i = 1; i < f.peaks.size(); ++i) {
      EXPECT_LE(f.peaks[i].value, f.peaks[i - 1].value);
      // bestPeaks itself only keeps peaks half a step apart; the rivals of the best one must be
      // more than a whole step away here.
      EXPECT_GT(std::abs(f.peaks[i].frequency - f.peaks[0].frequency), f.choice.grid.step) << "distinct peaks";
    }
    // The fitted sine: the sines' semi-amplitude 0.5 mag, the Mira's fundamental larger; its
    // brightest phase (phase 0.75 of the sines) within half a period of the middle.
    if (recipe.period != MIRA.period) {
      EXPECT_NEAR(f.peaks[0].amplitude, 0.5, 0.02);
    }
    const double middle = curve.series.origin + curve.series.span / 2;
    // Doubles near 2.44 million are about 4.7e-10 apart, hence the slack of 1e-9.
    EXPECT_LE(std::abs(f.peaks[0].epoch - middle), f.peaks[0].period / 2 + 1e-9);
    if (recipe.period != MIRA.period) {
      // Cycles are counted from the zero phase of makeCurve, not from series.origin, which is the
      // earliest estimate. The sine is lowest at phase 0.75, and the lowest magnitude is the
      // brightest.
      const double phase = (f.peaks[0].epoch - SYNTHETIC_ORIGIN) / curve.period;
      EXPECT_NEAR(phase - std::floor(phase), 0.75, 0.01);
    }
  }
}

TEST(PeriodSearch, TheAliasOfNightlyEstimatesComesSecond) {
  const SyntheticCurve curve = makeCurve(ALIASED);
  const Found f = search(curve.series, PeriodRequest{});
  ASSERT_GE(f.peaks.size(), 2u);
  // The tolerance is about twenty grid steps of 1/(10 x 1000) cycles a day.
  EXPECT_NEAR(f.peaks[1].frequency, 1 - 1 / curve.period, 2e-3);
}

// Noise alone: the probability is that of a peak as high anywhere on the grid, so about one
// series of noise in ten has a peak of 0.1 or less, and half of them one above 0.5.
TEST(PeriodSearch, NoiseAloneHasAHighFalseAlarmProbability) {
  // With period 0 makeCurve does not call the shape, so it may be null. The seed 0 is replaced in
  // the loop below, which works on a copy of each recipe.
  const CurveRecipe noises[] = {
      {"noise, uneven", 0, nullptr, 300, 2000, Sampling::UNEVEN, 0.3, 0},
      {"noise with seasonal gaps", 0, nullptr, 800, 3652, Sampling::SEASONS, 0.3, 0},
      {"noise in estimates to 0.1 mag", 0, nullptr, 500, 1000, Sampling::UNEVEN, 0.2, 0, 0.1},
      {"noise, one estimate a night", 0, nullptr, 200, 200, Sampling::NIGHTLY, 0.2, 0},
  };
  constexpr unsigned SERIES = 40;
  for (CurveRecipe recipe : noises) {
    SCOPED_TRACE(recipe.name);
    unsigned low = 0;
    std::vector<double> probabilities;
    for (unsigned seed = 100; seed < 100 + SERIES; ++seed) {
      recipe.seed = seed;
      const Found f = search(makeCurve(recipe).series, PeriodRequest{});
      ASSERT_FALSE(f.peaks.empty());
      if (*f.peaks[0].falseAlarm <= 0.1) ++low;
      probabilities.push_back(*f.peaks[0].falseAlarm);
    }
    // About 4 of the 40 series are expected at 0.1 or less; up to 10 pass, to leave room for
    // chance.
    EXPECT_LE(low, SERIES / 4) << "series of noise with a false-alarm probability of 0.1 or less";
    std::sort(probabilities.begin(), probabilities.end());
    EXPECT_GT(probabilities[SERIES / 2], 0.3) << "the median";
  }
}

// Theta is a step function of the frequency, and of a curve with little noise, 2, 3, ...
// times the period folds as well (narrower bins of the same curve): the period is among the
// minima, the best is the period or a whole multiple of it.
TEST(PeriodSearch, PhaseDispersionFindsTheSyntheticPeriods) {
  for (const CurveRecipe& recipe : {CEPHEID, GAPPED, MIRA, ALIASED}) {
    SCOPED_TRACE(recipe.name);
    const SyntheticCurve curve = makeCurve(recipe);
    PeriodRequest pdm;
    pdm.method = PeriodMethod::PDM;
    // Never below twice the smallest spacing, which frequencyGridFor would refuse. The upper end
    // lets the double and the triple of the period into the grid.
    pdm.minPeriod = std::max(curve.period / 3, 2 * curve.series.smallestSpacing);
    pdm.maxPeriod = curve.period * 3;
    const Found f = search(curve.series, pdm);
    ASSERT_FALSE(f.peaks.empty());
    const double within = f.choice.grid.step / 2;
    EXPECT_TRUE(std::any_of(f.peaks.begin(), f.peaks.end(),
                            [&](const Peak& p) { return std::abs(p.frequency - 1 / curve.period) < within; }));
    // A best period of twice the true one gives 2, and its frequency times 2 is the true frequency
    // again. A third of the period rounds to 0 and fails the next check; a half gives 0 or 1 and
    // fails one of the next two.
    const double multiple = std::round(f.peaks[0].period / curve.period);
    EXPECT_GE(multiple, 1);
    EXPECT_NEAR(f.peaks[0].frequency * multiple, 1 / curve.period, within);
    // For the sines with noise 0.1 the noise alone makes up 0.01 of a variance of 0.135, about
    // 0.07; the rest of the room is for the spread within bins.
    EXPECT_LT(f.peaks[0].value, 0.3);
    EXPECT_FALSE(f.peaks[0].falseAlarm);
    for (size_t i = 1; i < f.peaks.size(); ++i) EXPECT_GE(f.peaks[i].value, f.peaks[0].value);
  }
}

TEST(PeriodSearch, ThetaOverTheGridIsThetaAtEachFrequency) {
  const SyntheticCurve curve = makeCurve(GAPPED);
  const FrequencyGrid grid{0.05, 1e-4, 2000};
  const std::vector<double> theta = pdmThetas(curve.series, grid);
  // bestPeaks picks candidates from pdmThetas and refines them with pdmTheta, so the two must
  // agree. Every 13th frequency is compared, 154 in all.
  for (size_t k = 0; k < grid.count; k += 13) EXPECT_NEAR(theta[k], pdmTheta(curve.series, grid.at(k)), 1e-12) << k;
}

// Times 0, 0.5, 1.5, 4.5, 10 days: the span 10, the smallest spacing 0.5.
Series fiveEstimates() {
  return seriesOf({2459000.5, 2459001.0, 2459002.0, 2459005.0, 2459010.5}, {8.1, 8.5, 8.3, 8.9, 8.2});
}
// 35000 days, two estimates 0.001 day apart.
Series longSeries() {
  return seriesOf({2420000.5, 2420000.501, 2430000.5, 2440000.5, 2455000.5}, {5.1, 5.5, 5.3, 5.9, 5.2});
}

TEST(FrequencyGrid, DefaultsAndRefusals) {
  struct Case {
    const char* what;
    Series series;
    std::optional<double> minPeriod, maxPeriod;
    double oversampling;
    double first, step;
    size_t count;
    const char* fault;
  };
  // In the second case the frequencies run from 0.2 to 0.5 in steps of 1/(4 x 10) = 0.025: 12
  // intervals, 13 frequencies. For the long series, (10 - 1/35000) x 350000 = 3499990 intervals; a
  // shortest period of 0.0025 d raises the last frequency to 400 and the count to 139999991.
  const Case cases[] = {
      {"the defaults: twice the smallest spacing, the span", fiveEstimates(), {}, {}, 10, 0.1, 0.01, 91, ""},
      {"periods asked for", fiveEstimates(), 2.0, 5.0, 4, 0.2, 0.025, 13, ""},
      {"the defaults: 0.1 d, the span", longSeries(), {}, {}, 10, 1 / 35000.0, 1 / 350000.0, 3499991, ""},
      {"a period below the limit", fiveEstimates(), 0.5, {}, 10, 0, 0, 0,
       "--min-period 0.5 lies below twice the smallest spacing of the estimates, 1 d: give at least that"},
      {"the default shortest period above the longest asked for", fiveEstimates(), {}, 0.8, 10, 0, 0, 0,
       "the shortest period, 1 d (--min-period), is not below the longest, 0.8 d"},
      {"a span shorter than the default shortest period",
       seriesOf({2459000.5, 2459000.52, 2459000.55, 2459000.56, 2459000.58}, {8, 9, 8, 9, 8}), {}, {}, 10, 0, 0, 0,
       "the shortest period, 0.1 d (--min-period), is not below the longest, 0.08 d (the span of the estimates; "
       "--max-period)"},
      {"more than 10^8 frequencies", longSeries(), 0.0025, {}, 10, 0, 0, 0,
       "periods from 0.0025 to 35000 d with --oversampling 10 make a grid of 139999991 frequencies, more than "
       "10^8: a smaller --oversampling or a narrower range of periods (--min-period, --max-period)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PeriodRequest r;
    r.minPeriod = c.minPeriod;
    r.maxPeriod = c.maxPeriod;
    r.oversampling = c.oversampling;
    const GridChoice g = frequencyGridFor(c.series, r);
    EXPECT_EQ(g.fault, c.fault);
    // A refused request has no grid to compare, so its zeros in the table are not checked.
    if (*c.fault) continue;
    EXPECT_NEAR(g.grid.first, c.first, 1e-15);
    EXPECT_NEAR(g.grid.step, c.step, 1e-15);
    EXPECT_EQ(g.grid.count, c.count);
  }
}

}  // namespace
}  // namespace zorlog
