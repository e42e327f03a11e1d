// `cmake --install` of this build into a prefix of its own below a DESTDIR, as a packager
// runs it: what lands where (and that nothing lands anywhere else), every installed program
// answering --help and --version, and a user's first steps with the installation: the
// installed installer, started from any folder, sets up ~/ZORLOG from the installed diskette,
// and zorlog starts there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_directory.h"
#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

extern char** environ;

namespace zorlog {
namespace {

namespace fs = std::filesystem;

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<std::string> readLines(const fs::path& p) {
  std::vector<std::string> lines;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

bool isExecutable(const fs::path& p) {
  struct stat info {};
  return stat(p.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

// Every file and link below `root` (not the directories), relative to it (a link by its own
// name, not by what it points to).
std::set<std::string> filesBelow(const fs::path& root) {
  std::set<std::string> names;
  if (!fs::exists(root)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_symlink() || !entry.is_directory()) names.insert(entry.path().lexically_relative(root).string());
  }
  return names;
}

std::string screenText(const TmuxSession& t) {
  std::string text;
  for (const std::string& row : t.rows()) text += row + "\n";
  return text;
}

// A root folder of its own, removed afterwards: the prefix P is root/opt/zorlog, which is
// never created on the host; DESTDIR is root/stage, so the installation lands in
// root/stage/root/opt/zorlog; HOME is root/home, empty.
class InstalledTree : public ::testing::Test {
 protected:
  void SetUp() override {
    if (environmentValue("ZORLOG_BINARY_DIR").empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
    binary_ = environmentValue("ZORLOG_BINARY_DIR");
    source_ = environmentValue("ZORLOG_SOURCE_DIR");
    std::string pattern = (fs::temp_directory_path() / "zorlog-installed-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    prefix_ = root_ / "opt" / "zorlog";
    stage_ = root_ / "stage";
    home_ = root_ / "home";
    fs::create_directories(home_);
    installed_ = stage_ / prefix_.relative_path();
    programs_ = readLines(binary_ / "installed_programs.txt");
  }
  void TearDown() override {
    if (!root_.empty()) fs::remove_all(root_);
  }

  Finished install() {
    return run({ZORLOG_CMAKE_COMMAND, "--install", binary_.string(), "--prefix", prefix_.string()}, root_,
               {"DESTDIR=" + stage_.string(), "HOME=" + home_.string()});
  }

  fs::path binary_, source_, root_, prefix_, stage_, home_, installed_;
  std::vector<std::string> programs_;
};

TEST_F(InstalledTree, EverythingLandsUnderThePrefixWhereItBelongsAndNowhereElse) {
  // Every program of the list is checked below; these four are always among them.
  for (const char* program : {"zorlog", "zorlog-install", "zorlog-aavso", "zorlog-plot"})
    ASSERT_NE(std::find(programs_.begin(), programs_.end(), program), programs_.end()) << program;
  const Finished f = install();
  ASSERT_EQ(f.status, 0) << f.out << f.errors;

  std::set<std::string> expected = {"share/doc/zorlog/README.md", "share/doc/zorlog/MANUAL.md",
                                    "share/doc/zorlog/copyright", "share/doc/zorlog/pictures/serve-star.png",
                                    "share/zorlog/diskette/ZORLOG/install.dat",
                                    "share/zorlog/diskette/ZORLOG/zorlog",
                                    std::string(ZORLOG_MODULES_DESTINATION) + "/zorlog-archive-postgresql.so"};
  for (const std::string& program : programs_) {
    expected.insert("bin/" + program);
    expected.insert("share/man/man1/" + program + ".1");
  }
  std::set<std::string> shipped;
  for (const auto& entry : fs::directory_iterator(source_ / "distribution")) {
    shipped.insert(entry.path().filename().string());
    expected.insert("share/zorlog/diskette/ZORLOG/" + entry.path().filename().string());
  }
  EXPECT_EQ(shipped, (std::set<std::string>{"prom.vlr", "zorlog.hlp"}));
  // The demo's observation files, the examples of the man pages.
  std::set<std::string> examples;
  for (const auto& entry : fs::directory_iterator(source_ / "demo")) {
    examples.insert(entry.path().filename().string());
    expected.insert("share/doc/zorlog/examples/" + entry.path().filename().string());
  }
  EXPECT_EQ(examples, (std::set<std::string>{"odABC.dat", "odXYZ.dat", "zaloha.vlr", "zachrana.vlr", "sscyg-chart.json"}));
  EXPECT_EQ(filesBelow(installed_), expected) << f.out;
  // Nothing beside the prefix below DESTDIR, nothing on the host's own prefix, nothing in
  // the home folder.
  std::set<std::string> underStage;
  for (const std::string& name : filesBelow(stage_)) underStage.insert((stage_ / name).string());
  std::set<std::string> underPrefix;
  for (const std::string& name : expected) underPrefix.insert((installed_ / name).string());
  EXPECT_EQ(underStage, underPrefix);
  EXPECT_FALSE(fs::exists(prefix_)) << "written past DESTDIR";
  EXPECT_TRUE(fs::is_empty(home_));

  for (const std::string& program : programs_) {
    SCOPED_TRACE(program);
    EXPECT_TRUE(isExecutable(installed_ / "bin" / program));
    EXPECT_EQ(readWholeFile(installed_ / "share/man/man1" / (program + ".1")), readWholeFile(source_ / "man" / (program + ".1")));
  }
  EXPECT_EQ(readWholeFile(installed_ / "bin/zorlog-install"), readWholeFile(binary_ / "install"));
  EXPECT_EQ(readWholeFile(installed_ / "share/doc/zorlog/README.md"), readWholeFile(source_ / "README.md"));
  for (const std::string& name : examples)
    EXPECT_EQ(readWholeFile(installed_ / "share/doc/zorlog/examples" / name), readWholeFile(source_ / "demo" / name)) << name;
  // The licence, where --version points to.
  EXPECT_EQ(readWholeFile(installed_ / "share/doc/zorlog/copyright"), readWholeFile(source_ / "LICENSE"));
  const fs::path diskette = installed_ / "share/zorlog/diskette/ZORLOG";
  EXPECT_EQ(readWholeFile(diskette / "install.dat"), "\\zorlog\r\n\\prom.vlr\r\n\\zorlog.hlp\r\n");
  for (const std::string& name : shipped) EXPECT_EQ(readWholeFile(diskette / name), readWholeFile(source_ / "distribution" / name)) << name;
  // The diskette's program is the installed zorlog, through a relative link: the tree can
  // be moved (DESTDIR, a package) and the link still holds.
  ASSERT_TRUE(fs::is_symlink(diskette / "zorlog"));
  EXPECT_TRUE(fs::read_symlink(diskette / "zorlog").is_relative()) << fs::read_symlink(diskette / "zorlog");
  EXPECT_TRUE(fs::equivalent(diskette / "zorlog", installed_ / "bin/zorlog"));
}

TEST_F(InstalledTree, EveryInstalledProgramAnswersHelpAndVersionWithoutATerminal) {
  const Finished installed = install();
  ASSERT_EQ(installed.status, 0) << installed.out << installed.errors;
  ASSERT_FALSE(programs_.empty());
  for (const std::string& program : programs_) {
    SCOPED_TRACE(program);
    const std::string path = (installed_ / "bin" / program).string();
    Finished f = run({path, "--version"}, root_);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.out.substr(0, f.out.find('\n') + 1), program + " (ZorLog) " ZORLOG_VERSION "\n");
    // The licence of this installation, where it was put.
    EXPECT_NE(f.out.find("\nLicense MIT: see " + (installed_ / "share/doc/zorlog/copyright").string() + "\n"),
              std::string::npos)
        << f.out;
    EXPECT_EQ(f.errors, "");
    f = run({path, "--help"}, root_);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.out.rfind("Usage: " + program + " ", 0), 0u) << f.out;
    EXPECT_NE(f.out.find("--version"), std::string::npos);
    EXPECT_EQ(f.errors, "");
    // A wrong option is refused on standard error, without touching a terminal.
    f = run({path, "--no-such-option"}, root_);
    EXPECT_NE(f.status, 0);
    EXPECT_EQ(f.out, "");
    EXPECT_NE(f.errors.find("--no-such-option"), std::string::npos) << f.errors;
  }
  // The terminal programs without arguments want a terminal, and say so.
  for (const char* program : {"zorlog", "zorlog-install"}) {
    SCOPED_TRACE(program);
    const Finished f = run({(installed_ / "bin" / program).string()}, root_, {"TERM=xterm"});
    EXPECT_EQ(f.status, 1);
    EXPECT_NE(f.errors, "");
  }
}

// The archive's PostgreSQL back end is a module of its own (a package of its own on Debian):
// without it the SQLite archive works, and a server's URL names what is missing.
TEST_F(InstalledTree, WithoutItsPostgresqlModuleTheArchiveWorksOnSqliteAndNamesTheMissingBackEnd) {
  const Finished installed = install();
  ASSERT_EQ(installed.status, 0) << installed.out << installed.errors;
  fs::remove(installed_ / ZORLOG_MODULES_DESTINATION / "zorlog-archive-postgresql.so");
  const std::string program = (installed_ / "bin/zorlog-archive").string();
  Finished f = run({program, "import", (source_ / "demo/odABC.dat").string()}, home_);
  EXPECT_EQ(f.status, 0) << f.errors;
  f = run({program, "stars"}, home_);
  EXPECT_EQ(f.status, 0) << f.errors;
  EXPECT_NE(f.out.find("SS Cyg"), std::string::npos) << f.out;
  f = run({program, "--database", "postgresql://group@127.0.0.1:1/zorlog", "stars"}, home_);
  EXPECT_EQ(f.status, 2);
  EXPECT_EQ(f.errors, "zorlog-archive: postgresql://group@127.0.0.1:1/zorlog: no PostgreSQL back end: "
                      "zorlog-archive-postgresql.so is not installed beside the program (install the package "
                      "zorlog-archive-postgresql)\n");
}

TEST_F(InstalledTree, TheInstalledInstallerSetsUpAProgramDirectoryFromAnyFolder) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  const Finished installed = install();
  ASSERT_EQ(installed.status, 0) << installed.out << installed.errors;
  const std::set<std::string> tree = filesBelow(installed_);
  const fs::path anywhere = root_ / "anywhere";  // no diskette here
  fs::create_directories(anywhere);
  // The installed programs first on the PATH (tmux keeps PATH to itself: set in the shell).
  const std::string onPath = "PATH='" + (installed_ / "bin").string() + "':\"$PATH\"; export PATH; ";

  {
    TmuxSession::Options options;
    options.command = {"sh", "-c", onPath + "zorlog-install; echo \"EXITED $?\"; sleep 60"};
    options.workingDirectory = anywhere.string();
    options.environment = {"HOME=" + home_.string()};
    TmuxSession t(options);
    ASSERT_TRUE(t.waitForText("Zdrojovy adresar:")) << screenText(t);
    EXPECT_NE(t.row(7).find("A:\\ZORLOG_"), std::string::npos) << t.row(7);
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitUntil([&] { return t.row(9).find("C:\\ZORLOG_") != std::string::npos; })) << t.row(9);
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitUntil([&] { return t.row(11).find("\\DATABAZE_") != std::string::npos; })) << t.row(11);
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitForText("Data v poradku (A/N)? A_"));
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitForText("Kopirovani dokonceno. Pocet chyb: 0", 15000)) << t.row(17) << "\n" << t.row(18);
    EXPECT_NE(t.row(18).find("Pocet souboru: 3   Zmackni klavesu..."), std::string::npos) << t.row(18);
    t.sendKeys({"x"});
    ASSERT_TRUE(t.waitForText("Instalace programu ZORLOG byla uspesne dokoncena.", 10000));
    t.sendKeys({"y"});
    ASSERT_TRUE(t.waitForText("EXITED 0"));
  }

  // The program directory holds a copy of the installed program, not the link.
  const fs::path target = home_ / "ZORLOG";
  EXPECT_EQ(filesBelow(home_), (std::set<std::string>{"ZORLOG/zorlog", "ZORLOG/prom.vlr", "ZORLOG/zorlog.hlp",
                                                     "ZORLOG/zorlog.cfg", "ZORLOG/!start.bat", "ZORLOG/start"}));
  EXPECT_TRUE(fs::is_directory(target / "DATABAZE"));
  EXPECT_FALSE(fs::is_symlink(target / "zorlog"));
  EXPECT_TRUE(isExecutable(target / "zorlog"));
  EXPECT_EQ(readWholeFile(target / "zorlog"), readWholeFile(installed_ / "bin/zorlog"));
  EXPECT_EQ(readWholeFile(target / "prom.vlr"), readWholeFile(source_ / "distribution/prom.vlr"));
  EXPECT_EQ(readWholeFile(target / "zorlog.cfg"), "C:\\ZORLOG\r\n\\DATABAZE\r\n");
  EXPECT_TRUE(fs::is_empty(anywhere));
  EXPECT_EQ(filesBelow(installed_), tree) << "the installed tree is left as it was";

  // Started either way the man page names, zorlog reaches its menu: only once it has read
  // zorlog.cfg and loaded prom.vlr (either missing ends it at once).
  for (const char* start : {"~/ZORLOG/start", "cd ~/ZORLOG && zorlog"}) {
    SCOPED_TRACE(start);
    TmuxSession::Options options;
    options.command = {"sh", "-c", onPath + start + "; echo \"EXITED $?\"; sleep 60"};
    options.workingDirectory = anywhere.string();
    options.environment = {"HOME=" + home_.string()};
    TmuxSession t(options);
    ASSERT_TRUE(t.waitForText(" Hlavni menu ")) << t.row(11);
    t.sendKeys({"Up", "Enter"});
    ASSERT_TRUE(t.waitForText("EXITED 0"));
  }
}

}  // namespace
}  // namespace zorlog
