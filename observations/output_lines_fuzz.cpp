// Fuzz target: the reading of the group's files of output lines a piece at a time, on
// arbitrary bytes. The lines the line reader gives, in pieces of any size, are checked
// against those the text files read from the same bytes held whole; a line over the limit
// must be one, the line of a character 26 followed by text must be named, and every line
// goes through the reader of output lines.
//
// The first byte chooses the size of the pieces (1 to 256 bytes); the rest is the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_reader.h"
#include "common/text_file.h"
#include "observations/output_line_reader.h"
#include "platform/disk.h"

namespace {

using namespace zorlog;

[[noreturn]] void fail() { __builtin_trap(); }

constexpr size_t LONGEST = 64;

class PieceStream : public InputStream {
 public:
  PieceStream(std::string_view text, size_t piece) : text_(text), piece_(piece) {}
  int read(char* buffer, size_t size, size_t* got) override {
    *got = std::min({size, piece_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, *got);
    at_ += *got;
    return 0;
  }

 private:
  std::string_view text_;
  size_t piece_;
  size_t at_ = 0;
};

bool isNothing(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 26; }

// The line of the first character 26 when text follows it, else 0, from the whole bytes.
int expectedTextAfterMark(std::string_view bytes) {
  const size_t mark = bytes.find('\x1a');
  if (mark == std::string_view::npos) return 0;
  const std::string_view after = bytes.substr(mark + 1);
  if (std::all_of(after.begin(), after.end(), isNothing)) return 0;
  const std::string_view before = bytes.substr(0, mark);
  InputFile whole(before, [](int) {});
  int lines = 0;
  while (!whole.atEnd()) {
    whole.readLine();
    ++lines;
  }
  const bool lineEnded = before.empty() || before.back() == '\r' || before.back() == '\n';
  return lineEnded ? lines + 1 : lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t piece = static_cast<size_t>(data[0]) + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::vector<std::string> wholeLines;
  InputFile whole(bytes, [](int) {});
  while (!whole.atEnd()) wholeLines.push_back(whole.readLine());

  PieceStream stream(bytes, piece);
  LineReader reader(stream, LONGEST);
  std::string_view line;
  size_t given = 0;
  for (;;) {
    const LineReader::Result result = reader.next(&line);
    if (result == LineReader::Result::LINE) {
      if (given >= wholeLines.size() || line != wholeLines[given] || line.size() > LONGEST) fail();
      ++given;
      if (reader.lineNumber() != static_cast<int>(given)) fail();
      const OutputLineReading reading = readOutputLine(line);
      if (reading.fields.has_value() == !reading.fault.empty()) fail();
      if (reading.fields && reading.fields->julianDate.empty()) fail();
      continue;
    }
    if (result == LineReader::Result::TOO_LONG) {
      // The next line of the file is the long one.
      if (given >= wholeLines.size() || wholeLines[given].size() <= LONGEST) fail();
      if (reader.lineNumber() != static_cast<int>(given) + 1) fail();
      break;
    }
    if (result != LineReader::Result::END || given != wholeLines.size()) fail();
    if (reader.textAfterEndMark() != expectedTextAfterMark(bytes)) fail();
    break;
  }
  return 0;
}
