// The command lines of the group's programs: options "--name value" or "--name=value",
// switches "--name", "--" ending the options, "--help" or "-h" asking for the help,
// "--version" alone for the version; every other argument is an operand (a file, mostly;
// a lone "-" too, which names standard input).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorlog {

struct CommandLine {
  // The options and switches as given, in order: the name without "--" and the value
  // (empty for a switch).
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> operands;
  bool help = false;     // --help or -h: show the help and do nothing else
  bool version = false;  // --version, the only argument: show the version
  std::string error;   // what is wrong with the command line; empty when nothing
};

// Splits `arguments` (those after the program name). `valueOptions` take a value,
// `switches` none. The first fault ends the reading: an unknown option, an option without
// its value, a switch given one, --version with other arguments. A --help met before a
// fault ends the reading too: the help is shown whatever follows.
CommandLine splitCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& valueOptions,
                             const std::vector<std::string>& switches = {});

// The fault of an operand given to a program that takes none: "unexpected argument 'x'".
std::string unexpectedArgument(const std::string& operand);

}  // namespace zorlog
