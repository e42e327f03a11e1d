/*
 * Sorts program arguments into options, operands, a help or version request, or one error message.
 * splitCommandLine walks the arguments once from left to right and returns at the first fault,
 * help or version request, so their order decides which one wins. What was collected before that
 * point stays in the result, so a caller has to look at `error`, `help` and `version` before using
 * the options.
 */
#include "common/command_line.h"

#include <algorithm>

namespace zorlog {

namespace {

bool among(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

CommandLine splitCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& valueOptions,
                             const std::vector<std::string>& switches) {
  CommandLine line;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Tested before anything else, so that after "--" even "--help" or a second "--" is an
    // operand.
    if (optionsEnded) {
      line.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      return line;
    }
    if (argument == "--version") {
      if (arguments.size() == 1)
        line.version = true;
      else
        line.error = "--version takes no other arguments";
      return line;
    }
    // Also true for arguments shorter than two characters, so an empty argument ends up as an
    // operand.
    if (argument.compare(0, 2, "--") != 0) {
      // A lone "-" is an operand (a file of that name).
      if (argument.size() > 1 && argument[0] == '-') {
        line.error = "unknown option " + quoted(argument);
        return line;
      }
      line.operands.push_back(argument);
      continue;
    }
    std::string name = argument.substr(2);
    std::string value;
    // Only the first "=" separates: "--from=a=b" gives the name "from" and the value "a=b".
    const size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.erase(equals);
    }
    // Looked up before the value options, so a name in both lists acts as a switch.
    if (among(switches, name)) {
      if (equals != std::string::npos) {
        line.error = "option " + quoted("--" + name) + " takes no value";
        return line;
      }
      line.options.emplace_back(name, "");
      continue;
    }
    if (!among(valueOptions, name)) {
      line.error = "unknown option " + quoted("--" + name);
      return line;
    }
    // Tests for the "=" itself, not for an empty value: "--star=" is a valid, empty value.
    if (equals == std::string::npos) {
      if (i + 1 == arguments.size()) {
        line.error = "option " + quoted("--" + name) + " needs a value";
        return line;
      }
      // Takes the next argument whatever it looks like, "--" and "--help" included, and moves the
      // index on so that it is not read again.
      value = arguments[++i];
    }
    line.options.emplace_back(name, value);
  }
  return line;
}

std::string unexpectedArgument(const std::string& operand) {
  return "unexpected argument " + quoted(operand);
}

}  // namespace zorlog
