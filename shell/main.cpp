// zorlog: the observers' program for typing in their brightness estimates.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/real_disk.h"
#include "platform/sound.h"
#include "platform/terminal_console.h"
#include "shell/zorlog_program.h"

namespace {

std::string currentDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

// The emergency screen vanishes with the program's screen: show its text again on the
// normal screen, so the report can still be read.
void printScreen(const zorlog::CellGrid& grid) {
  int last = zorlog::SCREEN_ROWS;
  while (last > 0 && grid.rowText(last).find_last_not_of(' ') == std::string::npos) --last;
  for (int r = 1; r <= last; ++r) {
    std::string row = grid.rowText(r);
    row.erase(row.find_last_not_of(' ') + 1);
    std::string out;
    for (char c : row) out += zorlog::cp437Utf8(static_cast<unsigned char>(c));
    std::cout << out << '\n';
  }
  std::cout.flush();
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
  if (result->keepScreen) printScreen(result->finalScreen);
  if (!result->message.empty()) std::cerr << result->message << '\n';
  return result->status;
}
