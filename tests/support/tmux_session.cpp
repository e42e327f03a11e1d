/*
 * Drives tmux by running its command-line client once per operation: a method builds the
 * arguments, tmux() adds the socket and configuration, and runCapturing forks, reads the output
 * and waits for the exit. The session itself lives in the tmux server; the object keeps only paths
 * and the target name. Screens are captured afresh on each call, and the waiting methods repeat
 * such queries until a condition holds or time runs out. Questions about processes are answered
 * from /proc instead.
 */
#include "tests/support/tmux_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zorlog {

namespace {

constexpr int POLL_INTERVAL_MS = 10;

// Runs `argv` and returns what it wrote on its standard output; its exit status goes to
// `status`. Standard error is dropped.
std::string runCapturing(const std::vector<std::string>& argv, int* status) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      dup2(null, STDIN_FILENO);
    }
    close(out[0]);
    close(out[1]);
    // The signal mask of the test (a console test may hold signals back) is not passed on.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffers copied from the
    // test process, and the non-zero status makes available() return false when tmux is not found.
    _exit(127);
  }
  // read reports the end only when every write end is closed, so with this one open the loop below
  // would never finish.
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int raw = 0;
  // Waiting comes after reading: a child with more output than the pipe holds would block in its
  // write and never exit.
  while (waitpid(child, &raw, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status; -1 makes it count as a failure for callers that
  // compare with 0.
  if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return text;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

// The lead byte tells the length of the character: 0xE2, which begins "█", gives 3. A stray
// continuation byte counts as 1, so the scan in styledCellsOf still moves on.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Applies the parameters of one SGR sequence ("\033[...m") to `style`.
void applySgr(const std::string& parameters, StyledCell& style) {
  std::vector<int> p;
  std::stringstream in(parameters);
  for (std::string item; std::getline(in, item, ';');) p.push_back(item.empty() ? 0 : std::atoi(item.c_str()));
  if (p.empty()) p.push_back(0);
  // Parameters apply from left to right: "0;1;31" resets, then sets bold and colour 1, while
  // "31;0" ends at the defaults. Unlisted numbers change nothing.
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int n = p[i];
    if (n == 0) {
      style = StyledCell{};
    } else if (n == 1) {
      style.bold = true;
    } else if (n == 22) {
      style.bold = false;
    } else if (n == 5) {
      style.blink = true;
    } else if (n == 25) {
      style.blink = false;
    } else if (n == 7) {
      style.reverse = true;
    } else if (n == 27) {
      style.reverse = false;
    } else if (n >= 30 && n <= 37) {
      style.fg = n - 30;
    } else if (n >= 90 && n <= 97) {
      style.fg = n - 90 + 8;
    } else if (n == 39) {
      style.fg = -1;
    } else if (n >= 40 && n <= 47) {
      style.bg = n - 40;
    } else if (n >= 100 && n <= 107) {
      style.bg = n - 100 + 8;
    } else if (n == 49) {
      style.bg = -1;
    } else if ((n == 38 || n == 48) && i + 1 < p.size()) {
      int colour = -2;  // a direct RGB colour: not one of the palette
      // The operands of an extended colour must be skipped as well, or the 5 in "38;5;196" would
      // be taken for blinking. The palette form has two of them, the RGB form four.
      if (p[i + 1] == 5 && i + 2 < p.size()) {
        colour = p[i + 2];
        i += 2;
      } else if (p[i + 1] == 2) {
        i += 4;
      }
      (n == 38 ? style.fg : style.bg) = colour;
    }
  }
}

// The cells of one captured line; `style` comes from the line before (tmux sends only
// the changes of the style, from line to line as well) and is left for the next one.
std::vector<StyledCell> styledCellsOf(const std::string& line, StyledCell& style) {
  std::vector<StyledCell> cells;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '\033' && i + 1 < line.size() && line[i + 1] == '[') {
      // The first letter ends the sequence. Only "m" changes the style; other sequences are
      // dropped without making a cell, and an unfinished one ends the line.
      const std::size_t end = line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
      if (end == std::string::npos) break;
      if (line[end] == 'm') applySgr(line.substr(i + 2, end - i - 2), style);
      i = end + 1;
      continue;
    }
    // One code point makes one cell, so an index is a screen column only while the line holds no
    // double-width or combining characters.
    const std::size_t n = utf8Length(static_cast<unsigned char>(line[i]));
    StyledCell cell = style;
    cell.glyph = line.substr(i, n);
    cells.push_back(cell);
    i += n;
  }
  return cells;
}

}  // namespace

bool TmuxSession::available() {
  int status = -1;
  runCapturing({"tmux", "-V"}, &status);
  return status == 0;
}

TmuxSession::TmuxSession(const Options& options) {
  if (options.command.empty()) throw std::invalid_argument("no command for the tmux session");
  // A directory of its own for the server's socket and configuration, so that nothing
  // from the user's tmux set-up takes part and nothing is left behind.
  char dir[] = "/tmp/zorlog-tmux-XXXXXX";
  if (mkdtemp(dir) == nullptr) throw std::runtime_error("no temporary directory for tmux");
  directory_ = dir;
  socket_ = directory_ + "/socket";
  configPath_ = directory_ + "/tmux.conf";
  target_ = "zorlog";
  {
    std::ofstream config(configPath_);
    config << "set -g status off\n"             // the whole window is the program's
           << "set -g escape-time 0\n"          // keys reach the program as sent
           << "set -g history-limit 100\n";
    if (!options.terminal.empty()) config << "set -g default-terminal " << options.terminal << "\n";
  }
  std::vector<std::string> args = {"new-session", "-d", "-s", target_, "-x", std::to_string(options.columns),
                                   "-y", std::to_string(options.rows), "-c", options.workingDirectory};
  for (const std::string& variable : options.environment) {
    args.push_back("-e");
    args.push_back(variable);
  }
  // Ends tmux's own options, so that a program argument starting with a dash is not taken for one.
  args.push_back("--");
  // tmux runs a lone word through the shell, and more words directly; the program is
  // started directly either way (the shell replaces itself with it).
  if (options.command.size() == 1) {
    // sh -c puts the word after the script into $0, and the quotes keep a path with blanks whole.
    // After exec, panePid() is the program itself.
    args.insert(args.end(), {"sh", "-c", "exec \"$0\"", options.command.front()});
  } else {
    args.insert(args.end(), options.command.begin(), options.command.end());
  }
  int status = -1;
  tmux(args, &status);
  if (status != 0) {
    // The destructor does not run for an object whose constructor throws, so the files are removed
    // here.
    removeFiles();
    throw std::runtime_error("tmux could not start the session for " + options.command.front());
  }
}

TmuxSession::~TmuxSession() {
  // The server must be stopped while its socket still exists, as the command reaches it through
  // that socket.
  tmux({"kill-server"});
  removeFiles();
}

void TmuxSession::removeFiles() {
  std::remove(socket_.c_str());
  std::remove(configPath_.c_str());
  // rmdir removes only an empty directory, so both files have to go first.
  rmdir(directory_.c_str());
}

std::string TmuxSession::tmux(const std::vector<std::string>& args, int* status) const {
  // The private socket keeps these commands away from any other tmux server of the user, and -u
  // asks for UTF-8 whatever the locale says.
  std::vector<std::string> argv = {"tmux", "-u", "-S", socket_, "-f", configPath_};
  argv.insert(argv.end(), args.begin(), args.end());
  return runCapturing(argv, status);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", target_};
  args.insert(args.end(), keys.begin(), keys.end());
  // Returns when tmux has taken the keys, not when the program has acted on them; callers wait for
  // the effect on the screen.
  tmux(args);
}

// With -l the text "Enter" is typed as five letters instead of pressing the key.
void TmuxSession::typeText(const std::string& text) { tmux({"send-keys", "-t", target_, "-l", text}); }

std::vector<std::string> TmuxSession::rows() const {
  // Without -N tmux would drop the blanks at the end of each row.
  return lines(tmux({"capture-pane", "-p", "-N", "-t", target_}));
}

std::string TmuxSession::row(int row) const {
  const std::vector<std::string> all = rows();
  return row >= 1 && row <= static_cast<int>(all.size()) ? all[row - 1] : std::string();
}

std::vector<std::vector<StyledCell>> TmuxSession::styledRows() const {
  std::vector<std::vector<StyledCell>> out;
  StyledCell style;
  for (const std::string& line : lines(tmux({"capture-pane", "-p", "-e", "-N", "-t", target_}))) {
    out.push_back(styledCellsOf(line, style));
  }
  return out;
}

bool TmuxSession::waitUntil(const std::function<bool()>& condition, int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Checked before the deadline, so a timeout of 0 still tests once; that is how a caller asks
    // whether a text is on the screen right now.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(POLL_INTERVAL_MS));
  }
}

bool TmuxSession::waitForText(const std::string& text, int timeoutMs) const {
  return waitUntil(
      [&] {
        for (const std::string& line : rows()) {
          // The text must stand within one row; a message broken over two rows is not found.
          if (line.find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeoutMs);
}

std::string TmuxSession::format(const std::string& format) const {
  return trimmed(tmux({"display-message", "-p", "-t", target_, format}));
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", target_, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

void TmuxSession::startPipe(const std::string& path) {
  // The command is run by a shell, so the path goes in single quotes. A quote inside closes them,
  // adds an escaped quote and opens them again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  tmux({"pipe-pane", "-O", "-t", target_, "cat >> " + quoted});
}

// pipe-pane without a command closes the pipe that is open.
void TmuxSession::stopPipe() { tmux({"pipe-pane", "-t", target_}); }

// An empty answer, as after the end of the session, becomes 0, which programPid() passes on and
// signalProgram() ignores.
pid_t TmuxSession::panePid() const { return static_cast<pid_t>(std::atol(format("#{pane_pid}").c_str())); }

pid_t TmuxSession::programPid() const {
  pid_t pid = panePid();
  if (pid <= 0) return pid;
  for (;;) {
    const std::vector<pid_t> children = childProcesses(pid);
    if (children.empty()) return pid;
    // Goes down one generation at a time, taking the highest process number among siblings. For a
    // shell running a program without children, the walk ends at the program.
    pid = children.back();
  }
}

void TmuxSession::signalProgram(int signal) {
  const pid_t pid = programPid();
  // The check matters: kill with 0 would signal the test's own process group.
  if (pid > 0) kill(pid, signal);
}

bool TmuxSession::waitForEnd(int timeoutMs) const {
  return waitUntil(
      [&] {
        int status = 0;
        tmux({"has-session", "-t", target_}, &status);
        // The query also fails when the server is gone, which by default happens with its last
        // session, so that counts as ended too.
        return status != 0;
      },
      timeoutMs);
}

void TmuxSession::close() { tmux({"kill-session", "-t", target_}); }

namespace {

// The fields of /proc/<pid>/stat after the command name (which may hold blanks), the
// state first.
std::vector<std::string> statFields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(in, text);
  // The name is in parentheses and may contain one itself, so the last is taken: "42 (a) b) S 1"
  // yields "S" and "1". A process that is gone gives no fields.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return {};
  std::vector<std::string> fields;
  std::istringstream rest(text.substr(close + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

}  // namespace

double processCpuSeconds(pid_t pid) {
  const std::vector<std::string> f = statFields(pid);
  // utime and stime are fields 14 and 15 of the line; the state (field 3) is f[0].
  if (f.size() < 13) return -1;
  // Field k of the line is f[k - 3]. With 100 ticks a second, 150 user and 50 system ticks make 2
  // seconds.
  const double ticks = std::atof(f[11].c_str()) + std::atof(f[12].c_str());
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<pid_t> childProcesses(pid_t pid) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return children;
  while (const dirent* entry = readdir(proc)) {
    const pid_t candidate = static_cast<pid_t>(std::atol(entry->d_name));
    // Names that are not numbers, such as "self", convert to 0 and are skipped.
    if (candidate <= 0) continue;
    const std::vector<std::string> f = statFields(candidate);
    // f[1] is the parent's number. A process that ends during the scan has no fields and is passed
    // over.
    if (f.size() > 1 && std::atol(f[1].c_str()) == pid) children.push_back(candidate);
  }
  closedir(proc);
  std::sort(children.begin(), children.end());
  return children;
}

bool processAlive(pid_t pid) {
  const std::vector<std::string> f = statFields(pid);
  // A zombie keeps its /proc entry until its parent collects it, so finding the entry is not
  // enough.
  return !f.empty() && f[0] != "Z" && f[0] != "X";
}

}  // namespace zorlog
