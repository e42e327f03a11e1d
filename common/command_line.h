// The command lines of the group's small programs: options "--name value" or "--name=value",
// switches "--name", "--" ending the options, "--help" or "-h" asking for the help; every
// other argument is an operand (a file, mostly).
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
  bool help = false;   // --help or -h: show the help and do nothing else
  std::string error;   // what is wrong with the command line; empty when nothing
};

// Splits `arguments` (those after the program name). `valueOptions` take a value,
// `switches` none. The first fault ends the reading: an unknown option, an option without
// its value, a switch given one.
CommandLine splitCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& valueOptions,
                             const std::vector<std::string>& switches = {});

// The whole of `text` read as a finite number; none when any of it is something else.
std::optional<double> numberArgument(const std::string& text);

}  // namespace zorlog
