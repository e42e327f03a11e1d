// The program's file operations on DOS paths. Every failure goes with its DOS error number
// to the program-wide handler. A failure the caller expects (an ExpectedFailure held over
// the operation) ends nothing: the operation gives nullptr or its FileOutcome, the caller
// checks that one value and goes on; any other failure is fatal.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_error_flags.h"
#include "common/file_failure.h"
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

  // While one lives, a failing operation of `files` ends nothing: the handler is only told
  // (zorlog beeps), the operation gives nullptr or its failed outcome, and outcome() gives
  // the first failure, of a file opened meanwhile too (its writes, its close). Guards nest;
  // each ends with the state of the one around it as it found it.
  //
  //   FileSystem::ExpectedFailure expected(files);
  //   const FileOutcome removed = files.deleteFile(name);
  //   if (!removed) ... removed.reason() ...
  class ExpectedFailure {
   public:
    explicit ExpectedFailure(FileSystem& files) : guard_(files.flags_) {}
    // The first failure since the guard began or since the last call; reading clears it.
    FileOutcome outcome() { return FileOutcome{guard_.failure()}; }

   private:
    ExpectedFileFailure guard_;
  };
  // Whether an ExpectedFailure is held.
  bool expectingFailure() const { return flags_.expectingFileError; }

  std::unique_ptr<InputFile> openForReading(const std::string& path);
  // The text of a file read before, read as if it had been opened here (its faults, as a
  // read past its end, reported as those of a file opened here).
  std::unique_ptr<InputFile> readerOf(std::string_view text);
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
  // Each call below gives its outcome: ok, or the error number of its first failure.
  FileOutcome changeDirectory(const std::string& path);
  FileOutcome makeDirectory(const std::string& path);
  FileOutcome deleteFile(const std::string& path);
  // Byte for byte, with the permission bits of `from` (a program stays runnable); the
  // target is written whole as by writeWholeFile.
  FileOutcome copyFile(const std::string& from, const std::string& to);
  // Never replaces an existing file (DOS_FILE_ALREADY_EXISTS).
  FileOutcome renameFile(const std::string& from, const std::string& to);

  // The replacing and the appending above in one step each: ok when the whole text reached
  // the file.
  FileOutcome writeWholeFile(const std::string& path, std::string_view contents,
                      const std::string& scratchPath = "",
                      std::optional<int> permissions = std::nullopt);
  FileOutcome appendToFile(const std::string& path, std::string_view text);
  // True only when the disk says that there is no file `path` (nor the folder it would lie
  // in). It asks without reporting anything: a file it cannot even look at counts as
  // present, so that the caller's read of it reports the failure.
  bool isMissing(const std::string& path);
  // The first of `paths` that is not missing, looking no further, or paths.size(): a
  // directory is looked through once for them all.
  std::size_t firstPresentFile(const std::vector<std::string>& paths);
  // As a host path.
  std::string currentDirectory() const { return disk_.currentDirectory(); }

  // Hands `errorNumber` to the handler, as expected while an ExpectedFailure is held. Without
  // a handler an unexpected failure is a fault of the program: std::runtime_error.
  void reportError(int errorNumber);

 private:
  bool succeeded(int errorNumber);
  // The outcome of `step` (true: done), with the first error reported meanwhile.
  template <typename Step>
  FileOutcome outcomeOf(Step step);
  ErrorReport reporter();
  std::unique_ptr<OutputFile> outputFile(int errorNumber, std::unique_ptr<OutputStream> stream);
  // Reads `path` and cuts it in place at a character 26; `*end` is its length after that
  // (0 for a missing file, `*exists` then false).
  int cutAtEndOfFileMark(const std::string& path, size_t* end, std::string* bytes, bool* exists);

  Disk& disk_;
  RunTimeErrorHandler* handler_ = nullptr;
  // Whether a failure is expected and which one came; only ExpectedFailure changes them.
  FileErrorFlags flags_;
  // The first error reported since the latest call with an outcome began.
  int callError_ = 0;
};

}  // namespace zorlog
