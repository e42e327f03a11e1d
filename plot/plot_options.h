// The command line of zorlog-plot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "observations/output_line_selection.h"
#include "plot/drawing/picture.h"
#include "tools/tool_run.h"

namespace zorlog {

inline constexpr int SMALLEST_PICTURE_SIDE = 200;
inline constexpr int LARGEST_PICTURE_SIDE = 10000;

struct PlotOptions {
  LineSelection selection;  // the star always; Julian Dates and observers when asked
  std::string output;       // the picture file; empty for none
  PictureFormat format = PictureFormat::PNG;
  int width = DEFAULT_PICTURE_WIDTH;
  int height = DEFAULT_PICTURE_HEIGHT;
  bool terminal = false;  // draw on standard output too
  std::optional<double> phasePeriod;  // --phase: the phase diagram of this period (days)
  std::optional<double> epoch;        // its phase 0; by default the brightest observation
  std::vector<std::string> files;
};

using ParsedPlotOptions = ParsedToolOptions<PlotOptions>;

// Options "--name value" or "--name=value", "--" ends them; every other argument is a file
// (none: standard input when that is no terminal). Names are typed in the locale's
// character set.
ParsedPlotOptions parsePlotOptions(const std::vector<std::string>& arguments,
                                   const ToolEnvironment& environment = {});

// The text of --help.
std::string plotHelp();

}  // namespace zorlog
