// zorlog-aavso: turns the group's files of output lines into an AAVSO visual report.

#include <string>
#include <vector>

#include "aavso/report_program.h"
#include "tools/tool_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return zorlog::runToolMain("zorlog-aavso", zorlog::REPORT_NOT_WRITTEN, [&](zorlog::ToolProcess& p) {
    return zorlog::runAavsoReport(arguments, ZORLOG_VERSION, p.disk, p.streams.out, p.streams.err, p.standardInput,
                                  zorlog::processToolEnvironment());
  });
}
