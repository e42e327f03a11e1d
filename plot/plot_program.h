// zorlog-plot: light curves from the group's files of output lines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "plot/drawing/terminal_size.h"
#include "tools/tool_run.h"

namespace zorlog {

// Exit statuses.
constexpr int PLOT_COMPLETE = 0;    // drawn from every line of the star
constexpr int PLOT_INCOMPLETE = 1;  // drawn but lines were skipped, or nothing to draw
constexpr int PLOT_NOT_DRAWN = 2;   // a file that cannot be read or written (a wrong command
                                    // line: EXIT_USAGE)

// Runs the program with the arguments after its name. Files are read and written through
// `disk`, line by line, keeping only the points of the star; the file "-" is `standardInput`
// when one is given. A picture file is written whole beside its place and then put there. The
// terminal picture and the help go to `out`, messages to `messages`, each skipped line
// named by its file and line number.
// `environment` gives the locale's character set of the names on the command line and in
// the messages, and whether standard input is a terminal.
int runPlot(const std::vector<std::string>& arguments, Disk& disk, const TerminalSize& terminal,
            std::ostream& out, std::ostream& messages, InputStream* standardInput = nullptr,
            const ToolEnvironment& environment = {});

}  // namespace zorlog
