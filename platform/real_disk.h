// The host's own file system (POSIX), reached through DOS paths.
#pragma once

#include <memory>
#include <string>

#include "platform/disk.h"
#include "platform/dos_path.h"

namespace zorlog {

// The process's standard input as a file to read (it stays open when the stream goes).
std::unique_ptr<InputStream> standardInput();
// The process's working directory, where a program was started ("." when it cannot be told).
std::string processWorkingDirectory();

class RealDisk : public Disk {
 public:
  // `startFolder` becomes A: and B: and the first current directory; `homeFolder` is C:.
  // Relative folders are taken from the process's working directory.
  RealDisk(const std::string& startFolder, const std::string& homeFolder);
  // The same with A: and B: elsewhere: `disketteFolder` (the installer's diskette when it
  // was not started from one), while the current directory is still `startFolder`.
  RealDisk(const std::string& startFolder, const std::string& homeFolder,
           const std::string& disketteFolder);

  int readFile(const std::string& path, std::string* contents) override;
  int readFileBytes(const std::string& path, FileBytes* contents) override;
  int openForReading(const std::string& path, std::unique_ptr<InputStream>* stream) override;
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
  // Each directory is listed once for all the names to be found in another letter case.
  std::size_t firstPresentFile(const std::vector<std::string>& paths) override;
  // The disk's own current directory: the process's working directory is never changed.
  std::string currentDirectory() const override { return current_; }
  // flock(2) on the file, which the host drops when its holder ends.
  LockAttempt lockFile(const std::string& path) override;

 private:
  HostPath resolve(const std::string& path) const;
  HostPath resolve(const std::string& path, const ListDirectory& list) const;
  int openStream(const std::string& path, int flags, std::unique_ptr<OutputStream>* stream);
  template <typename Bytes>
  int readInto(const std::string& path, Bytes& bytes);

  DosDrives drives_;
  std::string current_;
};

}  // namespace zorlog
