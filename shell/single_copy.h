// One copy of zorlog per program directory: two copies would each take the other's working
// file for a batch left unfinished and write over each other's batch. The program
// directory is locked before the terminal is touched, so that a second copy ends with one
// line and leaves the screen as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/disk.h"

namespace zorlog {

// The lock file in the program directory; while a copy runs it holds that copy's process
// number.
inline const std::string LOCK_FILE = "zorlog.lck";

struct SingleCopy {
  // Held for the whole run (none when nothing could be locked, see below).
  std::unique_ptr<FileLock> lock;
  // Another copy runs in the program directory: the line that says so (the program then
  // ends with status 1 before it starts). Empty otherwise.
  std::string refusal;
  // The text of zorlog.cfg when it could be read, for the start-up to read on rather than
  // read the file again.
  std::optional<std::string> configuration;
};

// Locks the program directory that zorlog.cfg in the current directory of `disk` names
// (its first field, as the start-up reads it) through its lock file. Where there is
// nothing to lock by (no zorlog.cfg that can be read, an empty first field) or the lock
// cannot even be tried (a read-only folder without a lock file, a directory that does not
// exist), nothing is locked and the program starts as it would have: its own start-up then
// reports what is wrong, and a folder that cannot be written keeps no working file to
// fight over.
SingleCopy claimProgramDirectory(Disk& disk);

}  // namespace zorlog
