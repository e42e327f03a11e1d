/*
 * Sends characters straight to a file descriptor, single ones through overflow and longer texts
 * through xsputn, which repeats partial writes.
 */
#include "common/standard_streams.h"

#include <unistd.h>

#include <cerrno>

namespace zorlog {

StandardStreams::Unbuffered::int_type StandardStreams::Unbuffered::overflow(int_type c) {
  // An end-of-file argument carries no character, so this reports success without writing.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize StandardStreams::Unbuffered::xsputn(const char* text, std::streamsize count) {
  std::streamsize written = 0;
  while (written < count) {
    const ssize_t n = ::write(fd_, text + written, static_cast<size_t>(count - written));
    // A signal interrupted the write before anything went out, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += n;
  }
  return written;
}

}  // namespace zorlog
