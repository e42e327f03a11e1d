/*
 * Builds the default whole-file read and copy from the virtual readFile and openForWriting,
 * passing on the first error met.
 */
#include "platform/disk.h"

namespace zorlog {

int Disk::readFileBytes(const std::string& path, FileBytes* contents) {
  std::string bytes;
  if (int error = readFile(path, &bytes)) return error;
  *contents = FileBytes(bytes);
  return 0;
}

int Disk::copyFile(const std::string& from, const std::string& to) {
  std::string bytes;
  if (int error = readFile(from, &bytes)) return error;
  std::unique_ptr<OutputStream> target;
  if (int error = openForWriting(to, &target)) return error;
  // The stream is closed even after a failed write, whose error then takes precedence.
  int error = target->write(bytes);
  int closeError = target->close();
  return error ? error : closeError;
}

}  // namespace zorlog
