#include "common/file_system.h"

#include <stdexcept>
#include <utility>

namespace zorlog {

void FileSystem::reportError(int errorNumber) {
  if (callError_ == 0) callError_ = errorNumber;
  if (flags_.expectingFileError) {
    flags_.recordFailure(errorNumber);
    if (handler_) handler_->onExpectedFailure(errorNumber);
    return;
  }
  if (!handler_) {
    throw std::runtime_error("file error " + std::to_string(errorNumber) +
                             " without an error handler");
  }
  handler_->onRunTimeError(errorNumber);
}

bool FileSystem::succeeded(int errorNumber) {
  if (errorNumber == 0) return true;
  reportError(errorNumber);
  return false;
}

template <typename Step>
FileOutcome FileSystem::outcomeOf(Step step) {
  callError_ = 0;
  if (step()) return {};
  // A step fails only by a report; -1 should one ever fail without.
  return FileOutcome{callError_ != 0 ? callError_ : -1};
}

ErrorReport FileSystem::reporter() {
  return [this](int errorNumber) { reportError(errorNumber); };
}

std::unique_ptr<OutputFile> FileSystem::outputFile(int errorNumber,
                                                   std::unique_ptr<OutputStream> stream) {
  if (!succeeded(errorNumber)) return nullptr;
  return std::make_unique<OutputFile>(std::move(stream), reporter());
}

std::unique_ptr<InputFile> FileSystem::openForReading(const std::string& path) {
  FileBytes bytes;
  if (!succeeded(disk_.readFileBytes(path, &bytes))) return nullptr;
  return std::make_unique<InputFile>(std::move(bytes), reporter());
}

std::unique_ptr<InputFile> FileSystem::readerOf(std::string_view text) {
  return std::make_unique<InputFile>(text, reporter());
}

std::unique_ptr<OutputFile> FileSystem::openForWriting(const std::string& path) {
  std::unique_ptr<OutputStream> stream;
  int error = disk_.openForWriting(path, &stream);
  return outputFile(error, std::move(stream));
}

int FileSystem::cutAtEndOfFileMark(const std::string& path, size_t* end, std::string* bytes,
                                   bool* exists) {
  // What follows a character 26 is no part of the file: lines appended behind it would
  // never be read. The file is cut there, in place, so that nothing before it is ever at
  // risk.
  int error = disk_.readFile(path, bytes);
  *exists = error == 0;
  *end = 0;
  if (error == DOS_FILE_NOT_FOUND) return 0;
  if (error) return error;
  *end = bytes->find('\x1a');
  if (*end == std::string::npos) {
    *end = bytes->size();
    return 0;
  }
  return disk_.truncateFile(path, *end);
}

std::unique_ptr<OutputFile> FileSystem::openForAppending(const std::string& path) {
  std::string old;
  size_t end = 0;
  bool exists = false;
  // A file that cannot be read has no length to cut back to: it is not touched.
  if (!succeeded(cutAtEndOfFileMark(path, &end, &old, &exists))) return nullptr;
  std::unique_ptr<OutputStream> stream;
  if (!succeeded(disk_.openForAppending(path, &stream))) return nullptr;
  // A last line without its line end is ended first, so that the first new line is not
  // glued onto it.
  std::string lineEnd;
  if (end > 0 && old[end - 1] != '\n' && old[end - 1] != '\r') lineEnd = "\r\n";
  OutputFile::Ending ending;
  ending.undo = [this, path, end, exists] {
    // Back to where the file ended: never half a line, never half of what was appended.
    if (exists) {
      disk_.truncateFile(path, end);
    } else {
      disk_.removeFile(path);
    }
  };
  return std::make_unique<OutputFile>(std::move(stream), reporter(), std::move(ending), std::move(lineEnd));
}

std::unique_ptr<OutputFile> FileSystem::openForReplacing(const std::string& path, const std::string& scratchPath,
                                                         std::optional<int> permissions) {
  const std::string scratch = scratchPath.empty() ? path + ".new" : scratchPath;
  if (!permissions) {
    // The replacement keeps the bits of the file it replaces; a new file gets the usual ones.
    int bits = 0;
    const int error = disk_.filePermissions(path, &bits);
    if (error == 0) permissions = bits;
    if (error && error != DOS_FILE_NOT_FOUND) {
      succeeded(error);
      return nullptr;
    }
  }
  std::unique_ptr<OutputStream> stream;
  if (!succeeded(disk_.openForWriting(scratch, &stream))) return nullptr;
  // The bits are set before the text is flushed, so that both reach the medium together.
  if (permissions) {
    if (const int error = disk_.setFilePermissions(scratch, *permissions)) {
      stream->close();
      disk_.removeFile(scratch);
      succeeded(error);
      return nullptr;
    }
  }
  OutputFile::Ending ending;
  ending.commit = [this, scratch, path] { return disk_.replaceFile(scratch, path); };
  ending.undo = [this, scratch] { disk_.removeFile(scratch); };  // the old file is still whole
  return std::make_unique<OutputFile>(std::move(stream), reporter(), std::move(ending));
}

FileOutcome FileSystem::writeWholeFile(const std::string& path, std::string_view contents,
                                       const std::string& scratchPath, std::optional<int> permissions) {
  return outcomeOf([&] {
    std::unique_ptr<OutputFile> file = openForReplacing(path, scratchPath, permissions);
    return file && file->write(contents) && file->close();
  });
}

FileOutcome FileSystem::appendToFile(const std::string& path, std::string_view text) {
  return outcomeOf([&] {
    std::unique_ptr<OutputFile> file = openForAppending(path);
    return file && file->write(text) && file->close();
  });
}

bool FileSystem::isMissing(const std::string& path) { return disk_.firstPresentFile({path}) != 0; }

std::size_t FileSystem::firstPresentFile(const std::vector<std::string>& paths) {
  return disk_.firstPresentFile(paths);
}

FileOutcome FileSystem::changeDirectory(const std::string& path) {
  return outcomeOf([&] { return succeeded(disk_.changeDirectory(path)); });
}

FileOutcome FileSystem::makeDirectory(const std::string& path) {
  return outcomeOf([&] { return succeeded(disk_.makeDirectory(path)); });
}

FileOutcome FileSystem::deleteFile(const std::string& path) {
  return outcomeOf([&] { return succeeded(disk_.removeFile(path)); });
}

FileOutcome FileSystem::copyFile(const std::string& from, const std::string& to) {
  std::string bytes;
  int permissions = 0;
  int error = disk_.readFile(from, &bytes);
  if (!error) error = disk_.filePermissions(from, &permissions);
  if (error) return outcomeOf([&] { return succeeded(error); });
  return writeWholeFile(to, bytes, "", permissions);
}

FileOutcome FileSystem::renameFile(const std::string& from, const std::string& to) {
  return outcomeOf([&] { return succeeded(disk_.renameFile(from, to)); });
}

}  // namespace zorlog
