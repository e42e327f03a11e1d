// The six built programs side by side: a command line a program does not take ends it
// with status 64 and two lines on standard error, "PROGRAM: what is wrong" and where to
// look; --version answers alone, with the licence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "tests/support/program_directory.h"
#include "tests/support/program_run.h"

namespace zorlog {
namespace {

// The tests start the built executables as child processes and compare exit status, standard
// output and standard error with exact texts; when binaryDir() is empty they skip. This list
// drives the --version test and the --help and --version cases of the failed-write test, while the
// wrong command lines name their programs in a table of their own. The failed-write test first
// imports an archive, which its later cases read, and deletes it at the end. zorlog-chart is not
// in this list, so that test adds its cases by hand.
const char* const PROGRAMS[] = {"zorlog", "zorlog-install", "zorlog-aavso", "zorlog-plot", "zorlog-period",
                                "zorlog-archive"};

// The name the program is installed under, and its file in the build.
std::string builtProgram(const std::string& program) {
  // Only the installer's file differs: "zorlog-install" becomes binaryDir()/install. Expected
  // messages keep using the installed name, so pass names through here for paths only.
  return binaryDir() + "/" + (program == "zorlog-install" ? "install" : program);
}

TEST(CommandLines, AWrongCommandLineEndsEveryProgramWithStatus64AndTwoLines) {
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    // Empty means that the command line is accepted: status 0 and the usage text are expected
    // instead of an error.
    std::string message;
  };
  // Month 13 makes the date impossible. The four programs given it with --from must refuse it in
  // the same words.
  const std::string badFrom =
      "--from needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: '2021-13-01'";
  // Some rows fix which complaint wins: "extra --version" is answered about --version, not about
  // the stray argument. An unknown option is named without its value, so --target=/tmp is reported
  // as '--target'.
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
    // Brackets show where each argument ends, so [SS Cyg] reads as one in a failure's trace.
    std::string shown = c.program;
    for (const std::string& a : c.arguments) shown += " [" + a + "]";
    SCOPED_TRACE(shown);
    std::vector<std::string> command{builtProgram(c.program)};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    const Finished f = run(command, binaryDir(), {"TERM=xterm"});
    if (c.message.empty()) {
      EXPECT_EQ(f.status, 0);
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test. The space after the name keeps "Usage: zorlog-plot" from passing for zorlog.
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
    // The first line is taken with its newline. Without any newline, npos + 1 wraps to 0 and the
    // empty text fails the comparison. ZORLOG_VERSION has to be a string literal, as it is joined
    // to its neighbours at compile time.
    EXPECT_EQ(f.out.substr(0, f.out.find('\n') + 1), program + " (ZorLog) " ZORLOG_VERSION "\n");
    // The build directory's copy of the licence, beside the programs.
    EXPECT_NE(f.out.find("\nLicense MIT: see " + binaryDir() + "/LICENSE\n"), std::string::npos) << f.out;
    EXPECT_EQ(f.errors, "");
  }
}

// Every output of every program on a full disk (/dev/full): one line naming the reason,
// status 2; a closed pipe ends the program by SIGPIPE, as every command-line program does.
TEST(CommandLines, AFailedWriteOfStandardOutputEndsEveryProgramWithOneLineAndStatus2) {
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  const char* source = std::getenv("ZORLOG_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "ZORLOG_SOURCE_DIR is not set";
  const std::string demo = binaryDir() + "/demo";
  // The process id keeps test processes running at the same time from sharing one archive.
  const std::string archive = testing::TempDir() + "full-disk-" + std::to_string(getpid()) + ".sqlite";
  const Finished made = run({builtProgram("zorlog-archive"), "--database", archive, "import", "odABC.dat", "odXYZ.dat"},
                            demo);
  // The archive cases below depend on this import, so a failure stops the test here.
  ASSERT_EQ(made.status, 0) << made.errors;
  std::vector<std::vector<std::string>> cases;
  for (const std::string program : PROGRAMS) {
    cases.push_back({program, "--help"});
    cases.push_back({program, "--version"});
  }
  // Nine cases join the twelve from the loop. Data file names are relative, and resolve because
  // the commands run in the demo directory.
  const std::vector<std::vector<std::string>> outputs = {
      {"zorlog-chart", "--help"},
      {"zorlog-chart", "--version"},
      {"zorlog-aavso", "--obscode", "XYZ", "--observer", "ABC", "odABC.dat"},
      {"zorlog-plot", "--star", "SS Cyg", "--terminal", "odABC.dat"},
      {"zorlog-archive", "--database", archive, "lines"},
      {"zorlog-archive", "--database", archive, "stars"},
      {"zorlog-archive", "--database", archive, "observers"},
      {"zorlog-archive", "--database", archive, "sources"},
      {"zorlog-archive", "--database", archive, "import", "zaloha.vlr"},
  };
  cases.insert(cases.end(), outputs.begin(), outputs.end());
  for (const std::vector<std::string>& c : cases) {
    std::string shown = c[0];
    // Single quotes keep "SS Cyg" one word for the shell, so no path or argument here may contain
    // a single quote itself.
    std::string command = "'" + builtProgram(c[0]) + "'";
    for (size_t i = 1; i < c.size(); ++i) {
      shown += " [" + c[i] + "]";
      command += " '" + c[i] + "'";
    }
    SCOPED_TRACE(shown);
    // The shell opens /dev/full, then exec replaces it with the program, so the status is the
    // program's own.
    const Finished full = run({"/bin/sh", "-c", "exec " + command + " >/dev/full"}, demo, {"TERM=xterm"});
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.errors, c[0] + ": standard output cannot be written: No space left on device\n");
    // The reader gone before the program writes.
    const Finished closed =
        run({"/bin/sh", "-c", "{ { sleep 0.2; " + command + "; echo $? >&3; } | true; } 3>&1"}, demo, {"TERM=xterm"});
    // 141 is 128 + 13, the shell's status for a command killed by SIGPIPE. A pipeline reports its
    // last command, here true, so the status is echoed inside the braces to descriptor 3, a copy
    // of the output from before the pipe. The 0.2 second sleep gives true time to exit first.
    EXPECT_EQ(closed.out, "141\n") << closed.errors;
  }
  std::remove(archive.c_str());
  // SQLite can leave these two files beside a database; removing one that does not exist merely
  // returns an error, which is ignored.
  std::remove((archive + "-wal").c_str());
  std::remove((archive + "-shm").c_str());
}

}  // namespace
}  // namespace zorlog
