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
  // Byte for byte, with the permission bits of `from` (a program stays runnable); the
  // target is written whole as by writeWholeFile.
  bool copyFile(const std::string& from, const std::string& to);
  // Never replaces an existing file (DOS_FILE_ALREADY_EXISTS).
  bool renameFile(const std::string& from, const std::string& to);

  // The two ways the files users rely on are written; neither ever leaves half a file.
  // `contents` becomes the whole file `path`: written into `scratchPath` beside it (by
  // default `path` + ".new"), flushed to the medium and put in the place of `path` in one
  // step. After a failure, a crash or a power cut `path` is either what it was or the
  // whole new text; a failed attempt removes its scratch file. The file gets `permissions`
  // when they are given, else it keeps the bits of the file it replaces.
  bool writeWholeFile(const std::string& path, std::string_view contents,
                      const std::string& scratchPath = "",
                      std::optional<int> permissions = std::nullopt);
  // `text` goes after the last line of the file (in front of a character 26 that ended it),
  // all of it or nothing: when the writing fails part way (a full disk) the file is cut
  // back to where it ended. A last line without its line end is ended with CR LF first, so
  // that the first new line is not glued onto it. A missing file is created (and removed
  // again when the writing fails). The text is flushed to the medium before this returns.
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
  // Writes `bytes` to `stream`, flushes it to the medium and closes it: the first failure.
  static int writeSyncClose(OutputStream& stream, std::string_view bytes);

  Disk& disk_;
  RunTimeErrorHandler* handler_ = nullptr;
};

}  // namespace zorlog
