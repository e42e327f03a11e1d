// zorlog-archive: the group's observations in one archive, each once, with the files they
// came from.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "archive/archive_options.h"
#include "platform/disk.h"
#include "tools/tool_run.h"

namespace zorlog {

// Exit statuses.
constexpr int ARCHIVE_DONE = 0;
constexpr int ARCHIVE_LINES_LEFT = 1;     // lines refused, a file not read whole, nothing selected
constexpr int ARCHIVE_UNUSABLE = 2;       // the archive cannot be opened or written (a wrong
                                          // command line: EXIT_USAGE)

// What serve hands to the web server: the archive (which opens read-only) and its options.
struct ArchiveServing {
  std::string database;
  ListenAddress listen;
  std::optional<std::string> obscodes;
};

// What a run learns from its host besides its arguments and streams.
struct ArchiveHost {
  std::string version;                      // the program's, for --version
  std::optional<std::string> databaseVariable;  // $ZORLOG_ARCHIVE
  std::function<std::string()> now;         // "YYYY-MM-DD HH:MM:SS", UTC
  // The messages go to a terminal: a file of over PROGRESS_FROM bytes is imported with a
  // progress bar.
  bool progressShown = false;
  // The size of a file in bytes; none when unknown (standard input, a pipe).
  std::function<std::optional<long long>(const std::string& name)> fileSize;
  // What the host knows a file by ("device:inode"), so that one file named twice is read
  // once; empty when unknown (then its name alone tells).
  std::function<std::string(const std::string& name)> fileIdentity;
  // The locale's character set, and whether standard input is a terminal.
  ToolEnvironment environment;
  // The web server of serve, which runs until it is told to end and returns the exit
  // status; none in a build without it.
  std::function<int(const ArchiveServing& serving, std::ostream& out, std::ostream& messages)> serve;
};

inline constexpr long long PROGRESS_FROM = 4LL << 20;

// Runs the program with the arguments after its name. The files of output lines are read
// through `disk` ("-" is `standardInput` when given); the archive is opened by its own back
// end. What the commands give goes to `out`, the messages to `messages`.
int runArchive(const std::vector<std::string>& arguments, const ArchiveHost& host, Disk& disk,
               std::ostream& out, std::ostream& messages, InputStream* standardInput = nullptr);

}  // namespace zorlog
