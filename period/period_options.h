// The command line of zorlog-period.
#pragma once

#include <string>
#include <vector>

#include "observations/output_line_selection.h"
#include "period/period_search.h"
#include "plot/drawing/picture.h"
#include "tools/tool_run.h"

namespace zorlog {

enum class PeriodFormat {
  TEXT,  // a table for people
  TSV,   // a header row and a row a peak, tab-separated
  JSON,  // an object with the peaks as an array of objects
};

inline constexpr int MOST_PEAKS = 100;
inline constexpr double MOST_OVERSAMPLING = 1000;

struct PeriodOptions {
  LineSelection selection;  // the star when named; Julian Dates and observers when asked
  PeriodRequest request;
  PeriodFormat format = PeriodFormat::TEXT;
  std::string output;       // the periodogram's picture file; empty for none
  PictureFormat pictureFormat = PictureFormat::PNG;
  bool againstFrequency = false;  // --axis frequency: the periodogram against the frequency
  bool terminal = false;          // the periodogram on standard output too, before the table
  std::vector<std::string> files;
};

using ParsedPeriodOptions = ParsedToolOptions<PeriodOptions>;

// Options "--name value" or "--name=value", "--" ends them; every other argument is a file.
ParsedPeriodOptions parsePeriodOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string periodHelp();

}  // namespace zorlog
