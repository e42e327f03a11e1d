// The search for a star's period in its estimates: the frequency grid from the periods
// asked for (or the defaults), the power (or theta) over it, the best distinct peaks refined
// on the exact function, and for each the sine fitted at its period.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "period/gls.h"
#include "period/series.h"

namespace zorlog {

enum class PeriodMethod {
  GLS,  // the generalised Lomb-Scargle periodogram: the highest power
  PDM,  // phase dispersion minimisation: the smallest theta
};

inline constexpr double SHORTEST_DEFAULT_PERIOD = 0.1;  // days
inline constexpr double DEFAULT_OVERSAMPLING = 10;
inline constexpr int DEFAULT_PEAKS = 5;
inline constexpr size_t MOST_FREQUENCIES = 100'000'000;
inline constexpr size_t FEWEST_ESTIMATES = 5;

struct PeriodRequest {
  std::optional<double> minPeriod;  // days; by default 0.1 or twice the smallest spacing
  std::optional<double> maxPeriod;  // days; by default the span of the estimates
  double oversampling = DEFAULT_OVERSAMPLING;
  PeriodMethod method = PeriodMethod::GLS;
  int peaks = DEFAULT_PEAKS;
};

// The grid of frequencies from 1/max to 1/min period in steps of 1/(oversampling x span),
// with the periods it was made from; or what makes the request impossible for the series.
struct GridChoice {
  FrequencyGrid grid;
  double minPeriod = 0;
  double maxPeriod = 0;
  std::string fault;  // empty when the grid was made
};
GridChoice frequencyGridFor(const Series& series, const PeriodRequest& request);

struct Peak {
  double frequency = 0;          // cycles a day
  double period = 0;             // days
  double value = 0;              // the power (GLS) or theta (PDM)
  double amplitude = 0;          // of the sine fitted at the period, in magnitudes
  std::optional<double> falseAlarm;  // of a GLS peak (Baluev 2008)
  double epoch = 0;              // the Julian Date of the fitted sine's brightest phase
                                 // nearest the middle of the estimates
};

// The best `request.peaks` distinct peaks over the grid (local maxima of the power, minima
// of theta), each refined on the exact function to 1e-8 of its frequency, the best first.
// `values` are those over the grid when known already.
std::vector<Peak> bestPeaks(const Series& series, const FrequencyGrid& grid, const PeriodRequest& request,
                            const std::vector<double>& values);

// The power (GLS) or theta (PDM) over the grid.
std::vector<double> valuesOverGrid(const Series& series, const FrequencyGrid& grid, PeriodMethod method);

}  // namespace zorlog
