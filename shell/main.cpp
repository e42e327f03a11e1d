// zorlog: the observers' program for typing in their brightness estimates.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "common/run_result.h"
#include "platform/clock.h"
#include "platform/real_disk.h"
#include "platform/sound.h"
#include "platform/terminal_console.h"
#include "shell/zorlog_program.h"

namespace {

std::string currentDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

int main() {
  const char* home = std::getenv("HOME");
  const std::string start = currentDirectory();
  zorlog::RealDisk disk(start, home ? home : start);
  zorlog::SystemClock clock;
  std::optional<zorlog::RunResult> result;
  try {
    zorlog::TerminalConsole console;
    zorlog::ConsoleSound sound(console);
    zorlog::ZorlogProgram program(console, sound, clock, disk);
    result = program.run();
    console.restore();
  } catch (const std::exception& e) {
    // The terminal cannot be used at all (no terminal, an unknown TERM).
    std::cerr << e.what() << '\n';
    return 1;
  }
  // The emergency screen vanishes with the program's screen: its text is shown again on
  // the normal screen, so the report can still be read.
  return zorlog::reportRunEnd(*result, std::cout, std::cerr);
}
