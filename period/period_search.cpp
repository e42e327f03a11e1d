/*
 * Turns a request for periods into a frequency grid, and the values over that grid into a short
 * list of refined, distinct peaks. frequencyGridFor comes first, and its grid is to be used only
 * when the fault text is empty. valuesOverGrid then scans the grid; bestPeaks takes the extrema of
 * that scan as starting points, refines them on the exact function and fits a sine at each peak it
 * keeps. The values handed to bestPeaks must come from the same grid and method, since an index
 * into them is read as an index into the grid.
 */
#include "period/period_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>

#include "period/pdm.h"

namespace zorlog {

namespace {

// How precisely a peak's frequency is found, relative to it.
constexpr double REFINED_TO = 1e-8;
// Local extrema are refined in order of their height until enough distinct peaks are
// found, at most this many times as many as asked for.
constexpr size_t CANDIDATES_PER_PEAK = 4;

// A period as the messages write it: "0.1", "2.5", "3652.5".
std::string days(double d) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", d);
  return text;
}

// A whole number of frequencies: "123456789".
std::string count(double n) {
  // Fixed notation keeps every digit: `days` would write 139999991 as "1.4e+08".
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", n);
  return text;
}

// The smallest of `f` on [a, b] from `x` within it (Brent 1973: golden sections and
// parabolas), to `relative` of the abscissa.
double brentMinimum(const std::function<double(double)>& f, double a, double b, double x, double relative) {
  constexpr double GOLDEN = 0.3819660112501051;
  // x is the best point so far, w the second best, v the previous w. d is the latest step; e is
  // the one before it, or after a golden step the length of the part that was cut.
  double w = x, v = x, fx = f(x), fw = fx, fv = fx, d = 0, e = 0;
  for (int i = 0; i < 200; ++i) {
    const double middle = (a + b) / 2;
    const double tol1 = relative * std::abs(x) + 1e-300;
    const double tol2 = 2 * tol1;
    // Stops once the farther end of [a, b] lies within tol2 of x.
    if (std::abs(x - middle) <= tol2 - (b - a) / 2) break;
    bool golden = true;
    if (std::abs(e) > tol1) {
      const double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::abs(q);
      const double previous = e;
      e = d;
      // The parabola's step counts only if it is shorter than half the step before last and lands
      // inside (a, b); otherwise a golden step follows, so the interval keeps shrinking where f is
      // not smooth.
      if (std::abs(p) < std::abs(q * previous / 2) && p > q * (a - x) && p < q * (b - x)) {
        d = p / q;
        const double u = x + d;
        if (u - a < tol2 || b - u < tol2) d = middle >= x ? tol1 : -tol1;
        golden = false;
      }
    }
    if (golden) {
      // The golden step goes into the larger of the two parts beside x.
      e = x >= middle ? a - x : b - x;
      d = GOLDEN * e;
    }
    // Keeps trial points at least about tol1 from x, as closer ones would tell little but
    // rounding.
    const double u = std::abs(d) >= tol1 ? x + d : x + (d >= 0 ? tol1 : -tol1);
    const double fu = f(u);
    if (fu <= fx) {
      (u >= x ? a : b) = x;
      v = w, fv = fw, w = x, fw = fx, x = u, fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w, fv = fw, w = u, fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u, fv = fu;
      }
    }
  }
  return x;
}

// The indices of the local extrema of `values` (maxima, or minima when `lowest`), the best
// first; of a run of equal values its first.
std::vector<size_t> extrema(const std::vector<double>& values, bool lowest) {
  const auto better = [lowest](double a, double b) { return lowest ? a < b : a > b; };
  std::vector<size_t> found;
  const size_t n = values.size();
  for (size_t k = 0; k < n; ++k) {
    // Strictly better than the left but merely no worse than the right: of 1, 3, 3, 2 just the
    // first 3 is a maximum. An end has a single neighbour to compare with.
    const bool left = k == 0 || better(values[k], values[k - 1]);
    const bool right = k + 1 == n || !better(values[k + 1], values[k]);
    if (left && right) found.push_back(k);
  }
  std::stable_sort(found.begin(), found.end(), [&](size_t a, size_t b) { return better(values[a], values[b]); });
  return found;
}

}  // namespace

GridChoice frequencyGridFor(const Series& series, const PeriodRequest& request) {
  GridChoice choice;
  const double limit = 2 * series.smallestSpacing;
  if (request.minPeriod && *request.minPeriod < limit) {
    choice.fault = "--min-period " + days(*request.minPeriod) + " lies below twice the smallest spacing of the estimates, " +
                   days(limit) + " d: give at least that";
    return choice;
  }
  // With a smallest spacing of 0.5 d the limit is 1 d, which wins over the default 0.1 d.
  choice.minPeriod = request.minPeriod ? *request.minPeriod : std::max(SHORTEST_DEFAULT_PERIOD, limit);
  choice.maxPeriod = request.maxPeriod ? *request.maxPeriod : series.span;
  if (choice.minPeriod >= choice.maxPeriod) {
    choice.fault = "the shortest period, " + days(choice.minPeriod) + " d" +
                   (request.minPeriod ? "" : " (--min-period)") + ", is not below the longest, " +
                   days(choice.maxPeriod) + " d" +
                   (request.maxPeriod ? "" : " (the span of the estimates; --max-period)");
    return choice;
  }
  const double first = 1 / choice.maxPeriod, last = 1 / choice.minPeriod;
  // A span of 10 d and oversampling 10 give steps of 0.01; from 0.1 to 1 cycles a day that makes
  // 90 intervals, hence 91 frequencies.
  const double step = 1 / (request.oversampling * series.span);
  // A last frequency that rounding puts a hair beyond 1/min is still taken.
  const double intervals = std::floor((last - first) / step * (1 + 1e-12));
  // The negated <= refuses NaN as well, and the test precedes the cast to size_t, which is
  // undefined for a value too large for it.
  if (!(intervals + 1 <= static_cast<double>(MOST_FREQUENCIES))) {
    choice.fault = "periods from " + days(choice.minPeriod) + " to " + days(choice.maxPeriod) +
                   " d with --oversampling " + days(request.oversampling) + " make a grid of " +
                   count(intervals + 1) + " frequencies, more than 10^8: " +
                   "a smaller --oversampling or a narrower range of periods (--min-period, --max-period)";
    return choice;
  }
  choice.grid = {first, step, static_cast<size_t>(intervals) + 1};
  return choice;
}

std::vector<double> valuesOverGrid(const Series& series, const FrequencyGrid& grid, PeriodMethod method) {
  return method == PeriodMethod::GLS ? glsPowers(series, grid) : pdmThetas(series, grid);
}

std::vector<Peak> bestPeaks(const Series& series, const FrequencyGrid& grid, const PeriodRequest& request,
                            const std::vector<double>& values) {
  const bool pdm = request.method == PeriodMethod::PDM;
  // Both are minimised: theta, and the power turned over.
  const std::function<double(double)> exact = [&](double f) {
    return pdm ? pdmTheta(series, f) : -glsPower(series, f);
  };
  // A negative count becomes 0; cast directly, it would turn into a huge one.
  const size_t wanted = static_cast<size_t>(std::max(request.peaks, 0));
  std::vector<Peak> peaks;
  const std::vector<size_t> found = extrema(values, pdm);
  for (size_t i = 0; i < found.size() && i < CANDIDATES_PER_PEAK * wanted && peaks.size() < wanted; ++i) {
    const size_t k = found[i];
    // The grid neighbours bracket the extremum. At either end of the grid the bracket is
    // one-sided, and on a grid of one frequency it is empty, so f stays as it is.
    const double low = grid.at(k == 0 ? 0 : k - 1), high = grid.at(k + 1 == grid.count ? k : k + 1);
    double f = grid.at(k);
    if (high > low) f = brentMinimum(exact, low, high, f, REFINED_TO);
    // Two candidates can refine to the same peak. With a step of 0.01, one at 0.404 is dropped
    // when 0.400 is already taken; the one with the better grid value was tried first and stays.
    if (std::any_of(peaks.begin(), peaks.end(), [&](const Peak& p) { return std::abs(p.frequency - f) < grid.step / 2; }))
      continue;
    Peak peak;
    peak.frequency = f;
    peak.period = 1 / f;
    peak.value = pdm ? pdmTheta(series, f) : glsPower(series, f);
    const SineFit fit = fitSine(series, f);
    peak.amplitude = fit.amplitude;
    peak.epoch = series.origin + fit.brightest;
    if (!pdm) peak.falseAlarm = falseAlarmProbability(peak.value, series.size(), grid.last(), series.timeVariance);
    peaks.push_back(peak);
  }
  // The candidates came in the order of their grid values, which refinement can change.
  std::stable_sort(peaks.begin(), peaks.end(),
                   [pdm](const Peak& a, const Peak& b) { return pdm ? a.value < b.value : a.value > b.value; });
  return peaks;
}

}  // namespace zorlog
