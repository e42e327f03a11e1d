/*
 * Runs LineReader over in-memory streams that give their bytes in small pieces, fail once their
 * text is used up, or never end. readAll drives a reader until it gives something other than a
 * line and gathers what it then tells into a Read, which the tests compare with the expected
 * values. The bytes of the table's cases also go through InputFile, so both ways of reading must
 * agree on one list of lines.
 */
#include "common/line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "platform/disk.h"

namespace zorlog {
namespace {

// The bytes given at most `piece` at a time, as a pipe gives them; then `error` instead of
// the end when one is set.
class PieceStream : public InputStream {
 public:
  PieceStream(std::string text, size_t piece, int error = 0) : text_(std::move(text)), piece_(piece), error_(error) {}
  int read(char* buffer, size_t size, size_t* got) override {
    *got = std::min({size, piece_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, *got);
    at_ += *got;
    // The error comes with zero bytes, after all the text was given, so the reader has buffered
    // everything in front of the failure by then.
    return *got == 0 ? error_ : 0;
  }

 private:
  std::string text_;
  size_t piece_;
  size_t at_ = 0;
  int error_;
};

// /dev/zero: NUL bytes without end.
class EndlessZeros : public InputStream {
 public:
  // Never gives zero bytes, so only the limit on a line's length can stop a reader here.
  int read(char* buffer, size_t size, size_t* got) override {
    std::memset(buffer, 0, size);
    *got = size;
    return 0;
  }
};

struct Read {
  std::vector<std::string> lines;
  LineReader::Result end = LineReader::Result::LINE;
  int lineNumber = 0;
  int textAfterEndMark = 0;
};

Read readAll(InputStream& stream, size_t longestLine) {
  LineReader reader(stream, longestLine);
  Read r;
  std::string_view line;
  while ((r.end = reader.next(&line)) == LineReader::Result::LINE) {
    // Copied, because the view is valid only until the next call of next().
    r.lines.emplace_back(line);
    EXPECT_EQ(reader.lineNumber(), static_cast<int>(r.lines.size()));
  }
  r.lineNumber = reader.lineNumber();
  // Asked only after the loop: it consumes the rest of the stream, and gives 0 unless a character
  // 26 was met.
  r.textAfterEndMark = reader.textAfterEndMark();
  return r;
}

using Lines = std::vector<std::string>;

// Every case read whole, and a piece of 1, 2, 3 and 7 bytes at a time: a CR LF split
// between two reads is still one line end. The lines are those the text files read from
// the whole file held in memory.
TEST(LineReader, LinesEndsAndTheEndOfFileMarkInPiecesOfAnySize) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
    int textAfterEndMark;
  };
  const Case cases[] = {
      {"nothing", "", {}, 0},
      {"every line end", "a\r\nb\rc\nd\r\n", {"a", "b", "c", "d"}, 0},
      {"a last line without its end", "a\r\nbc", {"a", "bc"}, 0},
      {"empty lines", "\r\n\r\n\n\rx", {"", "", "", "", "x"}, 0},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}, 0},
      {"NUL and blanks are characters", std::string("a\0b  \r\n", 7), {std::string("a\0b  ", 5)}, 0},
      {"the mark ends the file", "a\r\nb\x1a", {"a", "b"}, 0},
      {"the mark on a line of its own", "a\r\n\x1a", {"a"}, 0},
      {"blanks, line ends and more marks after it", "a\r\n\x1a\r\n \t\x1a\x1a\n", {"a"}, 0},
      {"text after it", "a\r\nb\r\n\x1a\r\nSS Cyg\r\n", {"a", "b"}, 3},
      {"text after a mark within a line", "ab\x1aXY", {"ab"}, 1},
  };
  for (const Case& c : cases) {
    InputFile whole(c.bytes, [](int) {});
    Lines wholeLines;
    while (!whole.atEnd()) wholeLines.push_back(whole.readLine());
    EXPECT_EQ(wholeLines, c.lines) << c.what;
    // With a piece of 1, a CR and its LF always come in separate reads; 1 << 20 gives each text in
    // one read.
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.what) + ", a piece of " + std::to_string(piece));
      PieceStream stream(c.bytes, piece);
      const Read r = readAll(stream, 100);
      EXPECT_EQ(r.lines, c.lines);
      EXPECT_EQ(r.end, LineReader::Result::END);
      EXPECT_EQ(r.textAfterEndMark, c.textAfterEndMark);
    }
  }
}

TEST(LineReader, ALineOverTheLimitAFailingReadAndAnEndlessInputEndTheReading) {
  {
    SCOPED_TRACE("the limit is the longest line taken");
    PieceStream stream("12345\r\n123456\r\nnever read\r\n", 3);
    const Read r = readAll(stream, 5);
    EXPECT_EQ(r.lines, Lines{"12345"});
    EXPECT_EQ(r.end, LineReader::Result::TOO_LONG);
    EXPECT_EQ(r.lineNumber, 2);
  }
  {
    SCOPED_TRACE("/dev/zero");
    EndlessZeros zeros;
    // The first read fills the reader's buffer of 65536 bytes with no line end in it, which is
    // already over 4096.
    const Read r = readAll(zeros, 4096);
    EXPECT_EQ(r.lines, Lines{});
    EXPECT_EQ(r.end, LineReader::Result::TOO_LONG);
    EXPECT_EQ(r.lineNumber, 1);
  }
  {
    SCOPED_TRACE("a read that fails after two lines and a half");
    PieceStream stream("a\r\nb\r\nhal", 2, DOS_DEVICE_IO_ERROR);
    const Read r = readAll(stream, 100);
    EXPECT_EQ(r.lines, (Lines{"a", "b"}));  // the half line is not given as a line
    EXPECT_EQ(r.end, LineReader::Result::FAILED);
    // "hal" was buffered but never given, so the count stays at 2.
    EXPECT_EQ(r.lineNumber, 2);
  }
  PieceStream failing("", 1, DOS_DEVICE_IO_ERROR);
  LineReader reader(failing, 100);
  std::string_view line;
  // A failure on the very first read must not pass for an empty file, which would give END.
  EXPECT_EQ(reader.next(&line), LineReader::Result::FAILED);
  EXPECT_EQ(reader.error(), DOS_DEVICE_IO_ERROR);
}

}  // namespace
}  // namespace zorlog
