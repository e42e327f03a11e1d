// The program's file operations on DOS paths. Every failure goes with its DOS error number
// to the program-wide handler; when the handler returns (the failure was expected), the
// operation gives nullptr or false and the caller goes on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/run_time_error.h"
#include "common/text_file.h"
#include "platform/disk.h"

namespace zorlog {

// The files opened here report their own failures through this object: they must not
// outlive it.
class FileSystem {
 public:
  explicit FileSystem(Disk& disk) : disk_(disk) {}
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  void setErrorHandler(RunTimeErrorHandler* handler) { handler_ = handler; }

  std::unique_ptr<InputFile> openForReading(const std::string& path);
  // Creates the file, or empties it.
  std::unique_ptr<OutputFile> openForWriting(const std::string& path);
  // Lines go after the last line of the file, in front of a character 26 that ended it;
  // a missing file is created.
  std::unique_ptr<OutputFile> openForAppending(const std::string& path);
  bool changeDirectory(const std::string& path);
  bool makeDirectory(const std::string& path);
  bool deleteFile(const std::string& path);
  // Byte for byte, with the permission bits of `from`; an existing target is replaced in
  // one step and is never left half-written (atomic_file.h).
  bool copyFile(const std::string& from, const std::string& to);
  // `bytes` become the whole file, which is replaced in one step (atomic_file.h).
  bool writeFileAtomically(const std::string& path, std::string_view bytes,
                           std::optional<int> permissions = std::nullopt);
  // Never replaces an existing file (DOS_FILE_ALREADY_EXISTS).
  bool renameFile(const std::string& from, const std::string& to);
  // As a host path.
  std::string currentDirectory() const { return disk_.currentDirectory(); }

  // Hands `errorNumber` to the handler. Without a handler a failure is a fault of the
  // program: std::runtime_error.
  void reportError(int errorNumber);

 private:
  bool succeeded(int errorNumber);
  ErrorReport reporter();
  std::unique_ptr<OutputFile> outputFile(int errorNumber, std::unique_ptr<OutputStream> stream);

  Disk& disk_;
  RunTimeErrorHandler* handler_ = nullptr;
};

}  // namespace zorlog
