// The answer of the AAVSO's Variable Star Plotter (VSP) to a chart request, as its API gives
// it in JSON: the chart's identifier, its star and the photometry of its comparison stars
// (each with its AUID, place, chart label and magnitudes in several bands). Fields the
// program does not use are passed over, so a later version of the answer still reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorlog {

// One comparison star of the chart.
struct ChartStar {
  std::string auid;      // the AAVSO's identifier, "000-BCP-306"
  std::string ra;        // as the answer writes them
  std::string dec;
  std::string label;     // the chart's label: the V magnitude in tenths without the point, "85"
  std::optional<double> v;  // the V magnitude; none when the star has no V band
};

struct ChartAnswer {
  std::string chartId;   // "X28147ABC"
  std::string star;      // the variable, in UTF-8 as the answer writes it
  std::vector<ChartStar> photometry;  // in the answer's order
};

// The reading: the answer, or why there is none (one line: "not JSON: ...", "the chart
// service says: ...").
struct ChartReading {
  std::optional<ChartAnswer> answer;
  std::string fault;
};

// Reads the text of an answer. Refused: a text that is not JSON or is cut short, an answer
// of the service's errors (its message given), an answer without a chart identifier, a star
// or photometry, and a label that is not a magnitude label (labelMagnitude).
ChartReading readChartAnswer(std::string_view text);

// The magnitude text of a chart label: the label's tenths with the point put back ("85"
// gives "8.5", "103" gives "10.3", "7" gives "0.7"), as the observer reads it on the chart;
// none for a label that is not 1 to 3 digits or is 0.
std::optional<std::string> labelMagnitude(std::string_view label);

}  // namespace zorlog
