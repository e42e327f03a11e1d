// The file system as the program sees it: DOS paths with drive letters, and every failure
// reported as a DOS error number (0 means success).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_bytes.h"

namespace zorlog {

// The DOS error numbers of file operations.
constexpr int DOS_BAD_FILE_NUMBER = 52;      // read or write on a file that is not open
constexpr int DOS_FILE_NOT_FOUND = 53;
constexpr int DOS_DEVICE_IO_ERROR = 57;
constexpr int DOS_FILE_ALREADY_EXISTS = 58;  // a rename onto an existing name
constexpr int DOS_DISK_FULL = 61;
constexpr int DOS_READ_PAST_END = 62;
constexpr int DOS_BAD_FILE_NAME = 64;
constexpr int DOS_TOO_MANY_FILES = 67;
constexpr int DOS_PERMISSION_DENIED = 70;    // a file or directory the user may not write
constexpr int DOS_READ_ONLY_DISK = 72;       // a medium mounted read-only (the host's own number)
constexpr int DOS_DISK_NOT_READY = 71;       // a drive with nothing behind it
constexpr int DOS_RENAME_ACROSS_DISKS = 74;
constexpr int DOS_PATH_ACCESS = 75;          // a directory where a file is wanted, an existing directory
constexpr int DOS_PATH_NOT_FOUND = 76;

// A file open for writing. Every write reaches the host file at once, so whatever was
// written before a crash is there for anyone who looks.
class OutputStream {
 public:
  virtual ~OutputStream() = default;
  // 0, or the error number: DOS_DISK_FULL when only part of `bytes` fitted,
  // DOS_BAD_FILE_NUMBER after close.
  virtual int write(std::string_view bytes) = 0;
  // Makes what was written durable: on the medium itself, not only in the host's caches,
  // so that it survives a power cut. 0, or an error number.
  virtual int sync() = 0;
  // 0, or an error number. Closing a closed stream does nothing.
  virtual int close() = 0;
};

// An advisory lock on a file, held by this process until the object goes or the process
// ends, however it ends (the host drops it with the process, so a killed program never
// leaves it behind).
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// What lockFile found: the lock taken, or held by another process (whose number, when it
// could be learnt, is `holder`), or an error number when no lock could be tried at all.
struct LockAttempt {
  std::unique_ptr<FileLock> lock;
  bool heldElsewhere = false;
  int holder = 0;
  int error = 0;
};

// A file open for reading a piece at a time: a plain file, or anything else that reads as
// one (a pipe, a device, standard input), which may never end.
class InputStream {
 public:
  virtual ~InputStream() = default;
  // Up to `size` bytes into `buffer`; `*got` is how many, 0 at the end. 0, or an error
  // number.
  virtual int read(char* buffer, size_t size, size_t* got) = 0;
};

// The bytes of a text, read as a file.
class TextInputStream : public InputStream {
 public:
  explicit TextInputStream(std::string text) : text_(std::move(text)) {}
  int read(char* buffer, size_t size, size_t* got) override;

 private:
  std::string text_;
  size_t position_ = 0;
};

// Permission bits of a file as the host keeps them (owner, group, others: read 4, write 2,
// run 1; 0755 for a program).
constexpr int DEFAULT_FILE_PERMISSIONS = 0644;

// Every operation takes DOS paths ("C:\ZORLOG\prom.vlr", "zorlog.cfg", "..\x") and returns
// 0 or a DOS error number. How the paths land on the host is told in dos_path.h.
// Whether a look at a file's permissions found no file there.
bool isMissingFileError(int error);

class Disk {
 public:
  virtual ~Disk() = default;

  // The whole file, as bytes.
  virtual int readFile(const std::string& path, std::string* contents) = 0;
  // The same, into memory of their own: what a file read whole to be kept is read with
  // (by default a copy of what readFile gives).
  virtual int readFileBytes(const std::string& path, FileBytes* contents);
  // The file, to be read a piece at a time: a pipe or a device will do as well, a
  // directory will not (DOS_PATH_ACCESS). By default the bytes readFile gives.
  virtual int openForReading(const std::string& path, std::unique_ptr<InputStream>* stream);
  // Creates the file, or empties it when it exists.
  virtual int openForWriting(const std::string& path, std::unique_ptr<OutputStream>* stream) = 0;
  // Writes go to the end of the file; a missing file is created.
  virtual int openForAppending(const std::string& path, std::unique_ptr<OutputStream>* stream) = 0;
  virtual int changeDirectory(const std::string& path) = 0;
  virtual int makeDirectory(const std::string& path) = 0;
  virtual int removeFile(const std::string& path) = 0;
  // Cuts an existing file to its first `size` bytes; what stands before them is untouched.
  virtual int truncateFile(const std::string& path, size_t size) = 0;
  // Byte for byte; an existing target is replaced.
  virtual int copyFile(const std::string& from, const std::string& to);
  // Fails with DOS_FILE_ALREADY_EXISTS when `to` exists: nothing is ever replaced.
  virtual int renameFile(const std::string& from, const std::string& to) = 0;
  // Puts the file `from` in the place of `to` in one step, and makes that step durable:
  // at every moment `to` is either what it was or the whole of `from`, even across a crash
  // or a power cut. `to` need not exist; both must lie in the same directory.
  virtual int replaceFile(const std::string& from, const std::string& to) = 0;
  // The permission bits of an existing file, and setting them exactly (past the process's
  // creation mask).
  virtual int filePermissions(const std::string& path, int* permissions) = 0;
  // The first of `paths`, in their order, where a file is (one that cannot even be looked
  // at counts as there; missing is "file not found" or "path not found" as its
  // permissions), or paths.size() when none is: the paths behind it are not looked at. A
  // disk may look through a directory once for all the names it has to find in another
  // letter case.
  virtual std::size_t firstPresentFile(const std::vector<std::string>& paths);
  virtual int setFilePermissions(const std::string& path, int permissions) = 0;
  // The current directory as a host path.
  virtual std::string currentDirectory() const = 0;
  // Takes the lock of the file `path` without waiting; the file is created when missing
  // and, where it can be written, holds the number of the process that holds the lock.
  virtual LockAttempt lockFile(const std::string& path) = 0;
};

}  // namespace zorlog
