/*
 * Decides from the arguments alone whether the program runs or ends with an exit status, writing
 * to the streams it is given.
 */
#include "common/version_and_help.h"

namespace zorlog {

std::string versionLine(const std::string& name, const std::string& version) {
  return name + " (ZorLog) " + version + "\n";
}

std::optional<int> answerCommandLine(const std::vector<std::string>& arguments,
                                     const ProgramDescription& program, std::ostream& out,
                                     std::ostream& err) {
  if (arguments.empty()) return std::nullopt;
  const std::string& first = arguments.front();
  if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
    out << program.help;
    return 0;
  }
  if (arguments.size() == 1 && first == "--version") {
    out << versionLine(program.name, program.version);
    return 0;
  }
  // A known option standing alone has already returned, so here a second argument must exist:
  // "--version --help" names "--help".
  const std::string& wrong = first == "--help" || first == "-h" || first == "--version"
                                 ? arguments[1]
                                 : first;
  // An empty argument has no leading dash and counts as unexpected.
  err << program.name << ": " << (wrong.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ")
      << "'" << wrong << "'\n"
      << "Try '" << program.name << " --help'.\n";
  return EXIT_USAGE;
}

}  // namespace zorlog
