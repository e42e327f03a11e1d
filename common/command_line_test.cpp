/*
 * Exercises splitCommandLine with a small made-up set of options: one long mixed command line for
 * the normal results, then a table of short ones for help, version and faults. Several table rows
 * differ only in the order of their arguments, because the first help request or fault met ends
 * the reading.
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zorlog {
namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

const std::vector<std::string> VALUES = {"star", "from"};
const std::vector<std::string> SWITCHES = {"terminal"};

TEST(CommandLine, SplitsOptionsSwitchesAndOperandsInOrder) {
  // Mixes both ways of giving a value. The "--terminal" before "--" becomes a switch, while the
  // one after it stays an operand.
  const CommandLine c = splitCommandLine(
      {"a.dat", "--star", "SS Cyg", "--terminal", "--from=2459288.5", "-", "--star=",
       "--", "--terminal", "-h"},
      VALUES, SWITCHES);
  EXPECT_EQ(c.error, "");
  EXPECT_FALSE(c.help);
  // "star" appears twice, the second time with an empty value: repeats are kept in order and not
  // merged, which leaves the choice between them to the caller.
  EXPECT_EQ(c.options, (Options{{"star", "SS Cyg"}, {"terminal", ""}, {"from", "2459288.5"},
                                {"star", ""}}));
  // After "--" everything is an operand, and so is a lone "-".
  EXPECT_EQ(c.operands, (std::vector<std::string>{"a.dat", "-", "--terminal", "-h"}));
}

TEST(CommandLine, HelpAndFaults) {
  struct Case {
    std::vector<std::string> arguments;
    bool help;
    bool version;
    std::string error;
  };
  // Each row gives the arguments, then the expected help flag, version flag and error text. The
  // flags are compared in the fault rows too, so a "--help" standing after an unknown option must
  // leave `help` false.
  const Case cases[] = {
      {{}, false, false, ""},
      {{"a.dat", "--help", "--bogus"}, true, false, ""},
      {{"-h"}, true, false, ""},
      {{"--version"}, false, true, ""},
      {{"--bogus", "--help"}, false, false, "unknown option '--bogus'"},
      {{"--bogus=1"}, false, false, "unknown option '--bogus'"},
      {{"-x", "a.dat"}, false, false, "unknown option '-x'"},
      {{"a.dat", "--star"}, false, false, "option '--star' needs a value"},
      {{"--terminal=yes"}, false, false, "option '--terminal' takes no value"},
      {{"--from", "--help"}, false, false, ""},  // the value of --from, not the help
      {{"--from", "--version"}, false, false, ""},
      // --version wants to be alone, wherever it stands; a --help before it wins.
      {{"--version", "a.dat"}, false, false, "--version takes no other arguments"},
      {{"a.dat", "--version"}, false, false, "--version takes no other arguments"},
      {{"--help", "--version"}, true, false, ""},
      {{"--", "--version"}, false, false, ""},  // a file of that name
  };
  for (const Case& c : cases) {
    std::string line;
    // The brackets keep the arguments apart in a failure message, even those that contain blanks.
    for (const std::string& a : c.arguments) line += " [" + a + "]";
    SCOPED_TRACE(line);
    const CommandLine split = splitCommandLine(c.arguments, VALUES, SWITCHES);
    EXPECT_EQ(split.help, c.help);
    EXPECT_EQ(split.version, c.version);
    EXPECT_EQ(split.error, c.error);
  }
}

}  // namespace
}  // namespace zorlog
