// The command-line conventions shared by the four programs: the text of --version, and the
// refusal of a command line a program does not take (status 64, the fault and where to
// look, on standard error). zorlog and the installer take no arguments but --help and
// --version, answered before the terminal is touched.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zorlog {

// Exit status for a command line the program does not take (EX_USAGE of sysexits.h).
constexpr int EXIT_USAGE = 64;

struct ProgramDescription {
  std::string name;     // as installed: "zorlog", "zorlog-install"
  std::string version;  // the version of the package
  std::string help;     // the text of --help
};

// What --version prints: "zorlog (ZorLog) 1.12.0", the copyright and the licence, which
// `licence` names (the file's path).
std::string versionText(const std::string& name, const std::string& version, const std::string& licence);

// The licence file of the program whose file is `program` (an absolute path): where the
// installation puts it relative to the program's folder (P/bin/NAME gives
// P/share/doc/zorlog/copyright), else the copy a build directory holds beside its programs
// (DIR/LICENSE), else where the installation configured puts it (a copy of the program
// elsewhere, as in ~/ZORLOG). `program` empty: that last place.
std::string licenceFileOf(const std::string& program);

// Writes "PROGRAM: MESSAGE" and "Try 'PROGRAM --help'." on `err`; returns EXIT_USAGE.
int refuseCommandLine(const std::string& program, const std::string& message, std::ostream& err);

// --help (`help`) or --version answered with its text on `out` (0), a fault of the command
// line (`error`) on `err` (EXIT_USAGE): the exit status; none when none of them is given.
std::optional<int> answerHelpVersionOrFault(bool help, bool version, const std::string& error,
                                            const ProgramDescription& program, std::ostream& out,
                                            std::ostream& err);

// For a program that takes no arguments but --help and --version. None when it is to run
// (no arguments); else the exit status after --help or --version has printed its text on
// `out` (0), or after `err` has been told what is wrong (EXIT_USAGE).
std::optional<int> answerCommandLine(const std::vector<std::string>& arguments,
                                     const ProgramDescription& program, std::ostream& out,
                                     std::ostream& err);

}  // namespace zorlog
