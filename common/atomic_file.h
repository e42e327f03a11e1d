// Files replaced whole. The new contents are written to a temporary file beside the old
// one, pushed onto the medium and renamed over it in one step, so that whoever looks (the
// next run, after a crash or a power cut) finds either the old file or the new one, never
// a part. On any failure the temporary file is removed and the old file stays as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/disk.h"

namespace zorlog {

// A file being written under a temporary name in the folder of its path, put in place by
// commit(). Dropped without a commit, it removes the temporary file.
class AtomicFileWriter {
 public:
  // Starts the replacement of `path`. The file gets `permissions`, or, when none are
  // given, those of the file it replaces (DEFAULT_FILE_PERMISSIONS for a new one).
  // 0, or the DOS error number.
  static int open(Disk& disk, const std::string& path, std::optional<int> permissions,
                  std::unique_ptr<AtomicFileWriter>* writer);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // 0, or the error number; after a failure the writer only gives that number again and
  // the replacement can no longer be committed.
  int write(std::string_view bytes);
  // Flushes, closes and renames the temporary file over the path: 0, or the error
  // number (the temporary file is then gone and the old file untouched).
  int commit();

  // The DOS path of the temporary file.
  const std::string& temporaryPath() const { return temporary_; }

 private:
  AtomicFileWriter(Disk& disk, std::string path, std::string temporary, std::unique_ptr<OutputStream> stream)
      : disk_(disk), path_(std::move(path)), temporary_(std::move(temporary)), stream_(std::move(stream)) {}
  int fail(int error);

  Disk& disk_;
  std::string path_;
  std::string temporary_;
  std::unique_ptr<OutputStream> stream_;
  int error_ = 0;
  bool done_ = false;
};

// `bytes` become the whole file `path`. Permissions as AtomicFileWriter::open.
int writeFileAtomically(Disk& disk, const std::string& path, std::string_view bytes,
                        std::optional<int> permissions = std::nullopt);

// `to` becomes a copy of `from`, byte for byte, with the permission bits of `from` (a
// program stays runnable).
int copyFileAtomically(Disk& disk, const std::string& from, const std::string& to);

}  // namespace zorlog
