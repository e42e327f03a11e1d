#include "common/file_system.h"

#include <stdexcept>

#include "common/atomic_file.h"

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
  return std::make_unique<InputFile>(bytes, reporter());
}

std::unique_ptr<OutputFile> FileSystem::openForWriting(const std::string& path) {
  std::unique_ptr<OutputStream> stream;
  int error = disk_.openForWriting(path, &stream);
  return outputFile(error, std::move(stream));
}

std::unique_ptr<OutputFile> FileSystem::openForAppending(const std::string& path) {
  // What follows a character 26 is no part of the file: lines appended behind it would
  // never be read. The file is cut there first, in place, so that nothing before it is
  // ever at risk.
  std::string bytes;
  std::unique_ptr<OutputStream> stream;
  int error = 0;
  if (disk_.readFile(path, &bytes) == 0) {
    const size_t end = bytes.find('\x1a');
    if (end != std::string::npos) error = disk_.truncateFile(path, end);
  }
  if (error == 0) error = disk_.openForAppending(path, &stream);
  return outputFile(error, std::move(stream));
}

bool FileSystem::changeDirectory(const std::string& path) {
  return succeeded(disk_.changeDirectory(path));
}

bool FileSystem::makeDirectory(const std::string& path) {
  return succeeded(disk_.makeDirectory(path));
}

bool FileSystem::deleteFile(const std::string& path) { return succeeded(disk_.removeFile(path)); }

bool FileSystem::copyFile(const std::string& from, const std::string& to) {
  return succeeded(copyFileAtomically(disk_, from, to));
}

bool FileSystem::writeFileAtomically(const std::string& path, std::string_view bytes,
                                     std::optional<int> permissions) {
  return succeeded(zorlog::writeFileAtomically(disk_, path, bytes, permissions));
}

bool FileSystem::renameFile(const std::string& from, const std::string& to) {
  return succeeded(disk_.renameFile(from, to));
}

}  // namespace zorlog
