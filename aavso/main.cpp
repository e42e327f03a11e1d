// zorlog-aavso: turns the group's files of output lines into an AAVSO visual report.

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "aavso/report_program.h"
#include "common/standard_streams.h"
#include "platform/real_disk.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* home = std::getenv("HOME");
  const std::string start = zorlog::processWorkingDirectory();
  zorlog::StandardStreams streams;
  try {
    zorlog::RealDisk disk(start, home ? home : start);
    const std::unique_ptr<zorlog::InputStream> input = zorlog::standardInput();
    return streams.finish("zorlog-aavso", zorlog::runAavsoReport(arguments, ZORLOG_VERSION, disk, streams.out,
                                                                 streams.err, input.get(),
                                                                 zorlog::processToolEnvironment()));
  } catch (const std::exception& e) {
    streams.err << "zorlog-aavso: " << e.what() << '\n';
    return zorlog::REPORT_NOT_WRITTEN;
  }
}
