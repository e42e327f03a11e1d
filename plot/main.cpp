// zorlog-plot: draws the light curve of a star from the group's files of output lines.

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "common/standard_streams.h"
#include "plot/drawing/terminal_size.h"
#include "plot/plot_program.h"
#include "platform/real_disk.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* home = std::getenv("HOME");
  const std::string start = zorlog::processWorkingDirectory();
  zorlog::StandardStreams streams;
  try {
    zorlog::RealDisk disk(start, home ? home : start);
    const std::unique_ptr<zorlog::InputStream> input = zorlog::standardInput();
    return streams.finish("zorlog-plot", zorlog::runPlot(arguments, disk, zorlog::terminalOfStandardOutput(),
                                                         streams.out, streams.err, input.get(),
                                                         zorlog::processToolEnvironment()));
  } catch (const std::exception& e) {
    streams.err << "zorlog-plot: " << e.what() << '\n';
    return zorlog::PLOT_NOT_DRAWN;
  }
}
