// The periodogram of a period search (zorlog-period's --output and --terminal), laid out as
// the light curves are, for the same back ends: the power (or PDM's theta) against the period
// (on a logarithmic axis when the periods span a factor of 10 or more) or against the
// frequency, the best peaks marked and numbered, and listed with their periods in the legend.
#pragma once

#include <string>
#include <vector>

#include "plot/drawing/plot_layout.h"

namespace zorlog {

struct PeriodogramPeak {
  double frequency = 0;  // cycles a day
  double value = 0;      // the power or theta there
};

struct Periodogram {
  std::string title;                 // "eta Aql: GLS periodogram of 13600 estimates"
  std::string valueName = "power";   // the name of the vertical axis: "power" or "theta"
  bool minima = false;               // the peaks are minima (theta), their numbers below them
  bool againstFrequency = false;     // the frequency along the bottom, not the period
  std::vector<double> frequencies;   // ascending, cycles a day; at least two
  std::vector<double> values;        // one for each frequency
  std::vector<PeriodogramPeak> peaks;  // the best first
};

// The layout of `periodogram` on `canvas`. Of many frequencies to a pixel (or a dot) the line
// keeps the first, the lowest, the highest and the last, so that every peak is drawn.
PlotLayout layOutPeriodogram(const Periodogram& periodogram, const Canvas& canvas);

}  // namespace zorlog
