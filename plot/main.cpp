// zorlog-plot: draws the light curve of a star from the group's files of output lines.

#include <string>
#include <vector>

#include "plot/drawing/terminal_size.h"
#include "plot/plot_program.h"
#include "tools/tool_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return zorlog::runToolMain("zorlog-plot", zorlog::PLOT_NOT_DRAWN, [&](zorlog::ToolProcess& p) {
    return zorlog::runPlot(arguments, p.disk, zorlog::terminalOfStandardOutput(), p.streams.out, p.streams.err,
                           p.standardInput, zorlog::processToolEnvironment());
  });
}
