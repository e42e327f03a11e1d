// The group's files of output lines as the command-line tools read them: named on the
// command line ("-" for standard input), all tried before the first is read, so that a
// missing file stops a run before anything is written, and each read line by line, so that
// memory does not grow with the files. The first files stay open from that try on (a named
// pipe must not be opened twice); the others are opened again when their turn comes, so
// that hundreds of files do not hold hundreds of open files. Lines of blanks (an editor's last line, say) hold
// nothing and are passed over.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/line_reader.h"
#include "observations/output_line_reader.h"
#include "platform/disk.h"

namespace zorlog {

// Far more than the 150 columns of an output line, with room for an editor's trailing
// blanks; a longer line means the file is no file of output lines (/dev/zero, a picture).
inline constexpr size_t LONGEST_INPUT_LINE = 4096;
// The file name that stands for standard input, and how the messages name it.
inline constexpr const char* STANDARD_INPUT = "-";
inline constexpr const char* STANDARD_INPUT_SHOWN = "(standard input)";

// Every line of `lines` that is not blank, read as an output line, with its number (from 1);
// the reader's last result: END, TOO_LONG or FAILED.
LineReader::Result forEachOutputLine(LineReader& lines,
                                     const std::function<void(int number, const OutputLineReading&)>& take);
// The same with the line's text as read (without its end), valid during the call.
LineReader::Result forEachOutputLine(
    LineReader& lines, const std::function<void(int number, std::string_view text, const OutputLineReading&)>& take);
// The same with the line read in place: its views valid during the call.
LineReader::Result forEachOutputLineInPlace(
    LineReader& lines,
    const std::function<void(int number, std::string_view text, const OutputLineViewReading&)>& take);

class OutputLineFiles {
 public:
  // `take` gets the file as the messages name it, the line's number and the line read.
  using Take = std::function<void(const std::string& file, int number, const OutputLineReading&)>;
  // The same with the line's text as read (without its end), valid during the call.
  using TakeText =
      std::function<void(const std::string& file, int number, std::string_view text, const OutputLineReading&)>;
  // The same with the line read in place, its views valid during the call.
  using TakeInPlace = std::function<void(const std::string& file, int number, std::string_view text,
                                         const OutputLineViewReading&)>;

  // `standardInput` is read for "-"; the messages go to `messages`, those of the program
  // itself after "PROGRAM: ".
  OutputLineFiles(std::string program, Disk& disk, InputStream* standardInput, std::ostream& messages);

  // Tries to open every file of `names`. False, after a message naming the first one that
  // cannot be opened and why, when one cannot.
  bool open(const std::vector<std::string>& names);
  // Reads the files opened, in order. False, after a message, when one cannot be read to
  // its end (a failing read, a line longer than LONGEST_INPUT_LINE); the lines taken before
  // stay taken. Text after a character 26 that ended a file is named once, and not read.
  bool read(const Take& take);
  // The files opened, one at a time: the number of them, the name the messages give the
  // file `index`, and its reading alone, with the messages of `read`.
  size_t count() const { return files_.size(); }
  const std::string& shownName(size_t index) const { return files_[index].shown; }
  bool readFile(size_t index, const TakeText& take);
  bool readFileInPlace(size_t index, const TakeInPlace& take);

 private:
  struct Named {
    std::string name;   // as given
    std::string shown;  // in messages
    bool standardInput = false;
    std::unique_ptr<InputStream> held;  // opened by the try, kept for the reading
  };

  // The files kept open from the try to the reading.
  static constexpr size_t HELD_OPEN = 16;

  // False after a message when the file cannot be opened.
  bool openFile(const Named& file, std::unique_ptr<InputStream>* stream);

  std::string program_;
  Disk& disk_;
  InputStream* standardInput_;
  std::ostream& messages_;
  std::vector<Named> files_;
};

}  // namespace zorlog
