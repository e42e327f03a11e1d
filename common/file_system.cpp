#include "common/file_system.h"

#include <stdexcept>
#include <utility>

namespace zorlog {

void FileSystem::reportError(int errorNumber) {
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

ErrorReport FileSystem::reporter() {
  return [this](int errorNumber) { reportError(errorNumber); };
}

std::unique_ptr<OutputFile> FileSystem::outputFile(int errorNumber,
                                                   std::unique_ptr<OutputStream> stream) {
  if (!succeeded(errorNumber)) return nullptr;
  return std::make_unique<OutputFile>(std::move(stream), reporter());
}

std::unique_ptr<InputFile> FileSystem::openForReading(const std::string& path) {
  std::string bytes;
  if (!succeeded(disk_.readFile(path, &bytes))) return nullptr;
  return std::make_unique<InputFile>(std::move(bytes), reporter());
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
  std::string bytes;
  size_t end = 0;
  bool exists = false;
  std::unique_ptr<OutputStream> stream;
  int error = cutAtEndOfFileMark(path, &end, &bytes, &exists);
  // A file that cannot be read fails again at the opening, with its own number.
  if (error == 0 || !exists) error = disk_.openForAppending(path, &stream);
  return outputFile(error, std::move(stream));
}

int FileSystem::writeSyncClose(OutputStream& stream, std::string_view bytes) {
  int error = stream.write(bytes);
  if (!error) error = stream.sync();
  int closeError = stream.close();
  return error ? error : closeError;
}

bool FileSystem::writeWholeFile(const std::string& path, std::string_view contents,
                                const std::string& scratchPath) {
  const std::string scratch = scratchPath.empty() ? path + ".new" : scratchPath;
  std::unique_ptr<OutputStream> stream;
  int error = disk_.openForWriting(scratch, &stream);
  if (error) return succeeded(error);
  error = writeSyncClose(*stream, contents);
  if (!error) error = disk_.replaceFile(scratch, path);
  if (error) disk_.removeFile(scratch);  // the old file is still whole
  return succeeded(error);
}

bool FileSystem::appendToFile(const std::string& path, std::string_view text) {
  std::string old;
  size_t end = 0;
  bool exists = false;
  if (int error = cutAtEndOfFileMark(path, &end, &old, &exists)) return succeeded(error);
  std::string bytes;
  if (end > 0 && old[end - 1] != '\n' && old[end - 1] != '\r') bytes = "\r\n";
  bytes += text;
  std::unique_ptr<OutputStream> stream;
  int error = disk_.openForAppending(path, &stream);
  if (error) return succeeded(error);
  error = writeSyncClose(*stream, bytes);
  if (error) {
    // Back to where the file ended: never half a line, never half of what was appended.
    if (exists) {
      disk_.truncateFile(path, end);
    } else {
      disk_.removeFile(path);
    }
  }
  return succeeded(error);
}

bool FileSystem::changeDirectory(const std::string& path) {
  return succeeded(disk_.changeDirectory(path));
}

bool FileSystem::makeDirectory(const std::string& path) {
  return succeeded(disk_.makeDirectory(path));
}

bool FileSystem::deleteFile(const std::string& path) { return succeeded(disk_.removeFile(path)); }

bool FileSystem::copyFile(const std::string& from, const std::string& to) {
  return succeeded(disk_.copyFile(from, to));
}

bool FileSystem::renameFile(const std::string& from, const std::string& to) {
  return succeeded(disk_.renameFile(from, to));
}

}  // namespace zorlog
