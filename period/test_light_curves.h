// Synthetic light curves the period tests search: sines and a Mira-like curve, with noise,
// sampled unevenly, with seasonal gaps or night by night; all from fixed seeds.
#pragma once

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "period/series.h"

namespace zorlog {

struct SyntheticCurve {
  std::string name;
  double period = 0;  // days; 0 for noise alone
  Series series;
};

// How the estimates are spread in time.
enum class Sampling {
  UNEVEN,    // at random over the span
  SEASONS,   // at random, but only in four months of each year
  NIGHTLY,   // one a night, at 22 h +- 3 h
};

struct CurveRecipe {
  std::string name;
  double period;                                // 0: noise alone
  std::function<double(double phase)> shape;    // the magnitude less the mean at a phase 0..1
  size_t points;
  double span;                                  // days
  Sampling sampling;
  double noise;                                 // the standard deviation, magnitudes
  unsigned seed;
  double rounding = 0;                          // magnitudes rounded to this, as estimates are
};

// The Julian Date of time 0 and phase 0 of every synthetic curve.
inline constexpr double SYNTHETIC_ORIGIN = 2440000.5;

inline double sine(double phase) { return 0.5 * std::sin(2 * std::numbers::pi * phase); }

// A Mira: a quick rise, a slow decline, 5 magnitudes from maximum to minimum.
inline double mira(double phase) {
  const double rise = 0.35;
  const double x = phase < rise ? phase / rise : 1 - (phase - rise) / (1 - rise);
  return 2.5 - 5 * std::pow(x, 1.5);
}

inline SyntheticCurve makeCurve(const CurveRecipe& r) {
  std::mt19937_64 random(r.seed);
  std::uniform_real_distribution<double> uniform(0, 1);
  std::normal_distribution<double> gauss(0, 1);
  std::vector<double> jd, mag;
  const double origin = SYNTHETIC_ORIGIN;
  while (jd.size() < r.points) {
    double t = 0;
    if (r.sampling == Sampling::NIGHTLY) {
      t = std::floor(static_cast<double>(jd.size()) * r.span / static_cast<double>(r.points)) + (22 + 6 * (uniform(random) - 0.5)) / 24;
    } else {
      t = uniform(random) * r.span;
      if (r.sampling == Sampling::SEASONS && std::fmod(t, 365.25) > 122) continue;
    }
    double m = 10 + r.noise * gauss(random);
    if (r.period > 0) {
      const double phase = t / r.period - std::floor(t / r.period);
      m += r.shape(phase);
    }
    if (r.rounding > 0) m = std::round(m / r.rounding) * r.rounding;
    // Julian Dates to a thousandth of a day, as the output lines hold them.
    jd.push_back(std::round((origin + t) * 1000) / 1000);
    mag.push_back(m);
  }
  return {r.name, r.period, seriesOf(jd, mag)};
}

}  // namespace zorlog
