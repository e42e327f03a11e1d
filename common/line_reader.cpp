#include "common/line_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zorlog {

namespace {

constexpr char END_OF_FILE = 26;
// Read at once: far more than a line, little against the memory of a program.
constexpr size_t PIECE = 64 * 1024;

bool endsLine(char c) { return c == '\r' || c == '\n' || c == END_OF_FILE; }

// The first character in [first, last) that ends a line, or `last`: eight characters at a
// time while none of them is below 27, as none of the three ends is.
const char* lineEnd(const char* first, const char* last) {
  constexpr std::uint64_t ONES = 0x0101010101010101;
  constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;
  for (;;) {
    for (; last - first >= 8; first += 8) {
      std::uint64_t word;
      std::memcpy(&word, first, sizeof word);
      // The high bit of a byte below 27 is set here (and of no byte when there is none).
      if (((word - ONES * (END_OF_FILE + 1)) & ~word & HIGH_BITS) != 0) break;
    }
    const char* const stop = last - first >= 8 ? first + 8 : last;
    for (; first != stop; ++first)
      if (endsLine(*first)) return first;
    if (first == last) return last;
  }
}

}  // namespace

LineReader::LineReader(InputStream& stream, size_t longestLine)
    : stream_(stream), longestLine_(longestLine), buffer_(std::max(PIECE, 2 * longestLine + 2)) {}

bool LineReader::fill() {
  if (streamEnded_ || error_) return false;
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  size_t got = 0;
  if (int error = stream_.read(buffer_.data() + end_, buffer_.size() - end_, &got)) {
    error_ = error;
    return false;
  }
  if (got == 0) {
    streamEnded_ = true;
    return false;
  }
  end_ += got;
  return true;
}

LineReader::Result LineReader::next(std::string_view* line) {
  if (endMark_) return Result::END;
  if (error_) return Result::FAILED;
  for (;;) {
    if (skipLineFeed_ && start_ < end_) {
      if (buffer_[start_] == '\n') ++start_;
      skipLineFeed_ = false;
    }
    if (!skipLineFeed_) {
      const char* first = buffer_.data() + start_;
      const char* last = buffer_.data() + end_;
      const char* stop = lineEnd(first, last);
      const size_t length = static_cast<size_t>(stop - first);
      if (length > longestLine_) {
        lineNumber_ += 1;
        return Result::TOO_LONG;
      }
      if (stop != last) {
        *line = std::string_view(first, length);
        start_ += length;
        if (*stop == END_OF_FILE) {
          endMark_ = true;
          endMarkLine_ = lineNumber_ + 1;
          start_ += 1;
          // The text before the mark on its line is a line of the file.
          if (length == 0) return Result::END;
        } else {
          start_ += 1;
          skipLineFeed_ = *stop == '\r';
        }
        lineNumber_ += 1;
        return Result::LINE;
      }
    }
    if (!fill()) {
      if (error_) return Result::FAILED;
      skipLineFeed_ = false;
      if (start_ == end_) return Result::END;
      // The last line, without its end.
      *line = std::string_view(buffer_.data() + start_, end_ - start_);
      start_ = end_;
      lineNumber_ += 1;
      return Result::LINE;
    }
  }
}

int LineReader::textAfterEndMark() {
  if (!endMark_) return 0;
  for (;;) {
    for (; start_ < end_; ++start_) {
      const char c = buffer_[start_];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != END_OF_FILE) return endMarkLine_;
    }
    start_ = end_ = 0;
    if (!fill()) return 0;
  }
}

WholeRead readWhole(InputStream& stream, size_t limit, std::string* text, int* error) {
  text->clear();
  std::vector<char> piece(PIECE);
  for (;;) {
    size_t got = 0;
    if ((*error = stream.read(piece.data(), piece.size(), &got)) != 0) return WholeRead::FAILED;
    if (got == 0) return WholeRead::READ;
    if (text->size() + got > limit) return WholeRead::TOO_LONG;
    text->append(piece.data(), got);
  }
}

}  // namespace zorlog
