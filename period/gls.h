// The generalised Lomb-Scargle periodogram with a floating mean (Zechmeister & Kuerster
// 2009): at each frequency the least-squares fit of a sine and a constant, its power the
// part of the magnitudes' variance the sine explains (0 to 1). All estimates weigh the same:
// this is the power of astropy's LombScargle with its defaults, and of the DCDFT (Ferraz-Mello
// 1981).
#pragma once

#include <cstddef>
#include <vector>

#include "period/series.h"

namespace zorlog {

// Frequencies first, first + step, ... (in cycles a day), `count` of them.
struct FrequencyGrid {
  double first = 0;
  double step = 0;
  size_t count = 0;
  double at(size_t k) const { return first + static_cast<double>(k) * step; }
  double last() const { return count == 0 ? first : at(count - 1); }
};

// The weighted means of the periodogram at one frequency f: cos(2 pi f t), sin(2 pi f t),
// the magnitude (less its mean) times each, and cos and sin of twice the angle.
struct TrigonometricSums {
  double cos = 0, sin = 0;
  double valueCos = 0, valueSin = 0;
  double cos2 = 0, sin2 = 0;
};

// The power of those sums for magnitudes of `variance`; 0 where the sine and cosine cannot
// be told apart from a constant (all times alike in phase).
double powerOfSums(const TrigonometricSums& sums, double variance);

// The sums at one frequency, each term computed afresh.
TrigonometricSums sumsAt(const Series& series, double frequency);
// The power at one frequency, each term computed afresh.
double glsPower(const Series& series, double frequency);

// The power over the grid by the direct sums (the angles by rotation from frequency to
// frequency, started afresh every few hundred): O(points x frequencies).
std::vector<double> glsPowersDirect(const Series& series, const FrequencyGrid& grid);
// The same by extirpolation of the terms onto a regular grid and FFTs (Press & Rybicki
// 1989; with a Gaussian, Greengard & Lee 2004), in pieces of the frequency grid:
// O(points + frequencies log frequencies), within about 1e-12 of the direct sums.
std::vector<double> glsPowersFast(const Series& series, const FrequencyGrid& grid);

enum class GlsMethod { DIRECT, FAST };
// The faster of the two for that many points and frequencies.
GlsMethod fasterGlsMethod(size_t points, size_t frequencies);
// The power over the grid by the faster method.
std::vector<double> glsPowers(const Series& series, const FrequencyGrid& grid);

// The sine fitted at a frequency: magnitude = mean + amplitude * cos(2 pi f (t - brightest))
// with the sign that makes `brightest` a time of the smallest magnitude.
struct SineFit {
  double amplitude = 0;  // the semi-amplitude, in magnitudes
  double brightest = 0;  // the time of the brightest phase nearest the middle of the series,
                         // in days from its origin
};
SineFit fitSine(const Series& series, double frequency);

// The false-alarm probability of a peak of `power` in a periodogram up to `maxFrequency` of
// a series of `points` times whose variance is `timeVariance` (Baluev 2008): the chance that
// noise alone gives a peak that high anywhere on the grid (an upper bound, good for small
// probabilities).
double falseAlarmProbability(double power, size_t points, double maxFrequency, double timeVariance);

}  // namespace zorlog
