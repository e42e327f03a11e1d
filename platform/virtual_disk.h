// A file system in memory for the tests: files can be laid out and read back by host path,
// and failures can be injected (a drive that is not ready, a disk that fills up, a path
// that fails with a given number). Paths map onto it as onto the real disk. Its streams
// write into it and must not outlive it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/dos_path.h"

namespace zorlog {

// Thrown by VirtualDisk::crashAtOperation: the process died there.
struct SimulatedCrash {};

class VirtualDisk : public Disk {
 public:
  // Both folders (absolute host paths) exist from the start; the start folder is the first
  // current directory.
  explicit VirtualDisk(const std::string& startFolder = "/start",
                       const std::string& homeFolder = "/home");

  int readFile(const std::string& path, std::string* contents) override;
  int openForWriting(const std::string& path, std::unique_ptr<OutputStream>* stream) override;
  int openForAppending(const std::string& path, std::unique_ptr<OutputStream>* stream) override;
  int changeDirectory(const std::string& path) override;
  int makeDirectory(const std::string& path) override;
  int removeFile(const std::string& path) override;
  int truncateFile(const std::string& path, size_t size) override;
  int renameFile(const std::string& from, const std::string& to) override;
  int replaceFile(const std::string& from, const std::string& to) override;
  int filePermissions(const std::string& path, int* permissions) override;
  int setFilePermissions(const std::string& path, int permissions) override;
  std::string currentDirectory() const override { return current_; }
  // A lock of this disk's own: a second lock of the same file, while the first is held,
  // is refused as another process's (with the process number of the first).
  LockAttempt lockFile(const std::string& path) override;
  // The process number that the locks taken from now on write and report (1000 at first).
  void setProcessNumber(int number) { processNumber_ = number; }

  // Laying out and reading back, by absolute host path. Missing directories on the way are
  // made.
  void addFile(const std::string& hostPath, std::string bytes,
               int permissions = DEFAULT_FILE_PERMISSIONS);
  void addDirectory(const std::string& hostPath);
  std::optional<std::string> file(const std::string& hostPath) const;
  // The permission bits of a file (a file written anew has the default ones).
  std::optional<int> permissions(const std::string& hostPath) const;
  bool hasDirectory(const std::string& hostPath) const;
  // Every file, by host path in name order.
  std::vector<std::string> files() const;

  // Failures. A drive that is not ready fails every operation on a path that names it, or
  // that lies in its folder, with DOS_DISK_NOT_READY, writes to files open there included.
  void setDriveNotReady(char drive, bool notReady = true);
  // From now on only `bytes` more bytes fit; a write beyond writes what fits and fails
  // with DOS_DISK_FULL.
  void setDiskFullAfter(size_t bytes);
  // Every operation on the file or directory `dosPath` maps to now (letter case aside),
  // writes to it included, fails with `errorNumber`.
  void failPath(const std::string& dosPath, int errorNumber);
  // The `n`th operation from now (1: the next one) fails with `errorNumber` and changes
  // nothing. Every call counts: reads, opens, writes, syncs and closes of streams,
  // removals, cuts, renames, replacements, directory changes and creations, locks.
  void failOperation(int n, int errorNumber);
  // The program is killed at the `n`th operation from now: that operation never happens
  // and throws SimulatedCrash; the disk keeps what was written before it.
  void crashAtOperation(int n);
  // Operations made since the disk was created.
  int operationCount() const { return operations_; }
  // From now on the bytes each write to a file asks for are kept, in order (failed ones
  // included): with setDiskFullAfter, a test then fills the disk at any one of them.
  void keepWriteSizes() { keepWriteSizes_ = true; }
  const std::vector<size_t>& writeSizes() const { return writeSizes_; }
  void clearFailures();

 private:
  class Stream;
  class Lock;

  HostPath resolve(const std::string& path) const;
  // The injected failure of an operation on `host`, or 0.
  int injectedFailure(const HostPath& host) const;
  // Counts one operation; its injected failure, or 0. Throws SimulatedCrash.
  int nextOperation();
  int missingError(const std::string& hostPath) const;
  // Where `path` lands, and the error of getting there (a bad path, an injected failure).
  int reach(const std::string& path, HostPath* host) const;
  // The same for an existing file: a directory there, or nothing, is an error too.
  int reachFile(const std::string& path, HostPath* host) const;
  int openStream(const std::string& path, bool truncate, std::unique_ptr<OutputStream>* stream);
  int writeTo(const HostPath& host, std::string_view bytes);
  // Gives the file `from`, with its permission bits, the name `to`, replacing a file there.
  void moveFile(const std::string& from, const std::string& to);
  std::vector<std::string> list(const std::string& hostDirectory) const;

  DosDrives drives_;
  std::string current_;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> permissions_;  // of the files whose bits are not the default
  std::set<std::string> directories_;
  std::set<char> notReady_;
  std::optional<size_t> spaceLeft_;
  std::vector<std::pair<std::string, int>> failingPaths_;  // host path, error number
  int operations_ = 0;
  bool keepWriteSizes_ = false;
  std::vector<size_t> writeSizes_;
  std::map<int, int> failingOperations_;  // operation number, error number
  std::optional<int> crashAt_;
  std::map<std::string, int> locks_;  // host path, number of the process holding it
  int processNumber_ = 1000;
};

}  // namespace zorlog
