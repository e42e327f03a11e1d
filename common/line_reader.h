// The lines of a text file read a piece at a time, so that the memory it takes does not
// grow with the file: as the text files read them, CR LF, a lone CR and a lone LF each end
// a line, and a character 26 ends the file. A line is bounded by a length of the caller's
// choosing, so that an endless input without line ends (/dev/zero) ends the reading too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

namespace zorlog {

class LineReader {
 public:
  enum class Result {
    LINE,      // a line, without its end
    END,       // the end of the file, or its character 26
    TOO_LONG,  // a line longer than the limit: the reading stops
    FAILED,    // the stream failed: error() tells how; the reading stops
  };

  LineReader(InputStream& stream, size_t longestLine);

  // The next line in `*line`, valid until the next call.
  Result next(std::string_view* line);
  // The number of the line given last (from 1); of the line too long after TOO_LONG.
  int lineNumber() const { return lineNumber_; }
  // The error number of the failed read.
  int error() const { return error_; }
  // After END: the number of the line holding the character 26 that ended the file, when
  // anything but blanks, tabs, line ends and further characters 26 follows it; else 0.
  // Looking for such text reads the rest of the stream.
  int textAfterEndMark();

 private:
  // Reads more bytes after those kept; false at the end or on a failure.
  bool fill();

  InputStream& stream_;
  size_t longestLine_;
  std::vector<char> buffer_;
  size_t start_ = 0;  // the first byte not yet given
  size_t end_ = 0;    // after the last byte read
  bool skipLineFeed_ = false;  // the last line ended with CR: a LF next belongs to it
  bool streamEnded_ = false;
  bool endMark_ = false;       // a character 26 was met
  int endMarkLine_ = 0;
  int lineNumber_ = 0;
  int error_ = 0;
};

// A small file read whole from `stream`, bounded as the lines are: at most `limit` bytes
// into `*text` (READ), else TOO_LONG; FAILED with the error number in `*error`.
enum class WholeRead { READ, TOO_LONG, FAILED };
WholeRead readWhole(InputStream& stream, size_t limit, std::string* text, int* error);

}  // namespace zorlog
