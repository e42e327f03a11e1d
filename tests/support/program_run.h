// Starting a built program as a user starts it from a shell, and what it left behind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorlog {

struct Finished {
  int status = -1;  // the exit status; -1 when ended by a signal
  std::string out;
  std::string errors;
};

// Runs `command` (the program's path first) in `directory` with the environment of the test
// plus `extra` (NAME=value, replacing a variable of that name), standard input read from
// `input` (by default /dev/null: no terminal anywhere), and waits for its end.
Finished run(const std::vector<std::string>& command, const std::filesystem::path& directory,
             const std::vector<std::string>& extra = {}, const std::string& input = "/dev/null");

}  // namespace zorlog
