// What the terminal programs do with a command line before they touch the terminal.
#include "common/version_and_help.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zorlog {
namespace {

const ProgramDescription PROGRAM{"zorlog-install", "1.2.3", "Usage: zorlog-install\n"};

struct Case {
  std::vector<std::string> arguments;
  std::optional<int> status;
  std::string out;
  std::string err;
};

TEST(VersionAndHelp, HelpAndVersionPrintAndEndAnythingElseIsRefused) {
  const Case cases[] = {
      {{}, std::nullopt, "", ""},
      {{"--help"}, 0, "Usage: zorlog-install\n", ""},
      {{"-h"}, 0, "Usage: zorlog-install\n", ""},
      {{"--version"}, 0, "zorlog-install (ZorLog) 1.2.3\n", ""},
      {{"--verbose"}, EXIT_USAGE, "",
       "zorlog-install: unknown option '--verbose'\nTry 'zorlog-install --help'.\n"},
      {{"-v"}, EXIT_USAGE, "", "zorlog-install: unknown option '-v'\nTry 'zorlog-install --help'.\n"},
      {{"prom.vlr"}, EXIT_USAGE, "",
       "zorlog-install: unexpected argument 'prom.vlr'\nTry 'zorlog-install --help'.\n"},
      // An empty argument is an argument too.
      {{""}, EXIT_USAGE, "", "zorlog-install: unexpected argument ''\nTry 'zorlog-install --help'.\n"},
      // --help with more behind it is not taken on a guess: the extra argument is named.
      {{"--help", "x"}, EXIT_USAGE, "",
       "zorlog-install: unexpected argument 'x'\nTry 'zorlog-install --help'.\n"},
      {{"--version", "--help"}, EXIT_USAGE, "",
       "zorlog-install: unknown option '--help'\nTry 'zorlog-install --help'.\n"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    std::ostringstream out, err;
    EXPECT_EQ(answerCommandLine(c.arguments, PROGRAM, out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
}  // namespace zorlog
