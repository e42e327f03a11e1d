// The terminal console in a real terminal: the console_probe program run in tmux.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/tmux_session.h"

namespace zorlog {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

const std::string TOO_SMALL = "Okno terminalu je mensi nez 80 x 25 znaku";

// The terminal descriptions the console is tried on: tmux's own (256 colours) and a
// plain 8-colour one, where bright colours need bold.
struct TerminalKind {
  const char* name;
  std::string term;  // empty: tmux's default
  bool sixteenColours;
};
const TerminalKind TERMINALS[] = {{"tmux default", "", true}, {"screen", "screen", false}};
// The keys are tried on these and on vt100, whose description knows none of the
// sequences tmux sends for F5..F12, Home or End, and gives the keypad's to function keys.
const char* const KEY_TERMINALS[] = {"", "screen", "vt100"};

std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    // The probe is built into the tests folder of the build, where the tests run.
    const char* dir = std::getenv("ZORLOG_BINARY_DIR");
    probe_ = dir != nullptr ? std::string(dir) + "/tests/console_probe" : std::string("./console_probe");
    ASSERT_EQ(access(probe_.c_str(), X_OK), 0) << probe_ << " is missing";
  }

  // Starts the probe and waits until its screen is up.
  std::unique_ptr<TmuxSession> startProbe(const std::string& term = "", std::vector<std::string> environment = {},
                                          std::vector<std::string> command = {}) {
    TmuxSession::Options options;
    options.command = command.empty() ? std::vector<std::string>{probe_} : command;
    options.terminal = term;
    options.environment = std::move(environment);
    auto session = std::make_unique<TmuxSession>(options);
    EXPECT_TRUE(session->waitForText("glyphs:")) << "the probe did not start";
    return session;
  }

  // Presses `key` and returns the code the probe shows for it, as key number `n`.
  static std::string codeOf(TmuxSession& s, const std::string& key, int n) {
    s.sendKeys({key});
    return codeShown(s, n);
  }

  static std::string codeShown(TmuxSession& s, int n) {
    const std::string prefix = "key " + std::to_string(n) + ": ";
    std::string row;
    const bool shown = s.waitUntil([&] {
      row = s.row(2);
      return row.rfind(prefix, 0) == 0;
    });
    return shown ? trimmedRight(row.substr(prefix.size())) : "no key " + std::to_string(n) + " (" + row + ")";
  }

  std::string probe_;
};

TEST_F(TerminalConsoleTest, EveryCodeIsShownAsItsUnicodeGlyph) {
  // LC_ALL=C: the console chooses UTF-8 itself when the locale has another character set.
  const std::vector<std::vector<std::string>> environments = {{}, {"LC_ALL=C", "LANG=C"}};
  for (const auto& environment : environments) {
    SCOPED_TRACE(environment.empty() ? "locale of the test" : "LC_ALL=C");
    auto s = startProbe("", environment);
    EXPECT_EQ(trimmedRight(s->row(1)), "glyphs: ↑↓←▒║╗╝─╚╔═█▄■");
    const auto cells = s->styledRows();
    ASSERT_EQ(cells.size(), 25u);
    for (int code = 0; code < 256; ++code) {
      const auto& row = cells[8 + code / 32];
      ASSERT_EQ(row.size(), 80u);
      EXPECT_EQ(row[code % 32].glyph, cp437Utf8(static_cast<std::uint8_t>(code))) << "code " << code;
    }
    // The bottom-right cell is drawn as well.
    EXPECT_EQ(cells[24][79].glyph, "█");
    EXPECT_EQ(s->format("#{cursor_flag} #{alternate_on}"), "0 1") << "cursor hidden, full-screen mode";
  }
}

TEST_F(TerminalConsoleTest, ColoursInPcOrderBrightAsColourOrBold) {
  // The PC's colour n is the terminal's colour ANSI[n & 7] (red and blue change places).
  const int ANSI[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (const TerminalKind& kind : TERMINALS) {
    SCOPED_TRACE(kind.name);
    auto s = startProbe(kind.term);
    const auto cells = s->styledRows();
    ASSERT_GE(cells.size(), 7u);
    for (int fg = 0; fg < 16; ++fg) {
      const StyledCell& c = cells[4][fg];
      const bool bright = fg >= 8;
      EXPECT_EQ(c.fg, ANSI[fg & 7] + (bright && kind.sixteenColours ? 8 : 0)) << "foreground " << fg;
      EXPECT_EQ(c.bold, bright && !kind.sixteenColours) << "foreground " << fg;
      EXPECT_EQ(c.bg, 0) << "foreground " << fg;
    }
    for (int bg = 0; bg < 8; ++bg) {
      EXPECT_EQ(cells[5][bg].bg, ANSI[bg]) << "background " << bg;
    }
    // Blinking yellow (14 + 16) on blue, then light grey on blue.
    const StyledCell& blinking = cells[6][0];
    EXPECT_TRUE(blinking.blink);
    EXPECT_EQ(blinking.bg, 4);
    EXPECT_EQ(blinking.fg, kind.sixteenColours ? 11 : 3);
    const StyledCell& work = cells[6][6];
    EXPECT_FALSE(work.blink);
    EXPECT_FALSE(work.bold);
    EXPECT_EQ(work.fg, 7);
    EXPECT_EQ(work.bg, 4);
  }
}

TEST_F(TerminalConsoleTest, KeysArriveAsTheirPcCodes) {
  struct Case {
    const char* key;
    const char* code;
  };
  const Case cases[] = {
      {"F1", "0,59"},    {"Up", "0,72"},    {"Down", "0,80"},    {"Left", "0,75"},  {"Right", "0,77"},
      {"Home", "0,71"},  {"End", "0,79"},   {"PPage", "0,73"},   {"NPage", "0,81"}, {"DC", "0,83"},
      {"BSpace", "8"},   {"C-h", "8"},      {"Tab", "9"},        {"Enter", "13"},   {"C-j", "13"},
      {"Escape", "27"},  {"M-+", "0,78"},   {"M-KP+", "0,78"},   {"KP+", "43"},     {"KP5", "53"},
      {"a", "97"},       {"Z", "90"},       {",", "44"},         {"F2", "0,60"},
      {"F5", "0,63"},    {"F9", "0,67"},    {"F11", "0,133"},    {"F12", "0,134"},  {"IC", "0,82"},
      {"BTab", "0,15"},  {"KP8", "56"},     {"KP0", "48"},       {"KP9", "57"},     {"KPEnter", "13"},
  };
  for (const char* term : KEY_TERMINALS) {
    SCOPED_TRACE(*term ? term : "tmux default");
    auto s = startProbe(term);
    int n = 0;
    for (const Case& c : cases) EXPECT_EQ(codeOf(*s, c.key, ++n), c.code) << c.key;
    // A typed letter of the code page comes as its code.
    s->typeText("é");
    EXPECT_EQ(codeShown(*s, ++n), "130");
    // A key without a code (a letter the code page lacks) is passed over.
    s->typeText("čb");
    EXPECT_EQ(codeShown(*s, ++n), "98");
    // Esc and a letter sent together, as quick typing does: both arrive, in this order.
    s->sendKeys({"Escape", "k"});
    n += 2;
    EXPECT_EQ(codeShown(*s, n), "107");
    EXPECT_TRUE(trimmedRight(s->row(4)).ends_with(" 98 27 107")) << s->row(4);
  }
}

// Keys that reached the terminal before the drop (the rest of a paste) are gone; a key
// pressed after it arrives.
TEST_F(TerminalConsoleTest, KeysTypedAheadAreDroppedAndLaterOnesKept) {
  auto s = startProbe();
  s->typeText("d123");
  ASSERT_TRUE(s->waitForText("discarded after key 1"));
  EXPECT_EQ(codeOf(*s, "z", 2), "122") << "1, 2 and 3 were dropped";
  EXPECT_EQ(trimmedRight(s->row(4)), "log: 100 122");
}

TEST_F(TerminalConsoleTest, EscArrivesAtOnce) {
  auto s = startProbe();
  for (int n = 1; n <= 3; ++n) {
    const auto sent = steady_clock::now();
    EXPECT_EQ(codeOf(*s, "Escape", n), "27");
    const auto took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - sent);
    // The usual wait for the rest of a sequence is a whole second.
    EXPECT_LT(took.count(), 400) << "Esc took " << took.count() << " ms";
  }
}

TEST_F(TerminalConsoleTest, SmallTerminalShowsTheMessageAndResizeRedraws) {
  auto s = startProbe();
  for (const auto& [columns, rows] : std::vector<std::pair<int, int>>{{70, 20}, {79, 25}, {80, 24}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    s->resize(columns, rows);
    EXPECT_TRUE(s->waitForText(TOO_SMALL));
    EXPECT_TRUE(s->waitForText("(nyni " + std::to_string(columns) + " x " + std::to_string(rows) + ")"));
    EXPECT_FALSE(s->waitForText("glyphs:", 0));
  }
  // In a narrow terminal the message is broken into lines at blanks.
  s->resize(20, 6);
  EXPECT_TRUE(s->waitForText("zvetsete jej"));
  EXPECT_EQ(trimmedRight(s->row(1)), "Okno terminalu je");
  EXPECT_EQ(trimmedRight(s->row(5)), "prosim.");
  // A key pressed while the terminal is too small would act on a screen nobody sees: it is
  // dropped (the pause lets the probe read it while the message is still up).
  s->sendKeys({"Up"});
  std::this_thread::sleep_for(milliseconds(300));
  s->resize(80, 25);
  EXPECT_TRUE(s->waitForText("glyphs:"));
  EXPECT_FALSE(s->waitForText(TOO_SMALL, 0));
  EXPECT_EQ(trimmedRight(s->row(2)), "key 0: none");
  EXPECT_EQ(codeOf(*s, "Down", 1), "0,80");
  const auto cells = s->styledRows();
  ASSERT_EQ(cells.size(), 25u);
  EXPECT_EQ(cells[15][30].glyph, "■");
  EXPECT_EQ(cells[24][79].glyph, "█");
  EXPECT_EQ(cells[6][0].bg, 4);
  // A larger terminal shows the screen in its top-left corner.
  s->resize(100, 30);
  EXPECT_TRUE(s->waitUntil([&] { return s->format("#{window_width}") == "100"; }));
  EXPECT_TRUE(s->waitForText("glyphs:"));
  EXPECT_EQ(codeOf(*s, "Up", 2), "0,72");
  EXPECT_FALSE(s->waitForText(TOO_SMALL, 0));
}

TEST_F(TerminalConsoleTest, F10StillEndsWhileTheTerminalIsTooSmall) {
  auto s = startProbe("", {}, {"sh", "-c", "\"$0\"; echo \"status $?\"; sleep 60", probe_});
  s->resize(60, 20);
  ASSERT_TRUE(s->waitForText(TOO_SMALL));
  s->sendKeys({"Down", "F10"});
  EXPECT_TRUE(s->waitForText("probe ended (F10), last key 0,68"));
  EXPECT_TRUE(s->waitForText("status 0"));
}

TEST_F(TerminalConsoleTest, WithoutColoursBackgroundsReverseAndBrightIsBold) {
  auto s = startProbe("vt100");
  const auto cells = s->styledRows();
  ASSERT_GE(cells.size(), 16u);
  for (const auto& row : cells) {
    for (const StyledCell& c : row) ASSERT_TRUE(c.fg == -1 && c.bg == -1) << "a colour sent to vt100";
  }
  // Row 5: the 16 foregrounds on black; bright ones are bold.
  for (int fg = 0; fg < 16; ++fg) {
    EXPECT_EQ(cells[4][fg].bold, fg >= 8) << "foreground " << fg;
    EXPECT_FALSE(cells[4][fg].reverse) << "foreground " << fg;
  }
  // Row 6: white on the 8 backgrounds; black and blue, the grounds of the screens, stay
  // plain, every other one is reversed.
  for (int bg = 0; bg < 8; ++bg) {
    EXPECT_EQ(cells[5][bg].reverse, bg != 0 && bg != 1) << "background " << bg;
    EXPECT_TRUE(cells[5][bg].bold) << "background " << bg;
  }
  // Row 7: blinking yellow on blue, then grey on blue, which is the plain look.
  EXPECT_TRUE(cells[6][0].blink && cells[6][0].bold && !cells[6][0].reverse);
  const StyledCell& work = cells[6][6];
  EXPECT_EQ(work.glyph, "w");
  EXPECT_FALSE(work.reverse || work.bold || work.blink);
  // The full block (code 219, grey on black) is shown as the blank of its colour, grey.
  const StyledCell& block = cells[8 + 219 / 32][219 % 32];
  EXPECT_EQ(block.glyph, " ");
  EXPECT_TRUE(block.reverse);
}

TEST_F(TerminalConsoleTest, BellRingsTheTerminalBell) {
  auto s = startProbe();
  EXPECT_EQ(s->format("#{window_bell_flag}"), "0");
  EXPECT_EQ(codeOf(*s, "b", 1), "98");
  EXPECT_TRUE(s->waitUntil([&] { return s->format("#{window_bell_flag}") == "1"; }));
}

TEST_F(TerminalConsoleTest, TerminalIsRestoredOnEveryWayOut) {
  struct Way {
    const char* name;
    std::string key;  // or a signal
    int signal;
    const char* ending;
    int status;
    std::string term = "";
  };
  const Way ways[] = {
      {"normal end", "q", 0, "probe ended (normal end), last key 113", 0},
      {"F10", "F10", 0, "probe ended (F10), last key 0,68", 0},
      {"F10 at vt100", "F10", 0, "probe ended (F10), last key 0,68", 0, "vt100"},
      {"fatal error", "x", 0, "probe ended (error: failure on purpose), last key 120", 2},
      {"SIGINT", "", SIGINT, "probe ended (signal 2), last key none", 130},
      {"SIGTERM", "", SIGTERM, "probe ended (signal 15), last key none", 143},
      {"SIGHUP", "", SIGHUP, "probe ended (signal 1), last key none", 129},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // The probe under a shell that reports its exit status and then gives an interactive
    // prompt, to see whether the terminal is usable again.
    auto s = startProbe(way.term, {}, {"sh", "-c", "\"$0\"; echo \"status $?\"; PS1='$ ' exec sh -i", probe_});
    if (way.signal != 0) {
      s->signalProgram(way.signal);
    } else {
      s->sendKeys({way.key});
    }
    ASSERT_TRUE(s->waitForText("status " + std::to_string(way.status))) << s->row(1) << "|" << s->row(2);
    EXPECT_TRUE(s->waitForText(way.ending, 0));
    EXPECT_FALSE(s->waitForText("glyphs:", 0)) << "the shell's screen is back";
    EXPECT_EQ(s->format("#{alternate_on} #{cursor_flag} #{keypad_flag}"), "0 1 0");
    // Typed text is echoed and taken line by line again.
    s->typeText("echo typed-$((6*7))");
    s->sendKeys({"Enter"});
    EXPECT_TRUE(s->waitForText("$ echo typed-$((6*7))"));
    EXPECT_TRUE(s->waitForText("typed-42"));
    s->typeText("stty -a | tr ' ' '\\n' | grep -x -e -icanon -e icanon -e -echo -e echo | tr '\\n' ' '");
    s->sendKeys({"Enter"});
    EXPECT_TRUE(s->waitForText("icanon echo ")) << s->row(5) << "|" << s->row(6);
  }
}

TEST_F(TerminalConsoleTest, ClosedTerminalEndsTheProgram) {
  auto s = startProbe();
  const pid_t pid = s->programPid();
  ASSERT_GT(pid, 0);
  s->close();
  EXPECT_TRUE(s->waitUntil([&] { return !processAlive(pid); }, 5000)) << "the probe lives on without its terminal";
}

TEST_F(TerminalConsoleTest, WaitingForAKeySleeps) {
  auto s = startProbe();
  const pid_t pid = s->programPid();
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(milliseconds(300));  // past the start-up work
  const std::string clockBefore = s->row(3);
  const double cpuBefore = processCpuSeconds(pid);
  const auto start = steady_clock::now();
  std::this_thread::sleep_for(milliseconds(2500));
  const double cpuAfter = processCpuSeconds(pid);
  const double wall = std::chrono::duration<double>(steady_clock::now() - start).count();
  ASSERT_GE(cpuBefore, 0);
  ASSERT_GE(cpuAfter, 0);
  EXPECT_LT((cpuAfter - cpuBefore) / wall, 0.01) << "used " << cpuAfter - cpuBefore << " s in " << wall << " s";
  // It did wake for the clock meanwhile.
  EXPECT_NE(s->row(3), clockBefore);
  EXPECT_EQ(s->row(3).rfind("clock ", 0), 0u);
}

}  // namespace
}  // namespace zorlog
