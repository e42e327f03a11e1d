// The command line of zorlog-chart: COMMAND [options] ARGUMENT...
#pragma once

#include <string>
#include <vector>

#include "tools/tool_run.h"

namespace zorlog {

enum class ChartCommand { SHOW, IMPORT, FETCH };

struct ChartOptions {
  ChartCommand command = ChartCommand::SHOW;
  std::vector<std::string> files;  // show: one answer; import: the answers, in order
  std::string star;                // fetch: the star asked for
  std::string fov;                 // fetch --fov ARCMIN
  std::string maglimit;            // fetch --maglimit MAG
  std::string vspUrl;              // fetch --vsp-url URL
  std::string output;              // fetch --output FILE: empty, standard output
  bool importFetched = false;      // fetch --import
  std::string catalogue;           // --catalogue FILE: empty, prom.vlr of the program directory
  std::string charts;              // --charts FILE: empty, charts.txt beside the catalogue
  std::string name;                // --name NAME: the star's name in the catalogue
  bool dryRun = false;             // --dry-run: tell what the import would write, write nothing
};

using ParsedChartOptions = ParsedToolOptions<ChartOptions>;

ParsedChartOptions parseChartOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string chartHelp();

}  // namespace zorlog
