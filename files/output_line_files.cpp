/*
 * Opens the named inputs and passes the reading of each line that is not blank to the caller's
 * function, with the input's shown name and the line number. open fills files_ and read goes
 * through it in the same order, so open comes first. A name that cannot be opened is thus reported
 * before a line of that list is read.
 */
#include "files/output_line_files.h"

#include "common/file_failure.h"

namespace zorlog {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

LineReader::Result forEachOutputLine(LineReader& lines,
                                     const std::function<void(int number, const OutputLineReading&)>& take) {
  std::string_view line;
  for (;;) {
    const LineReader::Result result = lines.next(&line);
    if (result != LineReader::Result::LINE) return result;
    // An empty line is passed over as well; a line holding a tab is not. The number comes from the
    // reader, not from a count of the lines taken.
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    take(lines.lineNumber(), readOutputLine(line));
  }
}

OutputLineFiles::OutputLineFiles(std::string program, Disk& disk, InputStream* standardInput,
                                 std::ostream& messages)
    : program_(std::move(program)), disk_(disk), standardInput_(standardInput), messages_(messages) {}

bool OutputLineFiles::open(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    Opened file;
    // Without a standard input stream the same name is opened as an ordinary file.
    if (name == STANDARD_INPUT && standardInput_) {
      file.shown = STANDARD_INPUT_SHOWN;
      file.stream = standardInput_;
    } else {
      file.shown = name;
      if (const int error = disk_.openForReading(name, &file.owned)) {
        messages_ << program_ << ": cannot read " << quoted(name) << ": " << fileErrorText(error) << '\n';
        return false;
      }
      file.stream = file.owned.get();
    }
    files_.push_back(std::move(file));
  }
  return true;
}

bool OutputLineFiles::read(const Take& take) {
  for (Opened& file : files_) {
    LineReader lines(*file.stream, LONGEST_INPUT_LINE);
    const LineReader::Result end = forEachOutputLine(
        lines, [&](int number, const OutputLineReading& reading) { take(file.shown, number, reading); });
    // The lines before the failure have already been given to take, and the files after this one
    // are not read.
    if (end == LineReader::Result::FAILED) {
      messages_ << program_ << ": cannot read " << quoted(file.shown) << " after line "
                << lines.lineNumber() << ": " << fileErrorText(lines.error()) << '\n';
      return false;
    }
    if (end == LineReader::Result::TOO_LONG) {
      messages_ << file.shown << ':' << lines.lineNumber() << ": a line longer than " << LONGEST_INPUT_LINE
                << " characters: not a file of output lines, not read further\n";
      return false;
    }
    // Only a notice: the next file is still read and the result stays true.
    if (const int line = lines.textAfterEndMark())
      messages_ << file.shown << ": text after the end-of-file mark (character 26) at line " << line
                << " not read\n";
    // Lets each file go once it is read. stream is not reset with it, so the same files cannot be
    // read a second time.
    file.owned.reset();
  }
  return true;
}

}  // namespace zorlog
