/*
 * Takes a replacement through create, write, flush, close and rename. open() claims a temporary
 * name and hands out the writer; a step that fails in write() or commit() goes through fail(),
 * which removes the temporary file and sets done_, so that later calls just get the stored error.
 * The two free functions run the whole sequence for bytes held in memory.
 */
#include "common/atomic_file.h"

namespace zorlog {

namespace {
// Names tried for the temporary file before giving up: a name left by a crash is never
// overwritten, the next one is taken.
constexpr int TEMPORARY_NAMES = 100;
}  // namespace

int AtomicFileWriter::open(Disk& disk, const std::string& path, std::optional<int> permissions,
                           std::unique_ptr<AtomicFileWriter>* writer) {
  int bits = DEFAULT_FILE_PERMISSIONS;
  if (permissions) {
    bits = *permissions;
  } else if (disk.filePermissions(path, &bits) != 0) {
    bits = DEFAULT_FILE_PERMISSIONS;
  }
  int error = 0;
  for (int n = 0; n < TEMPORARY_NAMES; ++n) {
    // For PROM.VLR the names run PROM.VLR.tmp, PROM.VLR.tmp1 and so on up to PROM.VLR.tmp99.
    std::string temporary = path + ".tmp" + (n ? std::to_string(n) : std::string());
    std::unique_ptr<OutputStream> stream;
    error = disk.createNewFile(temporary, bits, &stream);
    if (error == 0) {
      writer->reset(new AtomicFileWriter(disk, path, std::move(temporary), std::move(stream)));
      return 0;
    }
    // Another name helps only against a taken one; other errors end the search at once.
    if (error != DOS_FILE_ALREADY_EXISTS) return error;
  }
  return error;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!done_) fail(DOS_BAD_FILE_NUMBER);
}

int AtomicFileWriter::fail(int error) {
  if (!done_) {
    stream_->close();
    disk_.removeFile(temporary_);
    done_ = true;
  }
  if (error_ == 0) error_ = error;
  return error_;
}

int AtomicFileWriter::write(std::string_view bytes) {
  // After a successful commit error_ is still 0, so a late write gets the bad file number instead
  // of a false success.
  if (done_) return error_ ? error_ : DOS_BAD_FILE_NUMBER;
  if (int error = stream_->write(bytes)) return fail(error);
  return 0;
}

int AtomicFileWriter::commit() {
  if (done_) return error_ ? error_ : DOS_BAD_FILE_NUMBER;
  if (int error = stream_->flush()) return fail(error);
  if (int error = stream_->close()) return fail(error);
  // The rename comes last, so a failed flush or close can still be backed out with the old file in
  // place.
  if (int error = disk_.replaceFile(temporary_, path_)) return fail(error);
  done_ = true;
  return 0;
}

int writeFileAtomically(Disk& disk, const std::string& path, std::string_view bytes,
                        std::optional<int> permissions) {
  std::unique_ptr<AtomicFileWriter> writer;
  if (int error = AtomicFileWriter::open(disk, path, permissions, &writer)) return error;
  if (int error = writer->write(bytes)) return error;
  return writer->commit();
}

int copyFileAtomically(Disk& disk, const std::string& from, const std::string& to) {
  std::string bytes;
  if (int error = disk.readFile(from, &bytes)) return error;
  int permissions = DEFAULT_FILE_PERMISSIONS;
  // Unlike in open(), a failed query is an error here: the source has to exist.
  if (int error = disk.filePermissions(from, &permissions)) return error;
  return writeFileAtomically(disk, to, bytes, permissions);
}

}  // namespace zorlog
