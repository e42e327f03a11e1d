// DOS paths on the host. "\" and "/" both separate. With a drive letter, C: is the user's
// home directory and A: and B: are the folder the program was started in (the diskette);
// any other drive is not ready. Without a drive letter a path is host-absolute when it
// begins with a separator, else relative to the current directory. DOS names are
// case-blind: a component whose exact name does not exist takes the name of an entry that
// differs from it only in letter case.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorlog {

// Where the drives lie on the host (absolute, normalized host paths).
struct DosDrives {
  std::string startFolder;  // A: and B:
  std::string homeFolder;   // C:
};

// The names of the entries of a host directory; empty when it is no directory.
using ListDirectory = std::function<std::vector<std::string>(const std::string& hostDirectory)>;

struct HostPath {
  int error = 0;      // 0, DOS_DISK_NOT_READY or DOS_BAD_FILE_NAME
  std::string path;   // absolute and normalized, without a trailing separator
  char drive = 0;     // the drive letter of the DOS path in upper case, 0 when it had none
};

// Maps `dosPath` onto the host. A path with a drive letter but no separator after the
// colon ("C:ZORLOG") is relative to the current directory when that lies on the drive,
// else to the drive's root. ".." never climbs above the root of a drive (or of the host).
HostPath toHostPath(std::string_view dosPath, const DosDrives& drives,
                    const std::string& currentDirectory, const ListDirectory& list);

// "/a/./b//../c/" -> "/a/c" (lexically; `path` must be absolute).
std::string normalizeHostPath(std::string_view path);
// "/a/b" -> "/a"; "/a" -> "/"; "/" -> "/".
std::string parentOf(const std::string& hostPath);
// Whether `hostPath` is `folder` or lies below it.
bool isWithin(const std::string& hostPath, const std::string& folder);
// Letter case ignored for a-z only, as DOS compares names.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zorlog
