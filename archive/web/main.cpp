// zorlog-archive: the group's observations in one archive, each once; serve, its web pages.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_options.h"
#include "archive/archive_program.h"
#include "archive/web/web_server.h"
#include "common/standard_streams.h"
#include "platform/real_disk.h"

namespace {

// The time in UTC as "YYYY-MM-DD HH:MM:SS". gmtime_r fills the local struct, where gmtime would
// use one shared between threads.
std::string nowUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const char* home = std::getenv("HOME");
  const std::string start = zorlog::processWorkingDirectory();
  zorlog::ArchiveHost host;
  host.version = ZORLOG_VERSION;
  if (const char* variable = std::getenv(zorlog::ARCHIVE_VARIABLE)) host.databaseVariable = variable;
  host.now = nowUtc;
  // Progress is shown only when the error stream is a terminal, so a redirected one stays free of
  // it.
  host.progressShown = isatty(STDERR_FILENO) == 1;
  host.environment = zorlog::processToolEnvironment();
  // Gives no size for a missing name and none for a directory or device either. stat follows
  // symbolic links, so a link to a regular file gives its target's size.
  host.fileSize = [](const std::string& name) -> std::optional<long long> {
    struct stat facts {};
    if (stat(name.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
    return static_cast<long long>(facts.st_size);
  };
  // Two names of the same file give the same "device:inode" text; a name that stat cannot read
  // gives an empty one.
  host.fileIdentity = [](const std::string& name) -> std::string {
    struct stat facts {};
    if (stat(name.c_str(), &facts) != 0) return "";
    return std::to_string(facts.st_dev) + ":" + std::to_string(facts.st_ino);
  };
  zorlog::StandardStreams streams;
  try {
    zorlog::RealDisk disk(start, home ? home : start);
    // The lambda holds `disk` and `host` by reference, so it may be called only while this block
    // runs, as runArchive does below. It is set here because `disk` exists only from here on.
    host.serve = [&](const zorlog::ArchiveServing& serving, std::ostream& out, std::ostream& messages) {
      return zorlog::serveArchive(serving, {ZORLOG_VERSION, serving.obscodes, &disk, host.environment}, out, messages);
    };
    const std::unique_ptr<zorlog::InputStream> input = zorlog::standardInput();
    return streams.finish("zorlog-archive", zorlog::runArchive(arguments, host, disk, streams.out, streams.err, input.get()));
  } catch (const std::exception& e) {
    streams.err << "zorlog-archive: " << e.what() << '\n';
    return zorlog::ARCHIVE_UNUSABLE;
  }
}
