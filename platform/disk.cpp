/*
 * Supplies the Disk operations that need no host access of their own, by building them on the
 * abstract ones. Reading into FileBytes or as a stream first takes the whole file through
 * readFile; a copy is one readFile and one write.
 */
#include "platform/disk.h"

#include <algorithm>

namespace zorlog {

bool isMissingFileError(int error) { return error == DOS_FILE_NOT_FOUND || error == DOS_PATH_NOT_FOUND; }

std::size_t Disk::firstPresentFile(const std::vector<std::string>& paths) {
  for (std::size_t i = 0; i < paths.size(); ++i) {
    int permissions = 0;
    // Any other error, such as DOS_PATH_ACCESS for a directory, counts as present.
    if (!isMissingFileError(filePermissions(paths[i], &permissions))) return i;
  }
  return paths.size();
}

int Disk::readFileBytes(const std::string& path, FileBytes* contents) {
  std::string bytes;
  if (int error = readFile(path, &bytes)) return error;
  *contents = FileBytes(bytes);
  return 0;
}

int TextInputStream::read(char* buffer, size_t size, size_t* got) {
  *got = std::min(size, text_.size() - position_);
  text_.copy(buffer, *got, position_);
  position_ += *got;
  return 0;
}

int Disk::openForReading(const std::string& path, std::unique_ptr<InputStream>* stream) {
  std::string bytes;
  if (int error = readFile(path, &bytes)) return error;
  *stream = std::make_unique<TextInputStream>(std::move(bytes));
  return 0;
}

int Disk::copyFile(const std::string& from, const std::string& to) {
  std::string bytes;
  // A failed read returns before `to` is created or emptied.
  if (int error = readFile(from, &bytes)) return error;
  std::unique_ptr<OutputStream> target;
  if (int error = openForWriting(to, &target)) return error;
  int error = target->write(bytes);
  // Closed even after a failed write, whose error then wins.
  int closeError = target->close();
  return error ? error : closeError;
}

}  // namespace zorlog
