// Phase dispersion minimisation (Stellingwerf 1978): the estimates folded on a trial period
// into 10 bins of phase; theta is the pooled variance within the bins over the variance of
// all, near 1 for a wrong period, small for the right one.
#pragma once

#include <vector>

#include "period/gls.h"
#include "period/series.h"

namespace zorlog {

inline constexpr int PDM_BINS = 10;

// Theta at one frequency; 1 where the bins cannot tell (fewer estimates than bins and one).
double pdmTheta(const Series& series, double frequency);
// Theta over the grid, the phases carried from frequency to frequency in whole numbers.
std::vector<double> pdmThetas(const Series& series, const FrequencyGrid& grid);

}  // namespace zorlog
