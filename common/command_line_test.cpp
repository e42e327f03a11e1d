/*
 * Checks the splitting of command lines against two short lists of accepted names, and the reading
 * of numbers. One long command line mixes the accepted forms, and a table then takes help and the
 * faults one by one.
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
  // The option "star" comes twice, and both entries stay, in order, the second with an empty
  // value.
  const CommandLine c = splitCommandLine(
      {"a.dat", "--star", "SS Cyg", "--terminal", "--from=2459288.5", "-", "--star=",
       "--", "--terminal", "-h"},
      VALUES, SWITCHES);
  EXPECT_EQ(c.error, "");
  EXPECT_FALSE(c.help);
  EXPECT_EQ(c.options, (Options{{"star", "SS Cyg"}, {"terminal", ""}, {"from", "2459288.5"},
                                {"star", ""}}));
  // After "--" everything is an operand, and so is a lone "-".
  EXPECT_EQ(c.operands, (std::vector<std::string>{"a.dat", "-", "--terminal", "-h"}));
}

TEST(CommandLine, HelpAndFaults) {
  struct Case {
    std::vector<std::string> arguments;
    bool help;
    std::string error;
  };
  // Help and an unknown option appear together in both orders: whichever comes first decides the
  // result.
  const Case cases[] = {
      {{}, false, ""},
      {{"a.dat", "--help", "--bogus"}, true, ""},
      {{"-h"}, true, ""},
      {{"--bogus", "--help"}, false, "unknown option --bogus"},
      {{"-x", "a.dat"}, false, "unknown option -x"},
      {{"a.dat", "--star"}, false, "--star needs a value"},
      {{"--terminal=yes"}, false, "--terminal takes no value"},
      {{"--from", "--help"}, false, ""},  // the value of --from, not the help
  };
  for (const Case& c : cases) {
    // The brackets show where each argument begins and ends when a row fails.
    std::string line;
    for (const std::string& a : c.arguments) line += " [" + a + "]";
    SCOPED_TRACE(line);
    const CommandLine split = splitCommandLine(c.arguments, VALUES, SWITCHES);
    EXPECT_EQ(split.help, c.help);
    EXPECT_EQ(split.error, c.error);
  }
}

TEST(CommandLine, NumbersAreWholeArgumentsAndFinite) {
  EXPECT_EQ(numberArgument("2459288.5"), 2459288.5);
  EXPECT_EQ(numberArgument("-3"), -3.0);
  // "2459288.5x" converts but leaves a character over, "inf" and "nan" convert but are not finite,
  // and "1e999" is too large for a double.
  for (const char* bad : {"", "abc", "2459288.5x", " 1", "inf", "nan", "1e999"})
    EXPECT_EQ(numberArgument(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace zorlog
