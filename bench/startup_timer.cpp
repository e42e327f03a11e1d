// Times whole program runs in a pseudo-terminal of 80 x 25: each program is started in the
// given directory with TERM=xterm-256color, finds the keys already typed, and is timed from
// its start until it has ended and been reaped. Several programs are run in turn, round by
// round (the order turning each round), so that the machine's moods fall on all alike; the
// medians, the fastest runs and the ratio of each median to the last program's are printed.
//
//   startup_timer [--rounds N] [--dir D] [--keys K] [--idle-ms M] -- [-C DIR] [-n NAME] prog [args] [-- ...]
//
// --dir: the directory the programs start in; -C DIR before a program: its own one; -n NAME:
// the name it is shown by (else the program's file name and its directory).
// --keys: the bytes typed (C escapes \e, \r, \n, \\ understood), by default F10.
// --idle-ms: one run of the first program, the keys typed only after M milliseconds; just
//            before, its peak resident memory so far (VmHWM, the start-up's) is printed.
//            For counting what a program does while it waits, too.
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string dir;
  std::string name;
  std::vector<std::string> argv;
};

struct Run {
  double milliseconds = 0;
  int status = 0;
};

// The peak resident memory of a running process, from /proc, in KiB (-1 when unknown).
long peakResidentKb(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* status = std::fopen(path.c_str(), "r");
  if (!status) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  }
  std::fclose(status);
  return kb;
}

std::string unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 'e' ? '\x1b' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
  }
  return out;
}

// The name given, or the program with its directory, when it has one of its own.
std::string label(const Command& command) {
  if (!command.name.empty()) return command.name;
  std::string text = command.argv[0];
  const std::size_t slash = text.rfind('/');
  if (slash != std::string::npos) text.erase(0, slash + 1);
  if (!command.dir.empty()) {
    std::string dir = command.dir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    text += " in " + dir.substr(dir.rfind('/') + 1);
  }
  return text;
}

Run runOnce(const Command& command, const std::string& keys, int idleMs) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  std::vector<char*> argv;
  for (const std::string& a : command.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (pid == 0) {
    if (!command.dir.empty() && chdir(command.dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  auto type = [&] {
    if (write(master, keys.data(), keys.size()) < 0) std::perror("write");
  };
  if (idleMs <= 0) type();
  // The program's output is read away as it comes, or it would stop on a full pty.
  char buffer[65536];
  const auto typeAt = start + std::chrono::milliseconds(idleMs);
  bool typed = idleMs <= 0;
  for (;;) {
    if (!typed && std::chrono::steady_clock::now() >= typeAt) {
      std::printf("%s: peak resident memory %ld KiB\n", label(command).c_str(), peakResidentKb(pid));
      std::fflush(stdout);
      type();
      typed = true;
    }
    if (!typed) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(master, &readable);
      timeval wait{0, 10000};
      if (select(master + 1, &readable, nullptr, nullptr, &wait) <= 0) continue;
    }
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got > 0) continue;
    if (got < 0 && errno == EINTR) continue;
    break;  // EIO: the program has closed the terminal
  }
  Run run;
  waitpid(pid, &run.status, 0);
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  close(master);
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 50;
  int idleMs = 0;
  std::string dir;
  std::string keys = "\x1b[21~";
  std::vector<Command> commands;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) break;
    if (option == "--rounds") rounds = std::atoi(argv[++i]);
    else if (option == "--dir") dir = argv[++i];
    else if (option == "--keys") keys = unescaped(argv[++i]);
    else if (option == "--idle-ms") idleMs = std::atoi(argv[++i]);
  }
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      commands.push_back(Command{dir, {}, {}});
    } else if (commands.empty()) {
      continue;
    } else if (commands.back().argv.empty() && std::strcmp(argv[i], "-C") == 0 && i + 1 < argc) {
      commands.back().dir = argv[++i];
    } else if (commands.back().argv.empty() && std::strcmp(argv[i], "-n") == 0 && i + 1 < argc) {
      commands.back().name = argv[++i];
    } else {
      commands.back().argv.push_back(argv[i]);
    }
  }
  std::erase_if(commands, [](const Command& c) { return c.argv.empty(); });
  if (commands.empty() || rounds < 1) {
    std::fprintf(stderr, "usage: %s [--rounds N] [--dir D] [--keys K] [--idle-ms M] -- [-C DIR] [-n NAME] prog [args] [-- ...]\n",
                 argv[0]);
    return 2;
  }
  if (idleMs > 0) {
    const Run run = runOnce(commands[0], keys, idleMs);
    return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : 1;
  }

  std::vector<std::vector<Run>> runs(commands.size());
  for (std::size_t c = 0; c < commands.size(); ++c) runOnce(commands[c], keys, 0);  // warm the caches
  for (int r = 0; r < rounds; ++r) {
    for (std::size_t k = 0; k < commands.size(); ++k) {
      const std::size_t c = r % 2 ? commands.size() - 1 - k : k;
      runs[c].push_back(runOnce(commands[c], keys, 0));
    }
  }
  std::vector<double> medians;
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::vector<double> ms;
    int failed = 0;
    for (const Run& run : runs[c]) {
      ms.push_back(run.milliseconds);
      if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) ++failed;
    }
    medians.push_back(median(ms));
    std::printf("%-40s median %7.3f ms  fastest %7.3f ms%s\n", label(commands[c]).c_str(), medians.back(),
                *std::min_element(ms.begin(), ms.end()),
                failed ? "  (some runs did not end with status 0)" : "");
  }
  for (std::size_t c = 0; c + 1 < commands.size(); ++c) {
    std::printf("ratio of medians %s / %s: %.2f\n", label(commands[c]).c_str(), label(commands.back()).c_str(),
                medians[c] / medians.back());
  }
  return 0;
}
