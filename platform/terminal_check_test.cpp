/*
 * Compares the exact text terminalRefusal returns for a real pseudo-terminal, a pipe and
 * /dev/null. The fixture compiles two deficient descriptions with tic and points TERMINFO at them
 * before a test body runs, since the lookup reads that variable. Afterwards it puts the variable
 * back and removes the directory.
 */
#include "platform/terminal_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace zorlog {
namespace {

namespace fs = std::filesystem;

// A pseudo-terminal: `terminal` is its terminal end, as a program started in it sees it.
struct PseudoTerminal {
  int controller = -1;
  int terminal = -1;
  PseudoTerminal() {
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    controller = posix_openpt(O_RDWR | O_NOCTTY);
    // The terminal end can be opened only once it is granted and unlocked. A failure leaves
    // `terminal` at -1, which SetUp reports.
    if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) return;
    terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (terminal >= 0) close(terminal);
    if (controller >= 0) close(controller);
  }
};

struct Pipe {
  int ends[2] = {-1, -1};
  // A fatal ASSERT_EQ returns from its function and does not compile in a constructor, hence
  // EXPECT_EQ.
  Pipe() { EXPECT_EQ(pipe(ends), 0); }
  ~Pipe() {
    for (int fd : ends) {
      if (fd >= 0) close(fd);
    }
  }
};

// Terminal descriptions of our own that lack one of the two capabilities, in a directory
// the terminal library is pointed at (TERMINFO) while the fixture lives.
class TerminalCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GE(tty_.terminal, 0) << "no pseudo-terminal";
    // The process id keeps test processes running side by side out of each other's directory.
    directory_ = fs::temp_directory_path() / ("zorlog-terminfo-" + std::to_string(getpid()));
    fs::create_directories(directory_);
    const fs::path source = directory_ / "descriptions.src";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so tic
    // reads a complete file.
    std::ofstream(source) << "zorlog-nocup|can clear but not address the cursor,\n\tclear=\\E[H\\E[J, cols#80, lines#25,\n"
                          << "zorlog-noclear|can address the cursor but not clear,\n"
                          << "\tcup=\\E[%i%p1%d;%p2%dH, cols#80, lines#25,\n";
    const std::string command = "tic -x -o '" + directory_.string() + "' '" + source.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const char* previous = std::getenv("TERMINFO");
    // Copied into a string, because setenv may invalidate the pointer getenv gave.
    if (previous != nullptr) previousTerminfo_ = previous;
    setenv("TERMINFO", directory_.c_str(), 1);
  }
  void TearDown() override {
    if (previousTerminfo_) {
      setenv("TERMINFO", previousTerminfo_->c_str(), 1);
    } else {
      unsetenv("TERMINFO");
    }
    // TearDown runs even when SetUp stopped at an assertion; without a pseudo-terminal the path is
    // still empty.
    if (!directory_.empty()) fs::remove_all(directory_);
  }

  PseudoTerminal tty_;
  fs::path directory_;
  std::optional<std::string> previousTerminfo_;
};

TEST_F(TerminalCheckTest, RefusesWhatCannotCarryTheScreen) {
  struct Case {
    const char* term;
    const char* refusal;  // null: usable
  };
  // Names missing from the fixture's directory, such as vt100, are found in the system's own
  // database, where ncurses looks after TERMINFO. An unset TERM and an empty one give the same
  // message.
  const Case cases[] = {
      {"vt100", nullptr},
      {"xterm", nullptr},
      {"xterm-mono", nullptr},
      {"dumb", "Terminal nelze pouzit (TERM=dumb): neumi presunout kurzor ani smazat obrazovku"},
      {"zorlog-nocup", "Terminal nelze pouzit (TERM=zorlog-nocup): neumi presunout kurzor"},
      {"zorlog-noclear", "Terminal nelze pouzit (TERM=zorlog-noclear): neumi smazat obrazovku"},
      {"no-such-terminal", "Terminal nelze pouzit (TERM=no-such-terminal)"},
      {"", "Terminal nelze pouzit (TERM=)"},
      {nullptr, "Terminal nelze pouzit (TERM=)"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> refusal = terminalRefusal(tty_.terminal, tty_.terminal, c.term);
    EXPECT_EQ(refusal.value_or("usable"), c.refusal ? c.refusal : "usable") << (c.term ? c.term : "TERM not set");
  }
}

TEST_F(TerminalCheckTest, BothEndsMustBeATerminal) {
  Pipe pipe;
  const int file = open("/dev/null", O_RDWR);
  ASSERT_GE(file, 0);
  const std::string input = "Terminal nelze pouzit: standardni vstup neni terminal";
  const std::string output = "Terminal nelze pouzit: standardni vystup neni terminal";
  // The other end is a real terminal in these four checks, so the message can only come from the
  // end under test.
  EXPECT_EQ(terminalRefusal(pipe.ends[0], tty_.terminal, "xterm"), input);
  EXPECT_EQ(terminalRefusal(file, tty_.terminal, "xterm"), input);
  EXPECT_EQ(terminalRefusal(tty_.terminal, pipe.ends[1], "xterm"), output);
  EXPECT_EQ(terminalRefusal(tty_.terminal, file, "xterm"), output);
  // The input is looked at first, and before the terminal's description.
  EXPECT_EQ(terminalRefusal(file, file, "dumb"), input);
  close(file);
}

}  // namespace
}  // namespace zorlog
