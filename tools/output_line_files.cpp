/*
 * Turns streams of output lines into callbacks and reports on the message stream why a file could
 * not be opened or read to its end. The in-place functions do the actual reading; the others wrap
 * the caller's callback and pass each reading through withFields first. In OutputLineFiles, open
 * must come first: it fills files_ in the order of the names, and the reading functions then find
 * their file there by index, using the stream still held or opening the file again.
 */
#include "tools/output_line_files.h"

#include "common/file_failure.h"
#include "tools/tool_run.h"

namespace zorlog {

namespace {

// A reading with a line gives its fields and an empty fault; one without gives no fields and the
// reason.
OutputLineReading withFields(const OutputLineViewReading& reading) {
  if (!reading.line) return {std::nullopt, reading.fault};
  return {reading.line->fields(), ""};
}

}  // namespace

LineReader::Result forEachOutputLineInPlace(
    LineReader& lines,
    const std::function<void(int number, std::string_view text, const OutputLineViewReading&)>& take) {
  std::string_view line;
  for (;;) {
    const LineReader::Result result = lines.next(&line);
    if (result != LineReader::Result::LINE) return result;
    // Only spaces count as blank here, so a line holding a tab still goes to the reader. An empty
    // line also gives npos and is skipped. The number comes from the LineReader, so skipped lines
    // still count.
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;
    take(lines.lineNumber(), line, readOutputLineInPlace(line));
  }
}

LineReader::Result forEachOutputLine(
    LineReader& lines, const std::function<void(int number, std::string_view text, const OutputLineReading&)>& take) {
  return forEachOutputLineInPlace(lines, [&](int number, std::string_view text, const OutputLineViewReading& reading) {
    take(number, text, withFields(reading));
  });
}

LineReader::Result forEachOutputLine(LineReader& lines,
                                     const std::function<void(int number, const OutputLineReading&)>& take) {
  return forEachOutputLine(lines, [&](int number, std::string_view, const OutputLineReading& reading) {
    take(number, reading);
  });
}

OutputLineFiles::OutputLineFiles(std::string program, Disk& disk, InputStream* standardInput,
                                 std::ostream& messages)
    : program_(std::move(program)), disk_(disk), standardInput_(standardInput), messages_(messages) {}

bool OutputLineFiles::openFile(const Named& file, std::unique_ptr<InputStream>* stream) {
  if (const int error = disk_.openForReading(file.name, stream)) {
    messages_ << program_ << ": cannot read " << quoted(file.name) << ": " << fileErrorText(error) << '\n';
    return false;
  }
  return true;
}

bool OutputLineFiles::open(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // Without a standard input stream, "-" is an ordinary file name and is opened from the disk.
    const bool standardInput = name == STANDARD_INPUT && standardInput_;
    Named file{name, standardInput ? STANDARD_INPUT_SHOWN : name, standardInput, nullptr};
    if (!file.standardInput && !openFile(file, &file.held)) return false;
    // The size is taken before this file is added, so entries 0 to 15 keep their streams and the
    // 17th is the first to be closed again. A "-" uses up one of the sixteen places too.
    if (files_.size() >= HELD_OPEN) file.held.reset();
    files_.push_back(std::move(file));
  }
  return true;
}

bool OutputLineFiles::read(const Take& take) {
  for (size_t i = 0; i < files_.size(); ++i) {
    const bool whole = readFile(i, [&](const std::string& file, int number, std::string_view,
                                       const OutputLineReading& reading) { take(file, number, reading); });
    // The first file that cannot be read whole ends the run; the files after it are not touched.
    if (!whole) return false;
  }
  return true;
}

bool OutputLineFiles::readFile(size_t index, const TakeText& take) {
  return readFileInPlace(index, [&](const std::string& file, int number, std::string_view text,
                                    const OutputLineViewReading& reading) {
    take(file, number, text, withFields(reading));
  });
}

bool OutputLineFiles::readFileInPlace(size_t index, const TakeInPlace& take) {
  Named& file = files_[index];
  // No stream is held for a file past the first sixteen, nor for one already read to its end. It
  // may have gone since the try, so this opening can fail with its own message.
  if (!file.standardInput && !file.held && !openFile(file, &file.held)) return false;
  LineReader lines(file.standardInput ? *standardInput_ : *file.held, LONGEST_INPUT_LINE);
  const LineReader::Result end = forEachOutputLineInPlace(
      lines, [&](int number, std::string_view text, const OutputLineViewReading& reading) {
        take(file.shown, number, text, reading);
      });
  if (end == LineReader::Result::FAILED) {
    messages_ << program_ << ": cannot read " << quoted(file.shown) << " after line "
              << lines.lineNumber() << ": " << fileErrorText(lines.error()) << '\n';
    return false;
  }
  // Here the line number is that of the overlong line itself, while a failing read names the last
  // line that was complete.
  if (end == LineReader::Result::TOO_LONG) {
    messages_ << file.shown << ':' << lines.lineNumber() << ": a line longer than " << LONGEST_INPUT_LINE
              << " characters: not a file of output lines, not read further\n";
    return false;
  }
  // Zero means nothing followed the mark. Text after it is only mentioned: the file still counts
  // as read.
  if (const int line = lines.textAfterEndMark())
    messages_ << file.shown << ": text after the end-of-file mark (character 26) at line " << line
              << " not read\n";
  // Closing each file once it is read lowers the number of open files as the run goes on.
  file.held.reset();
  return true;
}

}  // namespace zorlog
