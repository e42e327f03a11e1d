// zorlog-plot: draws the light curve of a star from the group's files of output lines.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "common/standard_streams.h"
#include "plot/plot_program.h"
#include "platform/real_disk.h"

namespace {

std::string currentDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

// A positive whole number from the environment, 0 when it holds none.
int environmentNumber(const char* name) {
  const char* text = std::getenv(name);
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return *end == '\0' && value > 0 && value < 100000 ? static_cast<int>(value) : 0;
}

// COLUMNS and LINES when set, else the size of the terminal on standard output, else 80 x 24.
zorlog::TerminalSize terminalSize() {
  zorlog::TerminalSize size;
  winsize window{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0;
  if (const int columns = environmentNumber("COLUMNS")) size.columns = columns;
  else if (known && window.ws_col > 0) size.columns = window.ws_col;
  if (const int lines = environmentNumber("LINES")) size.lines = lines;
  else if (known && window.ws_row > 0) size.lines = window.ws_row;
  const char* noColour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  size.colour = isatty(STDOUT_FILENO) && !(noColour && *noColour) &&
                !(term && std::string(term) == "dumb");
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* home = std::getenv("HOME");
  const std::string start = currentDirectory();
  zorlog::StandardStreams streams;
  try {
    zorlog::RealDisk disk(start, home ? home : start);
    const std::unique_ptr<zorlog::InputStream> input = zorlog::standardInput();
    return streams.finish("zorlog-plot", zorlog::runPlot(arguments, disk, terminalSize(), streams.out, streams.err,
                                                         input.get(), zorlog::processToolEnvironment()));
  } catch (const std::exception& e) {
    streams.err << "zorlog-plot: " << e.what() << '\n';
    return zorlog::PLOT_NOT_DRAWN;
  }
}
