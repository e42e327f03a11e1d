/*
 * Sets up the disk, streams and input that a tool's run works with, and turns an exception
 * escaping it into a message and a failure status.
 */
#include "tools/tool_main.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "platform/real_disk.h"

namespace zorlog {

int runToolMain(const std::string& program, int failureStatus, const std::function<int(ToolProcess&)>& run) {
  const char* home = std::getenv("HOME");
  const std::string start = processWorkingDirectory();
  // Declared outside the try so that the handler can still write to it.
  StandardStreams streams;
  try {
    RealDisk disk(start, home ? home : start);
    const std::unique_ptr<InputStream> input = standardInput();
    ToolProcess process{disk, streams, input.get()};
    return streams.finish(program, run(process));
  } catch (const std::exception& e) {
    streams.err << program << ": " << e.what() << '\n';
    return failureStatus;
  }
}

}  // namespace zorlog
