/*
 * Carries a program's output to its file descriptors and turns a failed write into an exit status.
 * Text that fits waits in the buffer; overflow, xsputn and sync empty it through flushBuffer, and
 * the bytes leave through writeOut. That is where the first error number is kept, which finish
 * reads after a last flush.
 */
#include "common/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zorlog {

StandardStreams::Descriptor::Descriptor(int fd, size_t size) : fd_(fd), buffer_(size) {
  // With size 0 there is no put area: each single character goes to overflow, and flushBuffer
  // finds nothing pending.
  if (size > 0) setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool StandardStreams::Descriptor::writeOut(const char* text, size_t count) {
  if (error_ != 0) return false;
  size_t written = 0;
  while (written < count) {
    const ssize_t n = ::write(fd_, text + written, count - written);
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 counts as EIO, since retrying it could loop for ever; a short write just goes
    // on with the rest.
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

bool StandardStreams::Descriptor::flushBuffer() {
  const size_t pending = static_cast<size_t>(pptr() - pbase());
  if (pending == 0) return error_ == 0;
  const bool written = writeOut(pbase(), pending);
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

StandardStreams::Descriptor::int_type StandardStreams::Descriptor::overflow(int_type c) {
  if (!flushBuffer()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  if (!buffer_.empty()) {
    *pptr() = ch;
    pbump(1);
    return c;
  }
  return writeOut(&ch, 1) ? c : traits_type::eof();
}

std::streamsize StandardStreams::Descriptor::xsputn(const char* text, std::streamsize count) {
  const auto size = static_cast<size_t>(count);
  if (buffer_.empty()) return writeOut(text, size) ? count : 0;
  if (size <= static_cast<size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), text, size);
    pbump(static_cast<int>(size));
    return count;
  }
  // More than the buffer takes: what waits first, then the text itself.
  if (!flushBuffer()) return 0;
  // With 65000 of 65536 bytes waiting, a text of 1000 finds 536 free: the 65000 go out first, then
  // the 1000 are buffered. A text of 65536 goes straight out.
  if (size < buffer_.size()) {
    std::memcpy(pptr(), text, size);
    pbump(static_cast<int>(size));
    return count;
  }
  return writeOut(text, size) ? count : 0;
}

int StandardStreams::Descriptor::sync() { return flushBuffer() ? 0 : -1; }

int StandardStreams::finish(const std::string& program, int status) {
  out.flush();
  if (outBuffer_.error() == 0 && out) return status;
  const int error = outBuffer_.error();
  err << program << ": standard output cannot be written: " << (error ? std::strerror(error) : "write failed")
      << '\n';
  return OUTPUT_NOT_WRITTEN;
}

}  // namespace zorlog
