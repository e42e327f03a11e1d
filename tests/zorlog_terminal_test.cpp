// The real zorlog binary in a real terminal (tmux, 80 x 25): what a user sees, and that the
// terminal is left as it was on every way out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "tests/support/program_directory.h"
#include "tests/support/tmux_entry.h"
#include "tests/support/tmux_session.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

class ZorlogTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  }
  // zorlog under a shell that reports its exit status and then keeps the pane open, so the
  // screen after the program can be read. `redirection` is put after the program's name;
  // `term` is TERM inside the session (empty: tmux's own).
  std::unique_ptr<TmuxSession> start(const std::string& term = "", const std::string& redirection = "",
                                     const std::string& before = "") {
    TmuxSession::Options options;
    options.command = {"sh", "-c", before + "'" + binaryDir() + "/zorlog' " + redirection + "; echo \"EXITED $?\"; sleep 60"};
    options.workingDirectory = dir.path.string();
    options.terminal = term;
    return std::make_unique<TmuxSession>(options);
  }
  ProgramDirectory dir{"term"};
};

bool rowContains(const TmuxSession& t, int row, const std::string& text) {
  return t.row(row).find(text) != std::string::npos;
}

std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The menu item (1..3) drawn in grey on blue, or 0.
int highlightedItem(const TmuxSession& t) {
  const auto cells = t.styledRows();
  for (int item = 1; item <= 3; ++item) {
    const StyledCell& c = cells[static_cast<size_t>(8 + item - 1)][30];
    if (c.bg == 4) return item;  // blue in the terminal's order
  }
  return 0;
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
  const auto highlightedRow = [&] { return highlightedItem(*t); };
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
  EXPECT_NE(readWholeFile(dir.path / "zorlog.err").find("    62    31 \r\n"), std::string::npos);
}

TEST_F(ZorlogTerminalTest, TooSmallTerminalGetsAMessageAndARedraw) {
  auto t = start();
  ASSERT_TRUE(t->waitForText(" Hlavni menu "));
  t->resize(60, 20);
  EXPECT_TRUE(t->waitForText("Okno terminalu je mensi nez 80 x 25 znaku"));
  EXPECT_FALSE(t->waitForText(" Hlavni menu ", 0));
  // Keys pressed meanwhile would move the bar unseen: they change nothing (the pause lets
  // the program read them while the message is still up).
  t->sendKeys({"Down", "Down"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t->resize(80, 25);
  EXPECT_TRUE(t->waitForText(" Hlavni menu "));
  EXPECT_TRUE(t->waitForText("Z o r L o g   v 1.11"));
  EXPECT_EQ(highlightedItem(*t), 1);
  t->sendKeys({"Down"});
  EXPECT_TRUE(t->waitUntil([&] { return highlightedItem(*t) == 2; }));
  // F10 still ends the program while the message is shown.
  t->resize(60, 20);
  ASSERT_TRUE(t->waitForText("Okno terminalu je mensi nez 80 x 25 znaku"));
  t->sendKeys({"F10"});
  EXPECT_TRUE(t->waitForText("EXITED 0"));
}

TEST_F(ZorlogTerminalTest, TerminalsThatCannotServeAreRefusedAtOnce) {
  struct Case {
    const char* name;
    std::string term;
    std::string redirection;
    std::string message;
  };
  const Case cases[] = {
      {"TERM=dumb", "dumb", "", "Terminal nelze pouzit (TERM=dumb): neumi presunout kurzor ani smazat obrazovku"},
      {"input from /dev/null", "", "</dev/null", "Terminal nelze pouzit: standardni vstup neni terminal"},
      {"input from /dev/null at vt100", "vt100", "</dev/null", "Terminal nelze pouzit: standardni vstup neni terminal"},
      {"output into a file", "", ">output.txt", "Terminal nelze pouzit: standardni vystup neni terminal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir.path / "output.txt");
    const auto started = std::chrono::steady_clock::now();
    // The line before the program shows that it neither cleared nor wrote on the screen.
    auto t = start(c.term, c.redirection + " 2>stderr.txt", "echo before; ");
    ASSERT_TRUE(t->waitForText("EXITED", 1000)) << "still running after a second";
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 1000);
    EXPECT_EQ(trimmedRight(t->row(1)), "before");
    EXPECT_EQ(trimmedRight(t->row(2)), "EXITED 1");
    EXPECT_EQ(trimmedRight(t->row(3)), "");
    EXPECT_EQ(readWholeFile(dir.path / "stderr.txt"), c.message + "\n") << "one line on standard error";
    if (c.redirection.starts_with(">")) {
      EXPECT_EQ(readWholeFile(dir.path / "output.txt"), "") << "nothing written on standard output";
    }
  }
}

TEST_F(ZorlogTerminalTest, MenuWithoutColoursShowsTheSelectedItem) {
  auto t = start("vt100");
  ASSERT_TRUE(t->waitForText(" Hlavni menu "));
  ASSERT_TRUE(t->waitForText("Konec programu"));
  // The item that looks unlike both others (its text's first letter, column 31), or 0.
  const auto selected = [&] {
    const auto cells = t->styledRows();
    const auto look = [&](int item) {
      const StyledCell& c = cells[static_cast<size_t>(8 + item - 1)][30];
      return std::tuple(c.reverse, c.bold, c.blink, c.fg, c.bg);
    };
    for (int item = 1; item <= 3; ++item) {
      const int a = item % 3 + 1, b = (item + 1) % 3 + 1;
      if (look(item) != look(a) && look(item) != look(b) && look(a) == look(b)) return item;
    }
    return 0;
  };
  EXPECT_EQ(selected(), 1);
  t->sendKeys({"Down"});
  EXPECT_TRUE(t->waitUntil([&] { return selected() == 2; })) << selected();
  // The title bar and the box stand out from the shaded ground around them.
  const auto cells = t->styledRows();
  EXPECT_TRUE(cells[0][30].reverse) << "title bar";
  EXPECT_TRUE(cells[6][24].reverse) << "box frame";
  EXPECT_TRUE(cells[11][30].reverse) << "box filling";
  EXPECT_FALSE(cells[2][30].reverse) << "shaded ground";
  t->sendKeys({"F10"});
  EXPECT_TRUE(t->waitForText("EXITED 0"));
}

// The cells of rows `top`..`bottom`, columns `left`..`right` (from 1) that show a glyph of a
// double-line frame, as "row,column".
std::vector<std::string> frameGlyphsIn(const TmuxSession& t, int top, int left, int bottom, int right) {
  static const std::vector<std::string> frame = {"\u2550", "\u2551", "\u2554", "\u2557", "\u255a", "\u255d"};
  const auto cells = t.styledRows();
  std::vector<std::string> found;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      const std::string& glyph = cells[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)].glyph;
      if (std::find(frame.begin(), frame.end(), glyph) != frame.end())
        found.push_back(std::to_string(r) + "," + std::to_string(c));
    }
  }
  return found;
}

// On a terminal without colours a box wiped in blue on blue left its frame behind: the
// "DATA O.K.?" box on rows 16-18 and the help box on rows 19-23. The screen shows what it
// shows in colour: nothing of them.
TEST_F(ZorlogTerminalTest, WipedBoxesLeaveNoFrameWithoutColours) {
  auto t = start("vt220");
  ASSERT_TRUE(t->waitForText(" Hlavni menu "));
  t->sendKeys({"Enter"});
  ASSERT_TRUE(t->waitForText("Tato volba je hlavni casti tohoto"));
  ASSERT_TRUE(typeNightHeader(*t, "kra", "2000 10 15"));
  ASSERT_TRUE(t->waitForText("Jmeno hvezdy:"));
  // The question box stood on rows 16-18, columns 45-73; row 16 is the panel's lower edge.
  EXPECT_TRUE(t->waitUntil([&] { return frameGlyphsIn(*t, 17, 41, 18, 77).empty(); }, 1000))
      << ::testing::PrintToString(frameGlyphsIn(*t, 17, 41, 18, 77)) << "\n" << t->row(17) << "\n" << t->row(18);
  t->sendKeys({"F1"});
  ASSERT_TRUE(t->waitForText("MINI HELP"));
  EXPECT_FALSE(frameGlyphsIn(*t, 19, 2, 23, 79).empty()) << "the help box's frame while it is shown";
  t->sendKeys({"x"});
  ASSERT_TRUE(t->waitUntil([&] { return t->row(22).find("V=Vystup do souboru") != std::string::npos; }));
  EXPECT_TRUE(t->waitUntil([&] { return frameGlyphsIn(*t, 19, 2, 23, 79).empty(); }, 1000))
      << ::testing::PrintToString(frameGlyphsIn(*t, 19, 2, 23, 79));
  t->sendKeys({"F10"});
  EXPECT_TRUE(t->waitForText("EXITED 0"));
}

TEST_F(ZorlogTerminalTest, EditorSavesAMagnitudeThatTheNextStartShows) {
  const std::string field = "A:\u2588";  // the label, then the blue bar of the field
  {
    auto t = start();
    ASSERT_TRUE(t->waitForText(" Hlavni menu "));
    t->sendKeys({"Down", "Enter"});
    ASSERT_TRUE(t->waitForText("Jmeno promenne hvezdy:"));
    t->typeText("R CrB");
    t->sendKeys({"Enter"});
    ASSERT_TRUE(t->waitForText("ZB:")) << "the grid of the star";
    EXPECT_TRUE(rowContains(*t, 6, field + "5.8")) << t->row(6);
    t->sendKeys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
    t->typeText("6.1");
    t->sendKeys({"Enter"});
    t->sendKeys({"Escape"});
    ASSERT_TRUE(t->waitForText("Zrusit editaci (A/N)?:"));
    t->typeText("a");
    ASSERT_TRUE(t->waitForText("Ulozit zmeny (A/N)?:"));
    t->typeText("a");
    ASSERT_TRUE(t->waitForText("Identifikace ciselne nebo s pismeny (C/P):"));
    t->typeText("p");
    ASSERT_TRUE(t->waitForText("Srovnavacky ulozeny. Restartuj program, aby mohly byt pouzity."));
    t->typeText("x");
    ASSERT_TRUE(t->waitForText(" Hlavni menu "));
    t->sendKeys({"F10"});
    ASSERT_TRUE(t->waitForText("EXITED 0"));
  }
  const std::string catalogue = readWholeFile(dir.path / "prom.vlr");
  EXPECT_NE(catalogue.find("\r\nR CrB       A 6.1  !  B 6.4  !  C 7.0  !  D 7.9  !  ZA9.3   ! ZB10.6  !\r\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path / "prom")) << "nothing left beside it";

  // The next start reads the new value.
  auto t = start();
  ASSERT_TRUE(t->waitForText(" Hlavni menu "));
  t->sendKeys({"Down", "Enter"});
  ASSERT_TRUE(t->waitForText("Jmeno promenne hvezdy:"));
  t->typeText("r crb");
  t->sendKeys({"Enter"});
  ASSERT_TRUE(t->waitForText("ZB:"));
  EXPECT_TRUE(rowContains(*t, 6, field + "6.1")) << t->row(6);
  t->sendKeys({"F10"});
  EXPECT_TRUE(t->waitForText("EXITED 0"));
}

}  // namespace
}  // namespace zorlog
