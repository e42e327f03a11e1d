// install: sets up a program directory of zorlog from the distribution diskette.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "common/run_result.h"
#include "install/installer.h"
#include "platform/clock.h"
#include "platform/real_disk.h"
#include "platform/sound.h"
#include "platform/terminal_console.h"

namespace {

std::string currentDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

int main() {
  // A: and B: are the folder the program was started in (the diskette), C: the home folder.
  const char* home = std::getenv("HOME");
  const std::string start = currentDirectory();
  zorlog::RealDisk disk(start, home ? home : start);
  zorlog::SystemClock clock;
  std::optional<zorlog::RunResult> result;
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
  // A report left standing on the screen vanishes with the program's screen: its text is
  // shown again on the normal screen, so that it can still be read.
  return zorlog::reportRunEnd(*result, std::cout, std::cerr);
}
