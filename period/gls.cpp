#include "period/gls.h"

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace zorlog {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;

// The direct sums rotate each term's angle from one frequency to the next; every so many
// frequencies the angles are computed afresh, so that the rounding of the rotations never
// adds up.
constexpr size_t FRESH_ANGLES_EVERY = 256;
// The terms are summed in this many lanes, which the compiler keeps in vector registers.
constexpr size_t LANES = 4;

// The fast sums: the frequency grid in pieces of at most this many frequencies; each piece's
// terms spread with a Gaussian over an FFT grid twice as long, onto this many points each
// side of a term (Greengard & Lee 2004: about 1e-12 of the sums).
constexpr size_t FAST_PIECE = size_t{1} << 16;
constexpr int SPREAD = 12;

// cos and sin of 2 pi x, x reduced to one turn first so that large times keep their digits.
void turn(double x, double& c, double& s) {
  const double angle = TWO_PI * (x - std::floor(x));
  c = std::cos(angle);
  s = std::sin(angle);
}

// What the direct method costs for one term at one frequency, and what the fast one costs
// to start (its FFT plan), for one term in each piece and for one frequency, in nanoseconds
// (measured on 10^2 to 10^4 points over 10^3 to 10^5 frequencies).
constexpr double DIRECT_TERM_COST = 1.2;
constexpr double FAST_START_COST = 400000;
constexpr double FAST_POINT_COST = 130;
constexpr double FAST_FREQUENCY_COST = 75;

// The modes of a piece of `frequencies`: a power of two, at least as many.
size_t modesFor(size_t frequencies) {
  size_t n = 64;
  while (n < frequencies) n *= 2;
  return n;
}

// The Gaussian that spreads the terms of a piece over its grid, for `modes` frequencies
// around the piece's middle on a grid of 2 x `modes` points.
class GaussianSpread {
 public:
  explicit GaussianSpread(size_t modes)
      : length_(2 * modes),
        spacing_(TWO_PI / static_cast<double>(2 * modes)),
        tau_(std::numbers::pi * SPREAD / (static_cast<double>(modes) * static_cast<double>(modes) * 3)) {
    for (int l = 0; l < 2 * SPREAD; ++l) {
      const double d = (l - (SPREAD - 1)) * spacing_;
      tail_[static_cast<size_t>(l)] = std::exp(-d * d / (4 * tau_));
    }
  }
  size_t length() const { return length_; }

  // Adds a term of `re` + i `im` at the angle `x` (0 .. 2 pi) to each grid.
  void add(fftw_complex* const* grids, const double* re, const double* im, int count, double x) const {
    const long nearest = static_cast<long>(std::floor(x / spacing_));
    const double offset = static_cast<double>(nearest) * spacing_ - x;  // -spacing < offset <= 0
    const double e1 = std::exp(-offset * offset / (4 * tau_));
    const double e2 = std::exp(-spacing_ * offset / (2 * tau_));
    double power = e1 * std::pow(e2, -(SPREAD - 1));
    const long n = static_cast<long>(length_);
    long index = (((nearest - (SPREAD - 1)) % n) + n) % n;
    for (int l = 0; l < 2 * SPREAD; ++l) {
      const double weight = power * tail_[static_cast<size_t>(l)];
      for (int g = 0; g < count; ++g) {
        grids[g][index][0] += weight * re[g];
        grids[g][index][1] += weight * im[g];
      }
      power *= e2;
      if (++index == n) index = 0;
    }
  }

  // What the sum at the mode `k` (-modes/2 .. modes/2) is multiplied by to undo the spread.
  double undo(long k) const {
    const double kk = static_cast<double>(k);
    return spacing_ / std::sqrt(4 * std::numbers::pi * tau_) * std::exp(kk * kk * tau_);
  }

 private:
  size_t length_;
  double spacing_;
  double tau_;
  std::array<double, 2 * SPREAD> tail_{};
};

// Complex arrays of FFTW's alignment, and one plan of the backward transform for all of them.
class FftGrids {
 public:
  FftGrids(size_t length, size_t count) : length_(length) {
    for (size_t i = 0; i < count; ++i) grids_.push_back(fftw_alloc_complex(length));
    plan_ = fftw_plan_dft_1d(static_cast<int>(length), grids_[0], grids_[0], FFTW_BACKWARD, FFTW_ESTIMATE);
  }
  FftGrids(const FftGrids&) = delete;
  FftGrids& operator=(const FftGrids&) = delete;
  ~FftGrids() {
    fftw_destroy_plan(plan_);
    for (fftw_complex* g : grids_) fftw_free(g);
  }
  size_t length() const { return length_; }
  fftw_complex* operator[](size_t i) { return grids_[i]; }
  void clear() {
    for (fftw_complex* g : grids_) std::fill(&g[0][0], &g[0][0] + 2 * length_, 0.0);
  }
  void transform() {
    for (fftw_complex* g : grids_) fftw_execute_dft(plan_, g, g);
  }

 private:
  size_t length_;
  std::vector<fftw_complex*> grids_;
  fftw_plan plan_;
};

}  // namespace

double powerOfSums(const TrigonometricSums& m, double variance) {
  const double cc = (1 + m.cos2) / 2 - m.cos * m.cos;
  const double ss = (1 - m.cos2) / 2 - m.sin * m.sin;
  const double cs = m.sin2 / 2 - m.cos * m.sin;
  const double d = cc * ss - cs * cs;
  if (!(variance > 0) || !(d > 1e-14)) return 0;
  const double p = (ss * m.valueCos * m.valueCos + cc * m.valueSin * m.valueSin - 2 * cs * m.valueCos * m.valueSin) /
                   (variance * d);
  return std::clamp(p, 0.0, 1.0);
}

TrigonometricSums sumsAt(const Series& series, double frequency) {
  TrigonometricSums m;
  const size_t n = series.size();
  for (size_t j = 0; j < n; ++j) {
    double c = 0, s = 0;
    turn(frequency * series.time[j], c, s);
    m.cos += c;
    m.sin += s;
    m.valueCos += series.value[j] * c;
    m.valueSin += series.value[j] * s;
    m.cos2 += c * c - s * s;
    m.sin2 += 2 * c * s;
  }
  const double w = n == 0 ? 0 : 1.0 / static_cast<double>(n);
  m.cos *= w;
  m.sin *= w;
  m.valueCos *= w;
  m.valueSin *= w;
  m.cos2 *= w;
  m.sin2 *= w;
  return m;
}

double glsPower(const Series& series, double frequency) {
  return powerOfSums(sumsAt(series, frequency), series.variance);
}

std::vector<double> glsPowersDirect(const Series& series, const FrequencyGrid& grid) {
  std::vector<double> power(grid.count, 0.0);
  const size_t n = series.size();
  if (n == 0) return power;
  // The terms padded to whole lanes; a padding term is 0 and stays 0.
  const size_t padded = (n + LANES - 1) / LANES * LANES;
  std::vector<double> c(padded, 0.0), s(padded, 0.0), rc(padded, 1.0), rs(padded, 0.0), y(padded, 0.0);
  for (size_t j = 0; j < n; ++j) {
    turn(grid.step * series.time[j], rc[j], rs[j]);
    y[j] = series.value[j];
  }
  const double w = 1.0 / static_cast<double>(n);
  for (size_t k = 0; k < grid.count; ++k) {
    if (k % FRESH_ANGLES_EVERY == 0)
      for (size_t j = 0; j < n; ++j) turn(grid.at(k) * series.time[j], c[j], s[j]);
    double sc[LANES] = {}, ss[LANES] = {}, syc[LANES] = {}, sys[LANES] = {}, sc2[LANES] = {}, ss2[LANES] = {};
    for (size_t j = 0; j < padded; j += LANES) {
      for (size_t l = 0; l < LANES; ++l) {
        const double cj = c[j + l], sj = s[j + l], yj = y[j + l];
        sc[l] += cj;
        ss[l] += sj;
        syc[l] += yj * cj;
        sys[l] += yj * sj;
        sc2[l] += cj * cj - sj * sj;
        ss2[l] += 2 * cj * sj;
        c[j + l] = cj * rc[j + l] - sj * rs[j + l];
        s[j + l] = sj * rc[j + l] + cj * rs[j + l];
      }
    }
    TrigonometricSums m;
    for (size_t l = 0; l < LANES; ++l) {
      m.cos += sc[l];
      m.sin += ss[l];
      m.valueCos += syc[l];
      m.valueSin += sys[l];
      m.cos2 += sc2[l];
      m.sin2 += ss2[l];
    }
    m.cos *= w;
    m.sin *= w;
    m.valueCos *= w;
    m.valueSin *= w;
    m.cos2 *= w;
    m.sin2 *= w;
    power[k] = powerOfSums(m, series.variance);
  }
  return power;
}

std::vector<double> glsPowersFast(const Series& series, const FrequencyGrid& grid) {
  std::vector<double> power(grid.count, 0.0);
  const size_t n = series.size();
  if (n == 0 || grid.count == 0) return power;
  const double w = 1.0 / static_cast<double>(n);
  std::unique_ptr<GaussianSpread> spread;
  std::unique_ptr<FftGrids> grids;
  for (size_t start = 0; start < grid.count; start += FAST_PIECE) {
    const size_t count = std::min(FAST_PIECE, grid.count - start);
    const size_t modes = modesFor(count);
    if (!spread || spread->length() != 2 * modes) {
      spread = std::make_unique<GaussianSpread>(modes);
      grids = std::make_unique<FftGrids>(spread->length(), 3);
    }
    grids->clear();
    // The frequencies of the piece are middle + k step, k from -modes/2 on.
    const long half = static_cast<long>(modes / 2);
    const double middle = grid.at(start) + static_cast<double>(half) * grid.step;
    fftw_complex* const once[2] = {(*grids)[0], (*grids)[1]};
    fftw_complex* const twice[1] = {(*grids)[2]};
    for (size_t j = 0; j < n; ++j) {
      // The term at the middle frequency, and at twice it.
      double c = 0, s = 0;
      turn(middle * series.time[j], c, s);
      const double c2 = c * c - s * s, s2 = 2 * c * s;
      const double y = series.value[j];
      const double re[2] = {w * c, w * y * c}, im[2] = {w * s, w * y * s};
      const double turns = grid.step * series.time[j];
      spread->add(once, re, im, 2, TWO_PI * (turns - std::floor(turns)));
      const double re2[1] = {w * c2}, im2[1] = {w * s2};
      spread->add(twice, re2, im2, 1, TWO_PI * (2 * turns - std::floor(2 * turns)));
    }
    grids->transform();
    const long length = static_cast<long>(spread->length());
    for (size_t m = 0; m < count; ++m) {
      const long k = static_cast<long>(m) - half;
      const size_t at = static_cast<size_t>(k < 0 ? k + length : k);
      const double u = spread->undo(k);
      const TrigonometricSums sums{u * once[0][at][0],  u * once[0][at][1], u * once[1][at][0],
                                   u * once[1][at][1],  u * twice[0][at][0], u * twice[0][at][1]};
      power[start + m] = powerOfSums(sums, series.variance);
    }
  }
  return power;
}

GlsMethod fasterGlsMethod(size_t points, size_t frequencies) {
  const double p = static_cast<double>(points), f = static_cast<double>(frequencies);
  const double pieces = std::ceil(f / static_cast<double>(FAST_PIECE));
  const double direct = DIRECT_TERM_COST * p * f;
  const double fast = FAST_START_COST + FAST_POINT_COST * p * pieces + FAST_FREQUENCY_COST * f;
  return direct <= fast ? GlsMethod::DIRECT : GlsMethod::FAST;
}

std::vector<double> glsPowers(const Series& series, const FrequencyGrid& grid) {
  return fasterGlsMethod(series.size(), grid.count) == GlsMethod::DIRECT ? glsPowersDirect(series, grid)
                                                                          : glsPowersFast(series, grid);
}

SineFit fitSine(const Series& series, double frequency) {
  const TrigonometricSums m = sumsAt(series, frequency);
  const double cc = (1 + m.cos2) / 2 - m.cos * m.cos;
  const double ss = (1 - m.cos2) / 2 - m.sin * m.sin;
  const double cs = m.sin2 / 2 - m.cos * m.sin;
  const double d = cc * ss - cs * cs;
  SineFit fit;
  if (!(d > 1e-14) || !(frequency > 0)) return fit;
  const double a = (m.valueCos * ss - m.valueSin * cs) / d;
  const double b = (m.valueSin * cc - m.valueCos * cs) / d;
  fit.amplitude = std::hypot(a, b);
  // a cos x + b sin x = R cos(x - phase): the smallest magnitude half a turn after `phase`.
  const double phase = std::atan2(b, a);
  const double period = 1 / frequency;
  const double brightest = (phase + std::numbers::pi) / TWO_PI * period;
  const double middle = series.span / 2;
  fit.brightest = brightest + std::round((middle - brightest) / period) * period;
  return fit;
}

double falseAlarmProbability(double power, size_t points, double maxFrequency, double timeVariance) {
  if (points < 4) return 1;
  if (!(power < 1)) return 0;
  const double z = std::max(power, 0.0);
  const double nh = static_cast<double>(points) - 1;  // the degrees of freedom of a constant
  const double nk = static_cast<double>(points) - 3;  // and of a sine with it
  const double single = std::pow(1 - z, nk / 2);
  const double gamma = std::sqrt(2 / nh) * std::exp(std::lgamma(nh / 2) - std::lgamma((nh - 1) / 2));
  const double width = maxFrequency * std::sqrt(4 * std::numbers::pi * timeVariance);
  const double tau = gamma * width * std::pow(1 - z, (nk - 1) / 2) * std::sqrt(nh * z / 2);
  return std::clamp(-std::expm1(-tau) + single * std::exp(-tau), 0.0, 1.0);
}

}  // namespace zorlog
