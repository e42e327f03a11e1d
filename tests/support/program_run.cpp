/*
 * Prepares the argument and environment arrays, then forks: the child redirects its standard
 * streams and turns into the program, while the parent waits and collects the result. Output goes
 * through two temporary files instead of pipes, so a program that writes a lot cannot block on a
 * full pipe during waitpid. The files are read after the child has ended and then removed.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "tests/support/program_directory.h"

extern char** environ;

namespace zorlog {

namespace fs = std::filesystem;

Finished run(const std::vector<std::string>& command, const fs::path& directory,
             const std::vector<std::string>& extra, const std::string& input) {
  std::map<std::string, std::string> variables;
  for (char** v = environ; *v; ++v) {
    const std::string entry = *v;
    variables[entry.substr(0, entry.find('='))] = entry;
  }
  // Entries are keyed by name, so LINES=24 from `extra` replaces an inherited LINES=50 instead of
  // standing beside it.
  for (const std::string& entry : extra) variables[entry.substr(0, entry.find('='))] = entry;
  std::vector<std::string> environment;
  for (const auto& [name, entry] : variables) environment.push_back(entry);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = command;
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  char outPattern[] = "/tmp/zorlog-run-out-XXXXXX";
  char errPattern[] = "/tmp/zorlog-run-err-XXXXXX";
  const int out = mkstemp(outPattern);
  const int err = mkstemp(errPattern);
  const pid_t child = fork();
  if (child == 0) {
    // Opened before chdir: a relative `input` counts from the caller's folder, a relative program
    // path from `directory`.
    const int in = open(input.c_str(), O_RDONLY);
    if (in < 0 || chdir(directory.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(out);
  close(err);
  Finished f;
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  f.out = readWholeFile(outPattern);
  f.errors = readWholeFile(errPattern);
  fs::remove(outPattern);
  fs::remove(errPattern);
  return f;
}

}  // namespace zorlog
