// install: sets up a program directory of zorlog from the distribution diskette.
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/run_result.h"
#include "common/standard_streams.h"
#include "common/version_and_help.h"
#include "install/diskette_location.h"
#include "install/installer.h"
#include "platform/clock.h"
#include "platform/executable_path.h"
#include "platform/real_disk.h"
#include "platform/sound.h"
#include "platform/terminal_console.h"

namespace {

const char* const HELP =
    "Usage: zorlog-install [--help | --version]\n"
    "\n"
    "Sets up a program directory of zorlog: copies the distribution diskette into\n"
    "the target directory (proposed: C:\\ZORLOG, that is ~/ZORLOG), creates its\n"
    "database subdirectory and writes zorlog.cfg, !start.bat and start there. It\n"
    "runs full screen in a terminal of at least 80 x 25 characters.\n"
    "\n"
    "The diskette (drive A:) is the folder the installer is started from when that\n"
    "holds ZORLOG/install.dat, otherwise the diskette installed with the programs.\n"
    "Take the proposed directories with Enter and confirm; then start zorlog with\n"
    "~/ZORLOG/start.\n"
    "\n"
    "  -h, --help  show this text\n"
    "  --version   show the version and the licence\n"
    "\n"
    "Environment: HOME is the drive C:; TERM (with TERMINFO, TERMINFO_DIRS) names\n"
    "the terminal, COLUMNS and LINES set its size.\n"
    "\n"
    "Exit status: 0 installed; 1 the installation was stopped (see its message), or\n"
    "no usable terminal; 2 a fault of the installer; 64 a wrong command line;\n"
    "128 + n ended by signal n. See zorlog-install(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before the terminal is touched.
  const zorlog::ProgramDescription description{"zorlog-install", ZORLOG_VERSION, HELP};
  zorlog::StandardStreams streams;
  if (std::optional<int> status = zorlog::answerCommandLine(
          std::vector<std::string>(argv + 1, argv + argc), description, streams.out, streams.err))
    return streams.finish(description.name, *status);
  // C: is the home folder. A: and B: are the diskette: the folder the program was started
  // in when it holds one, else the diskette installed beside the program.
  const char* home = std::getenv("HOME");
  const std::string start = zorlog::processWorkingDirectory();
  const std::string diskette = zorlog::chooseDisketteFolder(
      start, zorlog::installedDisketteFolder(zorlog::executablePath(), ZORLOG_INSTALLED_DISKETTE),
      zorlog::holdsDiskette);
  zorlog::RealDisk disk(start, home ? home : start, diskette);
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
    streams.err << e.what() << '\n';
    return 1;
  }
  // A report left standing on the screen vanishes with the program's screen: its text is
  // shown again on the normal screen, so that it can still be read.
  return streams.finish(description.name, zorlog::reportRunEnd(*result, streams.out, streams.err));
}
