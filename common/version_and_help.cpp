/*
 * Decides whether a command line ends the program before it runs. answerCommandLine splits the
 * arguments and passes the findings to answerHelpVersionOrFault; whatever that leaves unanswered
 * is refused as an unexpected argument. Both refuse through refuseCommandLine, so the wording and
 * the status agree. The version text names a licence file looked up at run time from the place of
 * the executable.
 */
#include "common/version_and_help.h"

#include <filesystem>
#include <system_error>

#include "common/command_line.h"
#include "platform/executable_path.h"

namespace zorlog {

std::string versionText(const std::string& name, const std::string& version, const std::string& licence) {
  return name + " (ZorLog) " + version +
         "\n"
         "Copyright (C) 2026 the ZorLog authors\n"
         "License MIT: see " + licence + "\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string licenceFileOf(const std::string& program) {
  namespace fs = std::filesystem;
  if (!program.empty()) {
    const fs::path folder = fs::path(program).parent_path();
    std::error_code error;
    for (const fs::path& candidate : {folder / ZORLOG_LICENCE_FROM_PROGRAMS, folder / "LICENSE"}) {
      // Folds any ".." by text alone, so that P/bin/../share would be printed as P/share.
      const fs::path file = candidate.lexically_normal();
      // With `error` passed, a missing or unreadable folder counts as no file instead of throwing,
      // and the next candidate is tried.
      if (fs::is_regular_file(file, error)) return file.string();
    }
  }
  // Returned without a look at the disk, as the last resort.
  return ZORLOG_LICENCE_INSTALLED;
}

int refuseCommandLine(const std::string& program, const std::string& message, std::ostream& err) {
  err << program << ": " << message << "\n"
      << "Try '" << program << " --help'.\n";
  return EXIT_USAGE;
}

std::optional<int> answerHelpVersionOrFault(bool help, bool version, const std::string& error,
                                            const ProgramDescription& program, std::ostream& out,
                                            std::ostream& err) {
  // The order matters: once help or version is set, `error` is not looked at.
  if (help) {
    out << program.help;
    return 0;
  }
  if (version) {
    out << versionText(program.name, program.version, licenceFileOf(executablePath()));
    return 0;
  }
  if (!error.empty()) return refuseCommandLine(program.name, error, err);
  return std::nullopt;
}

std::optional<int> answerCommandLine(const std::vector<std::string>& arguments,
                                     const ProgramDescription& program, std::ostream& out,
                                     std::ostream& err) {
  // None means "run", unlike status 0, which means that the answer was printed and the program is
  // done.
  if (arguments.empty()) return std::nullopt;
  const CommandLine line = splitCommandLine(arguments, {});
  if (const std::optional<int> status = answerHelpVersionOrFault(line.help, line.version, line.error, program, out, err))
    return status;
  // Only the first operand is named, however many were given.
  return refuseCommandLine(program.name, unexpectedArgument(line.operands.front()), err);
}

}  // namespace zorlog
