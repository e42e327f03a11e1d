// zorlog: the observers' program for typing in their brightness estimates.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/run_result.h"
#include "common/standard_streams.h"
#include "common/version_and_help.h"
#include "platform/clock.h"
#include "platform/real_disk.h"
#include "platform/sound.h"
#include "platform/terminal_console.h"
#include "shell/single_copy.h"
#include "shell/zorlog_program.h"

namespace {

const char* const HELP =
    "Usage: zorlog [--help | --version]\n"
    "\n"
    "The Velora group's program for typing in the brightness estimates of variable\n"
    "stars, checking them and writing them out in the group's format. It runs full\n"
    "screen in a terminal of at least 80 x 25 characters, by keyboard alone.\n"
    "\n"
    "Start it from its program directory, the one whose zorlog.cfg names it: set one\n"
    "up with zorlog-install, then run ~/ZORLOG/start (or: cd ~/ZORLOG && zorlog).\n"
    "F10 ends the program at once (it asks first when the batch could not be written\n"
    "to the disk).\n"
    "\n"
    "  -h, --help  show this text\n"
    "  --version   show the version and the licence\n"
    "\n"
    "Environment: HOME is the drive C:; TERM (with TERMINFO, TERMINFO_DIRS) names\n"
    "the terminal, COLUMNS and LINES set its size.\n"
    "\n"
    "Exit status: 0 ended from the menu or by F10; 1 zorlog.cfg or prom.vlr missing,\n"
    "no usable terminal, or zorlog already running in the program directory; 2 a\n"
    "fatal error (see zorlog.err), or a directory in zorlog.cfg that does not exist;\n"
    "3 a failure while reporting one; 64 a wrong command line; 128 + n ended by\n"
    "signal n.\n"
    "See zorlog(1).\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before the terminal is touched.
  const zorlog::ProgramDescription description{"zorlog", ZORLOG_VERSION, HELP};
  if (argc > 1) {
    zorlog::StandardStreams streams;
    if (std::optional<int> status = zorlog::answerCommandLine(
            std::vector<std::string>(argv + 1, argv + argc), description, streams.out, streams.err))
      return streams.finish(description.name, *status);
  }
  const char* home = std::getenv("HOME");
  const std::string start = zorlog::processWorkingDirectory();
  zorlog::RealDisk disk(start, home ? home : start);
  // One copy per program directory, settled before the terminal is touched; the lock is
  // held to the end of the run.
  zorlog::SingleCopy copy = zorlog::claimProgramDirectory(disk);
  if (!copy.refusal.empty()) {
    std::fprintf(stderr, "%s\n", copy.refusal.c_str());
    return 1;
  }
  zorlog::SystemClock clock;
  std::optional<zorlog::RunResult> result;
  try {
    zorlog::TerminalConsole console;
    zorlog::ConsoleSound sound(console);
    zorlog::ZorlogProgram program(console, sound, clock, disk);
    if (copy.configuration) program.useConfiguration(std::move(*copy.configuration));
    result = program.run();
    console.restore();
  } catch (const std::exception& e) {
    // The terminal cannot be used at all (no terminal, an unknown TERM).
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // The emergency screen vanishes with the program's screen: its text is shown again on
  // the normal screen, so the report can still be read.
  if (!zorlog::hasReport(*result)) return result->status;
  zorlog::StandardStreams streams;
  return streams.finish(description.name, zorlog::reportRunEnd(*result, streams.out, streams.err));
}
