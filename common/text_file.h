// The program's text files. Lines are written with CR LF; reading takes CR LF, a lone CR
// and a lone LF alike as a line end (a file edited on Unix reads as one edited on DOS), and
// a character 26 ends a file.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/disk.h"

namespace zorlog {

// Where a failing file operation sends its DOS error number.
using ErrorReport = std::function<void(int errorNumber)>;

// A text file open for reading, held whole in memory: the bytes read from the disk are its
// one buffer, and a field or line is a view into it, copied only by whoever keeps it.
class InputFile {
 public:
  // `bytes`: the file as it is on disk (taken over, not copied).
  InputFile(FileBytes bytes, ErrorReport report);
  InputFile(std::string_view bytes, ErrorReport report) : InputFile(FileBytes(bytes), std::move(report)) {}

  // One comma-separated field. Blanks before it are skipped. A field that begins with a
  // double quote runs to the next double quote (or to the end of the file), without the
  // quotes, commas and line ends inside kept; blanks and tabs after the closing quote are
  // passed over (anything else there is the start of the next field). Any other field runs
  // up to the next comma or line end, its tabs dropped and its blanks kept. The comma or
  // line end that ends the field is taken out as well.
  // Reading when nothing is left reports DOS_READ_PAST_END and gives the empty text.
  std::string readField() { return std::string(readFieldView()); }
  // The same field without a copy: valid until the next read from this file, and as long
  // as the file lives.
  std::string_view readFieldView();
  // Every character up to the line end (commas and quotes included); the line end is
  // taken out as well. Past the end as readField.
  std::string readLine();
  // The bytes the file holds (up to a character 26 that ends it).
  std::size_t size() const { return text_.size(); }
  // The whole of them: fields read as views lie in it (or are a copy, where tabs had to be
  // taken out).
  std::string_view text() const { return text_.view(); }
  // Hands the text over to whoever keeps views of it; the file is then at its end.
  FileBytes releaseText() {
    position_ = 0;
    return std::exchange(text_, FileBytes());
  }
  // Nothing left to read (or the file is closed).
  bool atEnd() const;
  // Reads after this report DOS_BAD_FILE_NUMBER.
  void close();

 private:
  // Where a character next stands at or after the read position. The position only moves
  // on, so the text is searched once for it, however many fields it holds.
  class NextPlace {
   public:
    explicit NextPlace(char c) : c_(c) {}
    size_t from(std::string_view text, size_t position);

   private:
    char c_;
    size_t found_ = 0;
    bool searched_ = false;
  };

  FileBytes text_;           // up to the character 26 that ends the file, if any
  std::string withoutTabs_;  // the last field, where tabs had to be taken out of it
  size_t position_ = 0;
  bool open_ = true;
  ErrorReport report_;
  NextPlace nextTab_{'\t'};

  bool canRead();
  void takeLineEnd();
  // The first of the characters `stops` at or after the position, or the end of the text.
  size_t firstOf(const char* stops) const;
};

// A text file open for writing or appending. Every write reaches the disk at once.
//
// A file the users rely on (an append, a replacement) is opened with an Ending: its first
// failure, of a write, of the flush to the medium at close or of the commit, first undoes
// what this file did (an append is cut back to where it began, a replacement's scratch
// file removed), then is reported; after it nothing more is written. So the file is never
// left half written, also when the report ends the program.
class OutputFile {
 public:
  struct Ending {
    std::function<int()> commit;  // after a successful flush and close: 0 or an error number
    std::function<void()> undo;   // after a failure
  };

  // `firstBytes` go in front of the first write (the line end a last line lacked).
  OutputFile(std::unique_ptr<OutputStream> stream, ErrorReport report, Ending ending = {},
             std::string firstBytes = {});
  // Closes the file; a failure of that last close is not reported any more. A file with an
  // Ending that was not closed is neither committed nor undone.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The bytes as they are. A failure (a full disk, ...) is reported; writes after close
  // report DOS_BAD_FILE_NUMBER. False when the bytes did not all reach the file.
  bool write(std::string_view text);
  // `text` followed by CR LF, as one write.
  bool writeLine(std::string_view text);
  // With an Ending: flushes to the medium, closes and commits. False after any failure.
  bool close();
  // Closes the file without committing it: with an Ending, what this file did is undone (an
  // append cut back, a replacement's scratch file removed), as after a failure, but nothing
  // is reported. Writes after it fail.
  void abandon();

 private:
  int finish();
  void fail(int errorNumber);

  std::unique_ptr<OutputStream> stream_;
  ErrorReport report_;
  Ending ending_;
  std::string firstBytes_;
  bool failed_ = false;
};

}  // namespace zorlog
