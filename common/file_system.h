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
  // Lines go after the last line of the file (in front of a character 26 that ended it,
  // after a line end that its last line lacked); a missing file is created. All of what is
  // written or nothing: when a write, or the flush to the medium at close, fails, the file
  // is first cut back to where it ended (a file this created is removed), then the failure
  // is reported. A file that exists but cannot be read is not opened.
  std::unique_ptr<OutputFile> openForAppending(const std::string& path);
  // What is written becomes the whole file `path` at close: it goes into `scratchPath`
  // beside it (by default `path` + ".new"), which close flushes to the medium and puts in
  // the place of `path` in one step. After a failure, a crash or a power cut `path` is
  // either what it was or the whole new text; a failed attempt removes its scratch file.
  // The file gets `permissions` when they are given, else it keeps the bits of the file it
  // replaces.
  std::unique_ptr<OutputFile> openForReplacing(const std::string& path, const std::string& scratchPath = "",
                                               std::optional<int> permissions = std::nullopt);
  bool changeDirectory(const std::string& path);
  bool makeDirectory(const std::string& path);
  bool deleteFile(const std::string& path);
  // Byte for byte, with the permission bits of `from` (a program stays runnable); the
  // target is written whole as by writeWholeFile.
  bool copyFile(const std::string& from, const std::string& to);
  // Never replaces an existing file (DOS_FILE_ALREADY_EXISTS).
  bool renameFile(const std::string& from, const std::string& to);

  // The two above in one step each: true when the whole text reached the file.
  bool writeWholeFile(const std::string& path, std::string_view contents,
                      const std::string& scratchPath = "",
                      std::optional<int> permissions = std::nullopt);
  bool appendToFile(const std::string& path, std::string_view text);
  // As a host path.
  std::string currentDirectory() const { return disk_.currentDirectory(); }

  // Hands `errorNumber` to the handler. Without a handler a failure is a fault of the
  // program: std::runtime_error.
  void reportError(int errorNumber);

 private:
  bool succeeded(int errorNumber);
  ErrorReport reporter();
  std::unique_ptr<OutputFile> outputFile(int errorNumber, std::unique_ptr<OutputStream> stream);
  // Reads `path` and cuts it in place at a character 26; `*end` is its length after that
  // (0 for a missing file, `*exists` then false).
  int cutAtEndOfFileMark(const std::string& path, size_t* end, std::string* bytes, bool* exists);

  Disk& disk_;
  RunTimeErrorHandler* handler_ = nullptr;
};

}  // namespace zorlog
