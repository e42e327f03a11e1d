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
  std::string message;  // the first line on standard error, without the program's name
};

TEST(VersionAndHelp, HelpAndVersionPrintAndEndAnythingElseIsRefused) {
  const std::string version = versionText("zorlog-install", "1.2.3");
  const Case cases[] = {
      {{}, std::nullopt, "", ""},
      {{"--help"}, 0, "Usage: zorlog-install\n", ""},
      {{"-h"}, 0, "Usage: zorlog-install\n", ""},
      {{"--version"}, 0, version, ""},
      // --help is answered whatever stands with it, as in the command-line tools.
      {{"--help", "x"}, 0, "Usage: zorlog-install\n", ""},
      {{"--verbose"}, EXIT_USAGE, "", "unknown option '--verbose'"},
      {{"-v"}, EXIT_USAGE, "", "unknown option '-v'"},
      {{"prom.vlr"}, EXIT_USAGE, "", "unexpected argument 'prom.vlr'"},
      {{"-"}, EXIT_USAGE, "", "unexpected argument '-'"},
      // An empty argument is an argument too.
      {{""}, EXIT_USAGE, "", "unexpected argument ''"},
      {{"--version", "--help"}, EXIT_USAGE, "", "--version takes no other arguments"},
      {{"--version", "x"}, EXIT_USAGE, "", "--version takes no other arguments"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    std::ostringstream out, err;
    EXPECT_EQ(answerCommandLine(c.arguments, PROGRAM, out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.message.empty() ? ""
                                           : "zorlog-install: " + c.message +
                                                 "\nTry 'zorlog-install --help'.\n");
  }
}

// The GNU form: the name, the package in brackets and the version on the first line (the
// version after its last blank), then the copyright and the licence.
TEST(VersionAndHelp, TheVersionNamesTheProgramThePackageAndTheLicence) {
  const std::string text = versionText("zorlog-plot", "1.11.0");
  EXPECT_EQ(text.substr(0, text.find('\n')), "zorlog-plot (ZorLog) 1.11.0");
  EXPECT_NE(text.find("\nLicense MIT: see /usr/share/doc/zorlog/copyright\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nCopyright (C) 2026 the ZorLog authors\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace zorlog
