// What the terminal programs do with a command line before they touch the terminal.
#include "common/version_and_help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/executable_path.h"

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
  const std::string version = versionText("zorlog-install", "1.2.3", licenceFileOf(executablePath()));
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
  const std::string text = versionText("zorlog-plot", "1.12.0", "/opt/z/share/doc/zorlog/copyright");
  EXPECT_EQ(text.substr(0, text.find('\n')), "zorlog-plot (ZorLog) 1.12.0");
  EXPECT_NE(text.find("\nLicense MIT: see /opt/z/share/doc/zorlog/copyright\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nCopyright (C) 2026 the ZorLog authors\n"), std::string::npos) << text;
}

// The licence is named where it is: beside an installation wherever its prefix, in a build
// directory, or (a program copied elsewhere) where the configured installation puts it.
TEST(VersionAndHelp, TheLicenceIsNamedWhereItLiesFromTheProgramsFolder) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "zorlog-licence-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  fs::create_directories(root / "p/bin");
  fs::create_directories(root / "p/share/doc/zorlog");
  std::ofstream(root / "p/share/doc/zorlog/copyright") << "MIT\n";
  fs::create_directories(root / "build");
  std::ofstream(root / "build/LICENSE") << "MIT\n";
  fs::create_directories(root / "home/ZORLOG");
  EXPECT_EQ(licenceFileOf((root / "p/bin/zorlog-aavso").string()), (root / "p/share/doc/zorlog/copyright").string());
  EXPECT_EQ(licenceFileOf((root / "build/zorlog-aavso").string()), (root / "build/LICENSE").string());
  const std::string configured = licenceFileOf((root / "home/ZORLOG/zorlog").string());
  EXPECT_TRUE(configured.starts_with("/") && configured.ends_with("/share/doc/zorlog/copyright")) << configured;
  EXPECT_EQ(licenceFileOf(""), configured);
  fs::remove_all(root);
}

}  // namespace
}  // namespace zorlog
