// zorlog-chart: the comparison stars of the AAVSO's charts into the catalogue.

#include <curl/curl.h>

#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "tools/tool_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return zorlog::runToolMain("zorlog-chart", zorlog::CHART_REFUSED, [&](zorlog::ToolProcess& p) {
    // Once, before any other thread: the network library's own set-up.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      p.streams.err << "zorlog-chart: the network library cannot be started\n";
      return zorlog::CHART_REFUSED;
    }
    const int status = zorlog::runChart(arguments, ZORLOG_VERSION, p.disk, p.streams.out, p.streams.err,
                                        zorlog::processToolEnvironment());
    curl_global_cleanup();
    return status;
  });
}
