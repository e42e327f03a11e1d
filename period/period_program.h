// zorlog-period: the periods of a star from the group's files of output lines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "plot/drawing/terminal_size.h"

namespace zorlog {

// Exit statuses.
constexpr int PERIOD_COMPLETE = 0;    // found from every line of the star
constexpr int PERIOD_INCOMPLETE = 1;  // found but lines were skipped, or nothing to search
constexpr int PERIOD_NOT_READ = 2;    // a file that cannot be read, or the results not written
                                      // (a wrong command line: EXIT_USAGE)

// Runs the program with the arguments after its name. Files are read through `disk`, line
// by line; the file "-" is `standardInput` when one is given. The results and the help go
// to `out`, messages to `messages`, each skipped line named by its file and line number.
// --output writes the periodogram's picture through `disk` (beside its place, then put
// there); --terminal draws it for `terminal` on `out`.
int runPeriod(const std::vector<std::string>& arguments, Disk& disk, std::ostream& out, std::ostream& messages,
              InputStream* standardInput = nullptr, const TerminalSize& terminal = TerminalSize{});

}  // namespace zorlog
