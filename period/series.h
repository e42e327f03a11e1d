// The brightness estimates of one star as a time series for the period search: the times in
// days from the first estimate, the magnitudes less their mean.
#pragma once

#include <cstddef>
#include <vector>

namespace zorlog {

struct Series {
  double origin = 0;          // the Julian Date of time 0: the earliest estimate
  std::vector<double> time;   // days since `origin`
  std::vector<double> value;  // the magnitude less `mean`
  double mean = 0;            // the mean magnitude
  double variance = 0;        // of the magnitudes, divided by their number
  double span = 0;            // the last time less the first
  double smallestSpacing = 0; // the least gap between two different times; 0 when there is none
  double timeVariance = 0;    // the variance of the times, divided by their number

  size_t size() const { return time.size(); }
};

// The series of estimates given as Julian Dates and magnitudes, in any order.
Series seriesOf(const std::vector<double>& julianDates, const std::vector<double>& magnitudes);

}  // namespace zorlog
