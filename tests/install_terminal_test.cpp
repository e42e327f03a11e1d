// The real install binary in a real terminal (tmux, 80 x 25): a new observer's first run,
// from the distribution diskette into the home folder, and then the installed zorlog.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/program_directory.h"
#include "tests/support/tmux_session.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

// A home folder of its own, removed afterwards.
struct HomeFolder {
  fs::path path;
  HomeFolder() {
    std::string pattern = (fs::temp_directory_path() / "zorlog-home-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~HomeFolder() { fs::remove_all(path); }
};

bool isExecutable(const fs::path& p) {
  struct stat info {};
  return stat(p.c_str(), &info) == 0 && (info.st_mode & S_IXUSR);
}

TEST(InstallTerminal, TheDefaultsInstallAProgramThatStarts) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  const fs::path diskette = fs::path(binaryDir()) / "diskette";
  HomeFolder home;

  {
    TmuxSession::Options options;
    options.command = {"sh", "-c", "cd '" + diskette.string() + "' && ../install; echo \"EXITED $?\"; sleep 60"};
    options.environment = {"HOME=" + home.path.string()};
    TmuxSession t(options);
    ASSERT_TRUE(t.waitForText("Instalace programu ZORLOG, verze 0.5.0."));
    ASSERT_TRUE(t.waitForText("Zdrojovy adresar:"));
    EXPECT_NE(t.row(7).find("A:\\ZORLOG_"), std::string::npos) << t.row(7);
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitUntil([&] { return t.row(9).find("C:\\ZORLOG_") != std::string::npos; })) << t.row(9);
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitUntil([&] { return t.row(11).find("\\DATABAZE_") != std::string::npos; })) << t.row(11);
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitForText("Data v poradku (A/N)? A_"));
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitForText("Kontroluji spravnost zdrojove cesty."));
    ASSERT_TRUE(t.waitForText("Kopirovani dokonceno. Pocet chyb: 0", 15000));
    EXPECT_NE(t.row(18).find("Pocet souboru: 3   Zmackni klavesu..."), std::string::npos) << t.row(18);
    t.sendKeys({"x"});
    ASSERT_TRUE(t.waitForText("Instalace programu ZORLOG byla uspesne dokoncena.", 10000));
    EXPECT_NE(t.row(18).find("Prijemne pouzivani preje autor programu."), std::string::npos);
    t.sendKeys({"y"});
    ASSERT_TRUE(t.waitForText("EXITED 0"));
    EXPECT_EQ(t.format("#{alternate_on}"), "0") << "the terminal is back";
  }

  // Nothing in the home folder but the program directory; the files as shipped.
  const fs::path target = home.path / "ZORLOG";
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(home.path)) {
    names.insert(fs::relative(entry.path(), home.path).string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"ZORLOG", "ZORLOG/DATABAZE", "ZORLOG/zorlog", "ZORLOG/prom.vlr",
                                          "ZORLOG/zorlog.hlp", "ZORLOG/zorlog.cfg", "ZORLOG/!start.bat",
                                          "ZORLOG/start"}));
  for (const char* name : {"zorlog", "prom.vlr", "zorlog.hlp"}) {
    EXPECT_EQ(readWholeFile(target / name), readWholeFile(diskette / "ZORLOG" / name)) << name;
  }
  EXPECT_EQ(readWholeFile(target / "zorlog.cfg"), "C:\\ZORLOG\r\n\\DATABAZE\r\n");
  EXPECT_EQ(readWholeFile(target / "!start.bat"), "C:\r\ncd \\\r\ncd ZORLOG\r\nzorlog\r\n");
  EXPECT_TRUE(isExecutable(target / "zorlog"));
  EXPECT_TRUE(isExecutable(target / "start"));

  // The installed program, started in its directory, reaches its menu: only once it has
  // read zorlog.cfg and loaded the catalogue prom.vlr (either missing ends it at once).
  TmuxSession::Options options;
  options.command = {"sh", "-c", "./start; echo \"EXITED $?\"; sleep 60"};
  options.workingDirectory = target.string();
  options.environment = {"HOME=" + home.path.string()};
  TmuxSession t(options);
  ASSERT_TRUE(t.waitForText(" Hlavni menu ")) << t.row(11);
  t.sendKeys({"Up", "Enter"});
  ASSERT_TRUE(t.waitForText("EXITED 0"));
}

}  // namespace
}  // namespace zorlog
