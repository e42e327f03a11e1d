// zorlog-period: finds the period of a star from the group's files of output lines.

#include <string>
#include <vector>

#include "period/period_program.h"
#include "plot/drawing/terminal_size.h"
#include "tools/tool_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return zorlog::runToolMain("zorlog-period", zorlog::PERIOD_NOT_READ, [&](zorlog::ToolProcess& p) {
    return zorlog::runPeriod(arguments, p.disk, p.streams.out, p.streams.err, p.standardInput,
                             zorlog::terminalOfStandardOutput());
  });
}
