// install: sets up a program directory of zorlog from the distribution diskette.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "install/installer.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/real_disk.h"
#include "platform/sound.h"
#include "platform/terminal_console.h"

namespace {

std::string currentDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

// A report left standing on the screen vanishes with the program's screen: show its text
// again on the normal screen, so that it can still be read.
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
  // A: and B: are the folder the program was started in (the diskette), C: the home folder.
  const char* home = std::getenv("HOME");
  const std::string start = currentDirectory();
  zorlog::RealDisk disk(start, home ? home : start);
  zorlog::SystemClock clock;
  std::optional<zorlog::InstallResult> result;
  try {
    zorlog::TerminalConsole console;
    // Real tones where the terminal is the Linux console and its speaker may be used.
    std::unique_ptr<zorlog::ConsoleSpeaker> speaker = zorlog::ConsoleSpeaker::open(STDOUT_FILENO);
    zorlog::ConsoleSound sound(console, true, speaker.get());
    zorlog::Installer installer(console, sound, clock, disk);
    result = installer.run();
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
