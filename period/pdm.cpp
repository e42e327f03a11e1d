#include "period/pdm.h"

#include <cmath>
#include <cstdint>

namespace zorlog {

namespace {

// Copies of the bins, each point going to the copy of its place modulo this, so that the
// additions to one bin do not wait for each other.
constexpr size_t COPIES = 4;

// A fraction of a turn, 0 <= x < 1, as a 64-bit fixed-point number.
uint64_t fixedTurn(double x) {
  x -= std::floor(x);
  const double high = std::floor(x * 4294967296.0);
  const double low = std::floor((x * 4294967296.0 - high) * 4294967296.0);
  return (static_cast<uint64_t>(high) << 32) + static_cast<uint64_t>(low);
}

// The bin of a phase in fixed point.
inline size_t binOf(uint64_t phase) { return static_cast<size_t>(((phase >> 32) * PDM_BINS) >> 32); }

// Theta from the bins' counts and sums of the values (their mean 0), `squares` the sum of
// the squared values.
double thetaOf(const double* counts, const double* sums, double squares, size_t n) {
  double within = squares;
  int filled = 0;
  for (int b = 0; b < PDM_BINS; ++b)
    if (counts[b] > 0) {
      within -= sums[b] * sums[b] / counts[b];
      ++filled;
    }
  const double freedom = static_cast<double>(n) - filled;
  if (!(squares > 0) || freedom < 1) return 1;
  return (within / freedom) / (squares / (static_cast<double>(n) - 1));
}

double squaresOf(const Series& series) {
  double squares = 0;
  for (double v : series.value) squares += v * v;
  return squares;
}

}  // namespace

double pdmTheta(const Series& series, double frequency) {
  double counts[PDM_BINS] = {}, sums[PDM_BINS] = {};
  for (size_t j = 0; j < series.size(); ++j) {
    const double x = frequency * series.time[j];
    const size_t b = binOf(fixedTurn(x));
    counts[b] += 1;
    sums[b] += series.value[j];
  }
  return thetaOf(counts, sums, squaresOf(series), series.size());
}

std::vector<double> pdmThetas(const Series& series, const FrequencyGrid& grid) {
  const size_t n = series.size();
  std::vector<double> theta(grid.count, 1.0);
  if (n == 0 || grid.count == 0) return theta;
  const double squares = squaresOf(series);
  const size_t padded = (n + COPIES - 1) / COPIES * COPIES;
  std::vector<uint64_t> phase(padded, 0), step(padded, 0);
  std::vector<double> value(padded, 0.0);
  for (size_t j = 0; j < n; ++j) {
    phase[j] = fixedTurn(grid.first * series.time[j]);
    step[j] = fixedTurn(grid.step * series.time[j]);
    value[j] = series.value[j];
  }
  for (size_t k = 0; k < grid.count; ++k) {
    double counts[COPIES][PDM_BINS] = {}, sums[COPIES][PDM_BINS] = {};
    for (size_t j = 0; j < padded; j += COPIES) {
      for (size_t c = 0; c < COPIES; ++c) {
        const size_t b = binOf(phase[j + c]);
        counts[c][b] += 1;
        sums[c][b] += value[j + c];
        phase[j + c] += step[j + c];
      }
    }
    double allCounts[PDM_BINS] = {}, allSums[PDM_BINS] = {};
    for (size_t c = 0; c < COPIES; ++c)
      for (int b = 0; b < PDM_BINS; ++b) {
        allCounts[b] += counts[c][b];
        allSums[b] += sums[c][b];
      }
    // The padding points (all in bin 0 with value 0) are no estimates.
    allCounts[0] -= static_cast<double>(padded - n);
    theta[k] = thetaOf(allCounts, allSums, squares, n);
  }
  return theta;
}

}  // namespace zorlog
