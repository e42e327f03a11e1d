// zorlog-chart: the comparison stars of the AAVSO's charts into the catalogue.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "tools/tool_run.h"

namespace zorlog {

// Exit statuses.
constexpr int CHART_DONE = 0;      // done, or nothing to change
constexpr int CHART_REFUSED = 2;   // refused, nothing changed (a wrong command line: EXIT_USAGE)

// Runs the program with the arguments after its name. Files are read and written through
// `disk`; the chart service is asked over the network. What the commands show goes to
// `out` (fetch: the answer, when no --output names a file), the messages to `messages`.
// `environment` gives ZORLOG_DIR (the catalogue's program directory) and the locale's
// character set of --name and of what is shown.
int runChart(const std::vector<std::string>& arguments, const std::string& version, Disk& disk, std::ostream& out,
             std::ostream& messages, const ToolEnvironment& environment = {});

}  // namespace zorlog
