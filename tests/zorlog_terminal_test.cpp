// The real zorlog binary in a real terminal (tmux, 80 x 25): what a user sees, and that the
// terminal is left as it was on every way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/tmux_session.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

std::string binaryDir() {
  const char* dir = std::getenv("ZORLOG_BINARY_DIR");
  return dir ? dir : "";
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A program directory of its own for each test: the demo files and a zorlog.cfg naming it.
struct ProgramDirectory {
  fs::path path;
  ProgramDirectory() {
    path = fs::temp_directory_path() / ("zorlog-term-" + std::to_string(getpid()) + "-" + std::to_string(counter()++));
    fs::remove_all(path);
    fs::create_directories(path);
    for (const auto& f : fs::directory_iterator(fs::path(binaryDir()) / "demo")) {
      if (f.is_regular_file()) fs::copy_file(f.path(), path / f.path().filename());
    }
    writeConfiguration(path.string() + "\r\n\\DATABAZE\r\n");
  }
  ~ProgramDirectory() { fs::remove_all(path); }
  void writeConfiguration(const std::string& bytes) {
    std::ofstream(path / "zorlog.cfg", std::ios::binary | std::ios::trunc) << bytes;
  }
  static int& counter() {
    static int n = 0;
    return n;
  }
};

class ZorlogTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  }
  // zorlog under a shell that reports its exit status and then keeps the pane open, so the
  // screen after the program can be read.
  std::unique_ptr<TmuxSession> start() {
    TmuxSession::Options options;
    options.command = {"sh", "-c", "'" + binaryDir() + "/zorlog'; echo \"EXITED $?\"; sleep 60"};
    options.workingDirectory = dir.path.string();
    return std::make_unique<TmuxSession>(options);
  }
  ProgramDirectory dir;
};

bool rowContains(const TmuxSession& t, int row, const std::string& text) {
  return t.row(row).find(text) != std::string::npos;
}

TEST_F(ZorlogTerminalTest, MenuWithRunningClockAndItsWaysOut) {
  auto t = start();
  ASSERT_TRUE(t->waitForText("Z o r L o g   v 1.11"));
  ASSERT_TRUE(t->waitForText(" Hlavni menu "));
  EXPECT_TRUE(rowContains(*t, 9, "Nova pozorovani"));
  EXPECT_TRUE(rowContains(*t, 10, "Nove srovnavacky"));
  EXPECT_TRUE(rowContains(*t, 11, "Konec programu"));
  EXPECT_TRUE(rowContains(*t, 3, "\u2592\u2592\u2592")) << "the shaded background";
  EXPECT_TRUE(rowContains(*t, 7, "\u2554")) << "the frame's corner";
  EXPECT_EQ(t->format("#{cursor_flag}"), "0") << "the terminal's cursor is hidden";
  // the clock ticks
  const std::string before = t->row(1);
  EXPECT_TRUE(t->waitUntil([&] { return t->row(1) != before; }, 3000)) << before;

  // the bar moves and wraps: the highlighted item is drawn grey on blue
  const auto highlightedRow = [&] {
    const auto cells = t->styledRows();
    for (int item = 1; item <= 3; ++item) {
      const StyledCell& c = cells[static_cast<size_t>(8 + item - 1)][30];
      if (c.bg == 4) return item;  // blue in the terminal's order
    }
    return 0;
  };
  EXPECT_EQ(highlightedRow(), 1);
  t->sendKeys({"Up"});
  EXPECT_TRUE(t->waitUntil([&] { return highlightedRow() == 3; }));
  t->sendKeys({"Down"});
  EXPECT_TRUE(t->waitUntil([&] { return highlightedRow() == 1; }));

  // the waiting menu sleeps
  const pid_t pid = t->programPid();
  const double cpuBefore = processCpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double used = processCpuSeconds(pid) - cpuBefore;
  EXPECT_LT(used / 2.0, 0.01) << "share of a core while the menu waits";

  t->sendKeys({"Up", "Enter"});
  ASSERT_TRUE(t->waitForText("EXITED 0"));
  EXPECT_EQ(t->format("#{alternate_on}"), "0") << "the normal screen is back";
  EXPECT_FALSE(t->waitForText("Hlavni menu", 200));
}

TEST_F(ZorlogTerminalTest, F10EndsAtOnce) {
  auto t = start();
  ASSERT_TRUE(t->waitForText(" Hlavni menu "));
  t->sendKeys({"F10"});
  ASSERT_TRUE(t->waitForText("EXITED 0"));
  EXPECT_EQ(t->format("#{alternate_on}"), "0");
}

TEST_F(ZorlogTerminalTest, MissingConfigurationAlert) {
  fs::remove(dir.path / "zorlog.cfg");
  auto t = start();
  ASSERT_TRUE(t->waitForText("ZORLOG.CFG!!! Zmackni klavesu..."));
  EXPECT_TRUE(t->waitForText("V korenovem adresari nebyl nalezen soubor"));
  t->sendKeys({"x"});
  ASSERT_TRUE(t->waitForText("EXITED 1"));
}

TEST_F(ZorlogTerminalTest, TerminationSignalsRestoreTheTerminal) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    auto t = start();
    ASSERT_TRUE(t->waitForText(" Hlavni menu "));
    t->signalProgram(signal);
    ASSERT_TRUE(t->waitForText("EXITED " + std::to_string(128 + signal))) << signal;
    EXPECT_EQ(t->format("#{alternate_on}"), "0");
    EXPECT_EQ(t->format("#{cursor_flag}"), "1") << "the cursor is shown again";
  }
}

TEST_F(ZorlogTerminalTest, FatalErrorReportStaysReadableAfterTheEnd) {
  dir.writeConfiguration("");
  auto t = start();
  ASSERT_TRUE(t->waitForText("EXITED 2"));
  EXPECT_EQ(t->format("#{alternate_on}"), "0");
  EXPECT_TRUE(t->waitForText("N O U Z O V Y  R E Z I M", 200));
  EXPECT_TRUE(t->waitForText("V programu nastala fatalni chyba cislo 62 na radku 31", 200));
  EXPECT_TRUE(t->waitForText("Informace o chybe najdete v souboru zorlog.err", 200));
  EXPECT_NE(readFile(dir.path / "zorlog.err").find("    62    31 \r\n"), std::string::npos);
}

TEST_F(ZorlogTerminalTest, TooSmallTerminalGetsAMessageAndARedraw) {
  auto t = start();
  ASSERT_TRUE(t->waitForText(" Hlavni menu "));
  t->resize(60, 20);
  EXPECT_FALSE(t->waitForText(" Hlavni menu ", 1000));
  t->resize(80, 25);
  EXPECT_TRUE(t->waitForText(" Hlavni menu "));
  EXPECT_TRUE(t->waitForText("Z o r L o g   v 1.11"));
}

}  // namespace
}  // namespace zorlog
