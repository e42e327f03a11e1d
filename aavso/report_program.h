// zorlog-aavso: reports in the AAVSO Visual File Format from the group's files of output
// lines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "tools/tool_run.h"

namespace zorlog {

// Exit statuses.
constexpr int REPORT_COMPLETE = 0;    // the report holds every line of the files
constexpr int REPORT_LINES_LEFT_OUT = 1;  // written, but lines could not be reported or lost
                                          // their comparison labels; or nothing selected
constexpr int REPORT_NOT_WRITTEN = 2;     // nothing written (a wrong command line: EXIT_USAGE)

// Runs the program with the arguments after its name; `version` is the program's own, which
// --version tells and the report names with its software. Files are read and written through
// `disk`, whose current directory is where the program was started (zorlog.cfg is looked
// for there, unless ZORLOG_DIR names the program directory); the file "-" is
// `standardInput` when one is given. The files are read line by line, the report lines kept
// by AAVSO code, and the report written once they are read: to `out`, or into the new file
// --output names, or one per code into the directory of --split (an existing file is never
// written over), each written beside its name and given it only when whole. Messages go to
// `messages`, each bad line named by its file and line number.
int runAavsoReport(const std::vector<std::string>& arguments, const std::string& version,
                   Disk& disk, std::ostream& out, std::ostream& messages,
                   InputStream* standardInput = nullptr, const ToolEnvironment& environment = {});

}  // namespace zorlog
