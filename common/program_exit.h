// Ending the program: thrown by the quit paths and caught in main, which restores the
// terminal on the way out.
#pragma once

namespace zorlog {

struct ProgramExit {
  int status = 0;
};

}  // namespace zorlog
