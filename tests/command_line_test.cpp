// The six built programs side by side: a command line a program does not take ends it
// with status 64 and two lines on standard error, "PROGRAM: what is wrong" and where to
// look; --version answers alone, with the licence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_directory.h"
#include "tests/support/program_run.h"

namespace zorlog {
namespace {

const char* const PROGRAMS[] = {"zorlog", "zorlog-install", "zorlog-aavso", "zorlog-plot", "zorlog-period",
                                "zorlog-archive"};

// The name the program is installed under, and its file in the build.
std::string builtProgram(const std::string& program) {
  return binaryDir() + "/" + (program == "zorlog-install" ? "install" : program);
}

TEST(CommandLines, AWrongCommandLineEndsEveryProgramWithStatus64AndTwoLines) {
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string badFrom =
      "--from needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: '2021-13-01'";
  const Case cases[] = {
      {"zorlog", {"--verbose"}, "unknown option '--verbose'"},
      {"zorlog", {"-x"}, "unknown option '-x'"},
      {"zorlog", {"prom.vlr"}, "unexpected argument 'prom.vlr'"},
      {"zorlog", {"--version", "extra"}, "--version takes no other arguments"},
      {"zorlog-install", {"--target=/tmp"}, "unknown option '--target'"},
      {"zorlog-install", {"A:"}, "unexpected argument 'A:'"},
      {"zorlog-install", {"--help", "--version"}, ""},  // the help, whatever follows
      {"zorlog-install", {"extra", "--version"}, "--version takes no other arguments"},
      {"zorlog-aavso", {"--obscode", "XYZ", "--bogus", "a.dat"}, "unknown option '--bogus'"},
      {"zorlog-aavso", {"a.dat", "--obscode"}, "option '--obscode' needs a value"},
      {"zorlog-aavso", {"a.dat"}, "the AAVSO observer code is required: --obscode CODE, or --obscode ABC=CODE for each "
       "observer"},
      {"zorlog-aavso", {"--obscode", "XYZ", "--from", "2021-13-01", "a.dat"}, badFrom},
      {"zorlog-aavso", {"--version", "a.dat"}, "--version takes no other arguments"},
      {"zorlog-plot", {"--star", "SS Cyg", "--colour", "a.dat"}, "unknown option '--colour'"},
      {"zorlog-plot", {"--star", "SS Cyg", "--terminal=yes", "a.dat"},
       "option '--terminal' takes no value"},
      {"zorlog-plot", {"--star", "SS Cyg", "--terminal", "--from", "2021-13-01", "a.dat"}, badFrom},
      {"zorlog-plot", {"--terminal", "a.dat"}, "name the star to draw: --star NAME"},
      {"zorlog-plot", {"--version", "--terminal"}, "--version takes no other arguments"},
      {"zorlog-period", {"--method", "dcdft", "a.dat"}, "--method must be gls or pdm, not 'dcdft'"},
      {"zorlog-period", {"--from", "2021-13-01", "a.dat"}, badFrom},
      {"zorlog-period", {"--version", "a.dat"}, "--version takes no other arguments"},
      {"zorlog-archive", {"--databse", "a.sqlite", "stars"}, "unknown option '--databse'"},
      {"zorlog-archive", {"import", "--from", "2021-13-01", "a.dat"}, badFrom},
      {"zorlog-archive", {"lines", "--help"}, ""},
      {"zorlog-archive", {"stars", "--version"}, "--version takes no other arguments"},
  };
  for (const Case& c : cases) {
    std::string shown = c.program;
    for (const std::string& a : c.arguments) shown += " [" + a + "]";
    SCOPED_TRACE(shown);
    std::vector<std::string> command{builtProgram(c.program)};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const Finished f = run(command, binaryDir(), {"TERM=xterm"});
    if (c.message.empty()) {
      EXPECT_EQ(f.status, 0);
      EXPECT_EQ(f.out.rfind(std::string("Usage: ") + c.program + " ", 0), 0u) << f.out;
      continue;
    }
    EXPECT_EQ(f.status, 64);
    EXPECT_EQ(f.out, "");
    EXPECT_EQ(f.errors, std::string(c.program) + ": " + c.message + "\nTry '" + c.program + " --help'.\n");
  }
}

TEST(CommandLines, VersionNamesTheProgramAndTheLicenceOnStandardOutput) {
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  for (const std::string program : PROGRAMS) {
    SCOPED_TRACE(program);
    const Finished f = run({builtProgram(program), "--version"}, binaryDir(), {"TERM=xterm"});
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.out.substr(0, f.out.find('\n') + 1), program + " (ZorLog) " ZORLOG_VERSION "\n");
    // The build directory's copy of the licence, beside the programs.
    EXPECT_NE(f.out.find("\nLicense MIT: see " + binaryDir() + "/LICENSE\n"), std::string::npos) << f.out;
    EXPECT_EQ(f.errors, "");
  }
}

}  // namespace
}  // namespace zorlog
