// The main of a command-line tool: the disk of the folder it was started in, its standard
// streams checked as it ends, and an exception no run expected named on one line.
#pragma once

#include <functional>
#include <string>

#include "common/standard_streams.h"
#include "platform/disk.h"

namespace zorlog {

// What a tool's run gets from its process: the disk (A: and B: the folder it was started
// in, C: $HOME), the standard streams and standard input.
struct ToolProcess {
  Disk& disk;
  StandardStreams& streams;
  InputStream* standardInput;
};

// Runs `run` and ends with the status it gives, as StandardStreams::finish checks it; an
// exception that leaves it ends with "PROGRAM: what" and `failureStatus`.
int runToolMain(const std::string& program, int failureStatus, const std::function<int(ToolProcess&)>& run);

}  // namespace zorlog
