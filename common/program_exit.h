// Ending the program: thrown by the quit paths and caught where the run began, so that the
// terminal is restored on every way out.
#pragma once

#include <string>

namespace zorlog {

struct ProgramExit {
  int status = 0;
  // The last screen holds a report the user must still be able to read once the terminal
  // is back to normal (the emergency screen).
  bool keepScreen = false;
  // A line for standard error, when there is one.
  std::string message;
};

}  // namespace zorlog
