// --help and --version of the terminal programs (zorlog, the installer), which take no
// other arguments: both print their text and end the program before the terminal is
// touched, and anything else is refused.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zorlog {

// Exit status for a command line the program does not take.
constexpr int EXIT_USAGE = 64;

struct ProgramDescription {
  std::string name;     // as installed: "zorlog", "zorlog-install"
  std::string version;  // the version of the package
  std::string help;     // the text of --help
};

// The line --version prints: "zorlog (ZorLog) 1.11.0".
std::string versionLine(const std::string& name, const std::string& version);

// None when the program is to run (no arguments); else the exit status after --help or
// --version has printed its text on `out` (0), or after a line on `err` has named an
// argument the program does not take (EXIT_USAGE).
std::optional<int> answerCommandLine(const std::vector<std::string>& arguments,
                                     const ProgramDescription& program, std::ostream& out,
                                     std::ostream& err);

}  // namespace zorlog
