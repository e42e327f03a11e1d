/*
 * Carries out the program's DOS-style disk calls with POSIX calls on host files. Paths go through
 * resolve, which maps them by the drives and the current directory kept in the RealDisk object,
 * and a mapping error is returned before the operation itself is tried. Failed host calls become
 * DOS error numbers in dosError; 0 means success. Files opened by path leave as streams that own
 * their descriptor, and a granted lock leaves as an object that holds it until destroyed.
 * changeDirectory moves only the object's current directory, not that of the process, and later
 * relative paths follow it.
 */
#include "platform/real_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>
#include <cstdlib>
#include <string>
#include <vector>

namespace zorlog {

namespace {

// stat follows symbolic links, so a link to a directory counts as one. Any failure, a missing
// entry included, gives false.
bool isDirectory(const std::string& hostPath) {
  struct stat info {};
  return stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// lstat looks at the entry itself, so a symbolic link whose target is gone still exists here.
bool exists(const std::string& hostPath) {
  struct stat info {};
  return lstat(hostPath.c_str(), &info) == 0;
}

// The DOS number of a failed host call on `hostPath`. A missing entry is a missing file
// when its directory exists, else a missing path.
int dosError(int error, const std::string& hostPath) {
  // The error comes in as a value because the stat inside isDirectory can overwrite errno.
  switch (error) {
    case ENOENT:
      return isDirectory(parentOf(hostPath)) ? DOS_FILE_NOT_FOUND : DOS_PATH_NOT_FOUND;
    case ENOTDIR:
      return DOS_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
      return DOS_PERMISSION_DENIED;
    case EROFS:
      return DOS_READ_ONLY_DISK;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DOS_DISK_FULL;
    case EEXIST:
    case ENOTEMPTY:
      return DOS_FILE_ALREADY_EXISTS;
    case ENAMETOOLONG:
    case EINVAL:
      return DOS_BAD_FILE_NAME;
    case EMFILE:
    case ENFILE:
      return DOS_TOO_MANY_FILES;
    case EXDEV:
      return DOS_RENAME_ACROSS_DISKS;
    case EIO:
      return DOS_DEVICE_IO_ERROR;
    case ENXIO:
    case ENODEV:
      return DOS_DISK_NOT_READY;
    default:
      return DOS_PATH_ACCESS;
  }
}

// A relative folder is taken from the process's working directory at the time of the call, or from
// "/" when that cannot be told: "disk" started in "/work" gives "/work/disk".
std::string absoluteFolder(const std::string& folder) {
  if (!folder.empty() && folder[0] == '/') return normalizeHostPath(folder);
  char buffer[PATH_MAX];
  std::string base = getcwd(buffer, sizeof buffer) ? buffer : "/";
  return normalizeHostPath(base + "/" + folder);
}

// Writes *permissions only on success, and only a regular file succeeds; a directory or a device
// gives DOS_PATH_ACCESS.
int permissionsOf(const HostPath& host, int* permissions) {
  if (host.error) return host.error;
  struct stat info {};
  if (stat(host.path.c_str(), &info) != 0) return dosError(errno, host.path);
  if (!S_ISREG(info.st_mode)) return DOS_PATH_ACCESS;
  *permissions = static_cast<int>(info.st_mode & 07777);
  return 0;
}

// A directory that cannot be opened gives the same empty list as one without entries. The names
// keep the order of readdir, which is not sorted.
std::vector<std::string> listHostDirectory(const std::string& hostDirectory) {
  std::vector<std::string> names;
  DIR* directory = opendir(hostDirectory.c_str());
  if (!directory) return names;
  while (dirent* entry = readdir(directory)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(directory);
  return names;
}

// Owns its descriptor. After close it is -1, so write and sync return DOS_BAD_FILE_NUMBER and a
// second close, the destructor's for one, does nothing and returns 0.
class FileStream : public OutputStream {
 public:
  FileStream(int fd, std::string hostPath) : fd_(fd), hostPath_(std::move(hostPath)) {}
  // An error from this close is lost; a caller who needs to know of it calls close itself first.
  ~FileStream() override { close(); }

  int write(std::string_view bytes) override {
    if (fd_ < 0) return DOS_BAD_FILE_NUMBER;
    // The host may take fewer bytes than offered: when 60 of 100 are written, the next round
    // offers the last 40. An interrupted call offers the same bytes again.
    while (!bytes.empty()) {
      ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return dosError(errno, hostPath_);
      }
      // No progress without an error would repeat forever, so it ends the loop as a full disk.
      if (written == 0) return DOS_DISK_FULL;
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
  }

  int sync() override {
    if (fd_ < 0) return DOS_BAD_FILE_NUMBER;
    return fsync(fd_) == 0 ? 0 : dosError(errno, hostPath_);
  }

  int close() override {
    if (fd_ < 0) return 0;
    int result = ::close(fd_) == 0 ? 0 : dosError(errno, hostPath_);
    // Given up even when close failed: Linux has freed the number by then, and closing it again
    // could hit a file opened since.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
  std::string hostPath_;
};

class FileReadStream : public InputStream {
 public:
  // `owned`: the descriptor is closed with the stream.
  FileReadStream(int fd, std::string hostPath, bool owned)
      : fd_(fd), hostPath_(std::move(hostPath)), owned_(owned) {}
  ~FileReadStream() override {
    if (owned_) ::close(fd_);
  }

  // One successful host read is enough, so *got may be less than `size`. For a `size` above 0, a
  // result of 0 with *got at 0 is the end of the input.
  int read(char* buffer, size_t size, size_t* got) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) {
        *got = static_cast<size_t>(n);
        return 0;
      }
      if (errno == EINTR) continue;
      *got = 0;
      return errno == EISDIR ? DOS_PATH_ACCESS : dosError(errno, hostPath_);
    }
  }

 private:
  int fd_;
  std::string hostPath_;
  bool owned_;
};

// A rename or a new file is durable only once its directory is on the medium too.
int syncDirectory(const std::string& hostDirectory) {
  int fd = open(hostDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return dosError(errno, hostDirectory);
  // The result is settled before the descriptor is closed, since close can change errno.
  int result = fsync(fd) == 0 ? 0 : dosError(errno, hostDirectory);
  ::close(fd);
  return result;
}

}  // namespace

std::string processWorkingDirectory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

std::unique_ptr<InputStream> standardInput() {
  // Not owned: descriptor 0 stays open when the stream is destroyed.
  return std::make_unique<FileReadStream>(STDIN_FILENO, "", false);
}

// The start folder serves as the diskette and as the first current directory. current_ reads
// drives_, so drives_ has to be declared before it in the class.
RealDisk::RealDisk(const std::string& startFolder, const std::string& homeFolder)
    : drives_{absoluteFolder(startFolder), absoluteFolder(homeFolder)},
      current_(drives_.startFolder) {}

// Here the diskette lies apart: A: and B: lead to disketteFolder, while paths without a drive
// letter begin at startFolder.
RealDisk::RealDisk(const std::string& startFolder, const std::string& homeFolder,
                   const std::string& disketteFolder)
    : drives_{absoluteFolder(disketteFolder), absoluteFolder(homeFolder)},
      current_(absoluteFolder(startFolder)) {}

HostPath RealDisk::resolve(const std::string& path) const { return resolve(path, listHostDirectory); }

HostPath RealDisk::resolve(const std::string& path, const ListDirectory& list) const {
  // A path that exists as written needs no look through its directories for names in
  // another letter case: each of its components is there under its exact name.
  const HostPath exact = toHostPath(path, drives_, current_, [](const std::string&) {
    return std::vector<std::string>();
  });
  // Directories are listed only when nothing lies at the exact path. "C:\zorlog" for an entry
  // ZORLOG misses here and is found by the second mapping; the name of a new file misses in both
  // and keeps its spelling.
  if (exact.error || exists(exact.path)) return exact;
  return toHostPath(path, drives_, current_, list);
}

// Reads a whole plain file into `bytes` (a std::string or FileBytes), sized by the file's
// length and one byte more, so that the read that finds the end needs no further room; a
// file that grows meanwhile is read on in larger steps.
template <typename Bytes>
int RealDisk::readInto(const std::string& path, Bytes& bytes) {
  HostPath host = resolve(path);
  if (host.error) return host.error;
  int fd = open(host.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return dosError(errno, host.path);
  // Only plain files hold text; a directory or a device is no file to read.
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return DOS_PATH_ACCESS;
  }
  // A file of 100 bytes gets 101: the first read can bring all 100, and the next, offered the last
  // byte, returns 0 and ends the loop.
  bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t filled = 0;
  for (;;) {
    // There has to be room before each read, as a request for zero bytes also returns 0 and would
    // pass for the end of the file. The size starts at 1 or more, so doubling always adds room.
    if (filled == bytes.size()) bytes.resize(2 * bytes.size());
    ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      int error = dosError(errno, host.path);
      ::close(fd);
      return error;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  ::close(fd);
  // Cuts off the part never filled: the extra byte, the rest of a doubling, or what is missing
  // from a file that shrank meanwhile.
  bytes.resize(filled);
  return 0;
}

// Reads into a local text first, so *contents stays as it was when the read fails.
int RealDisk::readFile(const std::string& path, std::string* contents) {
  std::string bytes;
  if (int error = readInto(path, bytes)) return error;
  *contents = std::move(bytes);
  return 0;
}

int RealDisk::readFileBytes(const std::string& path, FileBytes* contents) {
  FileBytes bytes;
  if (int error = readInto(path, bytes)) return error;
  *contents = std::move(bytes);
  return 0;
}

int RealDisk::openForReading(const std::string& path, std::unique_ptr<InputStream>* stream) {
  HostPath host = resolve(path);
  if (host.error) return host.error;
  // A named pipe is opened as every reader opens one: waiting for its writer.
  int fd = open(host.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return dosError(errno, host.path);
  struct stat info {};
  // Only directories are refused here, unlike in readInto, since a pipe or a device can be read as
  // a stream although it has no length to size a buffer by.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return DOS_PATH_ACCESS;
  }
  *stream = std::make_unique<FileReadStream>(fd, host.path, true);
  return 0;
}

// `flags` says what becomes of existing contents: O_TRUNC empties the file at the open, O_APPEND
// puts each write at its end. Either way a missing file is created, with mode 0666 less the
// process's umask.
int RealDisk::openStream(const std::string& path, int flags,
                         std::unique_ptr<OutputStream>* stream) {
  HostPath host = resolve(path);
  if (host.error) return host.error;
  if (isDirectory(host.path)) return DOS_PATH_ACCESS;
  int fd = open(host.path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return dosError(errno, host.path);
  *stream = std::make_unique<FileStream>(fd, host.path);
  return 0;
}

int RealDisk::openForWriting(const std::string& path, std::unique_ptr<OutputStream>* stream) {
  return openStream(path, O_TRUNC, stream);
}

int RealDisk::openForAppending(const std::string& path, std::unique_ptr<OutputStream>* stream) {
  return openStream(path, O_APPEND, stream);
}

int RealDisk::changeDirectory(const std::string& path) {
  HostPath host = resolve(path);
  if (host.error) return host.error;
  if (!isDirectory(host.path)) return DOS_PATH_NOT_FOUND;
  current_ = host.path;
  return 0;
}

int RealDisk::makeDirectory(const std::string& path) {
  HostPath host = resolve(path);
  if (host.error) return host.error;
  if (mkdir(host.path.c_str(), 0777) != 0) {
    // Any entry of that name, file or directory, gives DOS_PATH_ACCESS here, where dosError would
    // say DOS_FILE_ALREADY_EXISTS.
    if (errno == EEXIST) return DOS_PATH_ACCESS;
    return errno == ENOENT ? DOS_PATH_NOT_FOUND : dosError(errno, host.path);
  }
  return 0;
}

// For a symbolic link to a file the link goes and its target stays; a link to a directory is
// refused like the directory.
int RealDisk::removeFile(const std::string& path) {
  HostPath host = resolve(path);
  if (host.error) return host.error;
  if (isDirectory(host.path)) return DOS_PATH_ACCESS;
  if (unlink(host.path.c_str()) != 0) return dosError(errno, host.path);
  return 0;
}

// Works both ways: a size beyond the present end lengthens the file with zero bytes. A missing
// file is not created.
int RealDisk::truncateFile(const std::string& path, size_t size) {
  HostPath host = resolve(path);
  if (host.error) return host.error;
  if (isDirectory(host.path)) return DOS_PATH_ACCESS;
  if (truncate(host.path.c_str(), static_cast<off_t>(size)) != 0) return dosError(errno, host.path);
  return 0;
}

int RealDisk::renameFile(const std::string& from, const std::string& to) {
  HostPath source = resolve(from);
  if (source.error) return source.error;
  HostPath target = resolve(to);
  if (target.error) return target.error;
  // ENOENT is passed by hand so that dosError tells a missing file from a missing path.
  if (!exists(source.path)) return dosError(ENOENT, source.path);
  // rename(2) would replace an existing file without a word, so a taken name is refused first.
  // That includes a change of letter case alone: for prom.vlr the new name PROM.VLR resolves to
  // the same entry.
  if (exists(target.path)) return DOS_FILE_ALREADY_EXISTS;
  if (!isDirectory(parentOf(target.path))) return DOS_PATH_NOT_FOUND;
  if (rename(source.path.c_str(), target.path.c_str()) != 0) return dosError(errno, target.path);
  return 0;
}

// Makes the exchange of names durable, not the contents of `from`: whoever wrote that file has to
// sync it before this call.
int RealDisk::replaceFile(const std::string& from, const std::string& to) {
  HostPath source = resolve(from);
  if (source.error) return source.error;
  HostPath target = resolve(to);
  if (target.error) return target.error;
  if (!exists(source.path)) return dosError(ENOENT, source.path);
  if (isDirectory(source.path) || isDirectory(target.path)) return DOS_PATH_ACCESS;
  // With both names in one directory, a single syncDirectory covers the name that goes and the one
  // that is replaced.
  if (parentOf(source.path) != parentOf(target.path)) return DOS_RENAME_ACROSS_DISKS;
  // rename(2) swaps the directory entry in one step: no moment without the file.
  if (rename(source.path.c_str(), target.path.c_str()) != 0) return dosError(errno, target.path);
  // An error from here comes after the rename, so `to` already names the new file although the
  // call reports a failure.
  return syncDirectory(parentOf(target.path));
}

int RealDisk::filePermissions(const std::string& path, int* permissions) {
  return permissionsOf(resolve(path), permissions);
}

// Gives the index of the first path whose check does not end in a missing-file error, or
// paths.size() when there is none. A path that fails for another reason therefore stops the search
// too.
std::size_t RealDisk::firstPresentFile(const std::vector<std::string>& paths) {
  // Listings last for this one call: many paths in one directory cost a single reading of it, and
  // the next call sees the directory afresh. A directory that could not be read is remembered as
  // empty.
  std::map<std::string, std::vector<std::string>> listed;
  const ListDirectory listedOnce = [&listed](const std::string& directory) {
    const auto [at, fresh] = listed.try_emplace(directory);
    if (fresh) at->second = listHostDirectory(directory);
    return at->second;
  };
  for (std::size_t i = 0; i < paths.size(); ++i) {
    int permissions = 0;
    if (!isMissingFileError(permissionsOf(resolve(paths[i], listedOnce), &permissions))) return i;
  }
  return paths.size();
}

// Passes on the same twelve bits (07777) that filePermissions reports, so the value read from one
// file can be set on another unchanged.
int RealDisk::setFilePermissions(const std::string& path, int permissions) {
  HostPath host = resolve(path);
  if (host.error) return host.error;
  if (isDirectory(host.path)) return DOS_PATH_ACCESS;
  if (chmod(host.path.c_str(), static_cast<mode_t>(permissions & 07777)) != 0) return dosError(errno, host.path);
  return 0;
}

}  // namespace zorlog

namespace zorlog {

namespace {

// The lock lives as long as the open descriptor, and closing it in the destructor releases it. A
// copy would close the same number twice, so copying is ruled out.
class HostLock : public FileLock {
 public:
  explicit HostLock(int fd) : fd_(fd) {}
  ~HostLock() override { ::close(fd_); }
  HostLock(const HostLock&) = delete;
  HostLock& operator=(const HostLock&) = delete;

 private:
  int fd_;
};

// The process number written in a lock file, or 0.
int holderWrittenIn(int fd) {
  // At most 31 bytes are read into 32 zeroed ones, so a NUL always ends the text for strtol, which
  // stops at the line end: "1234\r\n" gives 1234.
  char text[32] = {};
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  const long number = std::strtol(text, nullptr, 10);
  // Text without a number, zero, a negative number and anything from INT_MAX up give 0.
  return number > 0 && number < INT_MAX ? static_cast<int>(number) : 0;
}

}  // namespace

// Tries once without waiting and ends in one of three ways: `lock` is set, `heldElsewhere` is set
// with the holder's number, or `error` is set. The lock file itself stays on the disk afterwards.
LockAttempt RealDisk::lockFile(const std::string& path) {
  LockAttempt attempt;
  const HostPath host = resolve(path);
  if (host.error) {
    attempt.error = host.error;
    return attempt;
  }
  // A lock file that cannot be written (a read-only folder) can still be locked.
  bool writable = true;
  int fd = open(host.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, DEFAULT_FILE_PERMISSIONS);
  if (fd < 0) {
    writable = false;
    // Creates nothing, so a missing file that could not be created fails here as well, and it is
    // this open's errno that is reported.
    fd = open(host.path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) {
    attempt.error = dosError(errno, host.path);
    return attempt;
  }
  int locked;
  do {
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK. The lock belongs to this one open
    // of the file, so a second lockFile on it within the same process is refused too.
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    if (errno == EWOULDBLOCK) {
      attempt.heldElsewhere = true;
      // May be 0 for a lock that is held, as the holder writes its number only after it has the
      // lock and may be unable to write at all.
      attempt.holder = holderWrittenIn(fd);
    } else {
      attempt.error = dosError(errno, host.path);
    }
    ::close(fd);
    return attempt;
  }
  if (writable) {
    // Only for whoever is refused: a failure to write it changes nothing about the lock.
    const std::string number = std::to_string(getpid()) + "\r\n";
    // The old contents are cut away first, or a shorter number would leave the tail of a longer
    // one behind it.
    if (ftruncate(fd, 0) == 0 && pwrite(fd, number.data(), number.size(), 0) < 0) {
      // nothing to do: the lock holds all the same
    }
  }
  // From here the descriptor belongs to the HostLock; closing it in this method would drop the
  // lock just won.
  attempt.lock = std::make_unique<HostLock>(fd);
  return attempt;
}

}  // namespace zorlog
