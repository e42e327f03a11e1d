// Runs a program in a real terminal for the tests: a detached tmux session, fed with keys,
// read back as text and colours.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace zorlog {

// One cell of a captured screen: its glyph (UTF-8) and how tmux shows it. Colours are
// terminal colour numbers (0..7 normal, 8..15 bright, more in 256-colour terminals), -1 for
// the terminal's default colour.
struct StyledCell {
  std::string glyph;
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class TmuxSession {
 public:
  struct Options {
    // The program and its arguments, run directly (no shell in between).
    std::vector<std::string> command;
    std::string workingDirectory = ".";
    int columns = 80;
    int rows = 25;
    // TERM inside the session; empty: tmux's own default.
    std::string terminal;
    // Extra environment of the program, as NAME=value.
    std::vector<std::string> environment;
  };

  // True when tmux can be run (the tests that need it skip otherwise).
  static bool available();

  // Starts the session on a tmux server of its own; throws std::runtime_error on failure.
  explicit TmuxSession(const Options& options);
  // Ends the server and with it whatever still runs in the session.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by their tmux names: "F1", "F10", "Up", "Down", "Left", "Right", "Home", "End",
  // "PPage", "NPage", "DC", "BSpace", "Tab", "Enter", "Escape", "M-+", "M-KP+", "q", ...
  void sendKeys(const std::vector<std::string>& keys);
  // Types `text` as it is (no key names).
  void typeText(const std::string& text);

  // The visible screen, one UTF-8 text per row, each as wide as the terminal.
  std::vector<std::string> rows() const;
  // Row `row` (from 1) of the visible screen, or the empty text when there is none.
  std::string row(int row) const;
  // The visible screen cell by cell, with colours and attributes.
  std::vector<std::vector<StyledCell>> styledRows() const;

  // Polls until `text` appears on the screen (or `condition` holds), at most `timeoutMs`.
  bool waitForText(const std::string& text, int timeoutMs = 5000) const;
  bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) const;

  // A tmux format of the pane, e.g. "#{cursor_flag}" or "#{alternate_on}".
  std::string format(const std::string& format) const;

  void resize(int columns, int rows);

  // From now on everything the program sends to its terminal is also appended to the file
  // `path` (tmux pipe-pane), until stopPipe().
  void startPipe(const std::string& path);
  void stopPipe();

  // The process started in the session, and the innermost process below it (the program
  // a started shell runs at the moment).
  pid_t panePid() const;
  pid_t programPid() const;
  // Sends `signal` to programPid().
  void signalProgram(int signal);

  // Polls until the session has ended because its program ended, at most `timeoutMs`.
  bool waitForEnd(int timeoutMs = 5000) const;
  // Ends the session as a closed terminal window does (the programs get SIGHUP).
  void close();

 private:
  std::string tmux(const std::vector<std::string>& args, int* status = nullptr) const;
  void removeFiles();
  std::string directory_;
  std::string socket_;
  std::string target_;
  std::string configPath_;
};

// The processor time (user and system) that process `pid` has used so far, in seconds, or
// a negative value when it does not exist.
double processCpuSeconds(pid_t pid);

// The processes whose parent is `pid`.
std::vector<pid_t> childProcesses(pid_t pid);

// True while process `pid` exists and is not a zombie.
bool processAlive(pid_t pid);

}  // namespace zorlog
