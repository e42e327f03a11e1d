// Runs a command and prints its peak memory, the largest resident set it reached, in KiB
// (the kernel's count at its end), its exit status, and the time it took in microseconds:
// on the clock, and of the processor in user and in system mode:
// `peak_memory COMMAND ARGUMENT...` prints "KIB STATUS WALL USER SYSTEM".
// Its standard output goes to /dev/null, its standard error stays.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

long long microseconds(const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s COMMAND ARGUMENT...\n", argv[0]);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int nothing = open("/dev/null", O_WRONLY);
    if (nothing >= 0) dup2(nothing, 1);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return 2;
  const auto wall =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
  std::printf("%ld %d %lld %lld %lld\n", usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              static_cast<long long>(wall), microseconds(usage.ru_utime), microseconds(usage.ru_stime));
  return 0;
}
