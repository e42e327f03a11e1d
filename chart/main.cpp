// zorlog-chart: the comparison stars of the AAVSO's charts into the catalogue.

#include <curl/curl.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "common/standard_streams.h"
#include "platform/real_disk.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* home = std::getenv("HOME");
  const std::string start = zorlog::processWorkingDirectory();
  zorlog::StandardStreams streams;
  // Once, before any other thread: the network library's own set-up.
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    streams.err << "zorlog-chart: the network library cannot be started\n";
    return zorlog::CHART_REFUSED;
  }
  int status = zorlog::CHART_REFUSED;
  try {
    zorlog::RealDisk disk(start, home ? home : start);
    status = zorlog::runChart(arguments, ZORLOG_VERSION, disk, streams.out, streams.err,
                              zorlog::processToolEnvironment());
  } catch (const std::exception& e) {
    streams.err << "zorlog-chart: " << e.what() << '\n';
  }
  curl_global_cleanup();
  return streams.finish("zorlog-chart", status);
}
