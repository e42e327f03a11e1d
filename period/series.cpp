/*
 * Builds the centred time series that the period search works on, from dates and magnitudes in any
 * order. The origin and the mean are found first, since the times, residuals and variances are
 * taken relative to them.
 */
#include "period/series.h"

#include <algorithm>
#include <limits>

namespace zorlog {

Series seriesOf(const std::vector<double>& julianDates, const std::vector<double>& magnitudes) {
  Series s;
  // Surplus entries of the longer list are ignored.
  const size_t n = std::min(julianDates.size(), magnitudes.size());
  if (n == 0) return s;
  s.origin = *std::min_element(julianDates.begin(), julianDates.begin() + static_cast<std::ptrdiff_t>(n));
  s.time.resize(n);
  s.value.resize(n);
  double sum = 0, timeSum = 0;
  for (size_t i = 0; i < n; ++i) {
    s.time[i] = julianDates[i] - s.origin;
    sum += magnitudes[i];
    timeSum += s.time[i];
  }
  s.mean = sum / static_cast<double>(n);
  const double timeMean = timeSum / static_cast<double>(n);
  double squares = 0, timeSquares = 0;
  for (size_t i = 0; i < n; ++i) {
    s.value[i] = magnitudes[i] - s.mean;
    squares += s.value[i] * s.value[i];
    timeSquares += (s.time[i] - timeMean) * (s.time[i] - timeMean);
  }
  s.variance = squares / static_cast<double>(n);
  s.timeVariance = timeSquares / static_cast<double>(n);
  // A sorted copy, so that time[i] still belongs to value[i].
  std::vector<double> sorted = s.time;
  std::sort(sorted.begin(), sorted.end());
  s.span = sorted.back() - sorted.front();
  double smallest = std::numeric_limits<double>::infinity();
  // Equal times are passed over: 0, 0, 0.5, 1.5 gives 0.5, not 0.
  for (size_t i = 1; i < n; ++i)
    if (sorted[i] > sorted[i - 1]) smallest = std::min(smallest, sorted[i] - sorted[i - 1]);
  s.smallestSpacing = smallest == std::numeric_limits<double>::infinity() ? 0 : smallest;
  return s;
}

}  // namespace zorlog
