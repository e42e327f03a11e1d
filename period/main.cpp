// zorlog-period: finds the period of a star from the group's files of output lines.

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "common/standard_streams.h"
#include "period/period_program.h"
#include "plot/drawing/terminal_size.h"
#include "platform/real_disk.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* home = std::getenv("HOME");
  const std::string start = zorlog::processWorkingDirectory();
  zorlog::StandardStreams streams;
  try {
    zorlog::RealDisk disk(start, home ? home : start);
    const std::unique_ptr<zorlog::InputStream> input = zorlog::standardInput();
    return streams.finish("zorlog-period", zorlog::runPeriod(arguments, disk, streams.out, streams.err, input.get(),
                                                             zorlog::terminalOfStandardOutput()));
  } catch (const std::exception& e) {
    streams.err << "zorlog-period: " << e.what() << '\n';
    return zorlog::PERIOD_NOT_READ;
  }
}
