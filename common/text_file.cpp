/*
 * Reads fields and lines out of a text held in memory, and writes files whose changes can be
 * undone when something fails. Each read passes canRead, then moves position_ past what it took
 * and the separator after it. On the output side, errors of write and close meet in fail, which
 * undoes before it reports. Once failed_ is set, nothing more is written and no further error is
 * reported.
 */
#include "common/text_file.h"

#include <cstring>
#include <utility>

namespace zorlog {

namespace {

constexpr char END_OF_FILE = 26;

}  // namespace

InputFile::InputFile(FileBytes bytes, ErrorReport report)
    : text_(std::move(bytes)), report_(std::move(report)) {
  const size_t end = text_.view().find(END_OF_FILE);
  if (end != std::string_view::npos) text_.resize(end);
}

bool InputFile::atEnd() const { return !open_ || position_ >= text_.size(); }

void InputFile::close() { open_ = false; }

bool InputFile::canRead() {
  if (!open_) {
    report_(DOS_BAD_FILE_NUMBER);
    return false;
  }
  if (position_ >= text_.size()) {
    report_(DOS_READ_PAST_END);
    return false;
  }
  return true;
}

// Takes out one line end (CR LF, CR or LF) when one comes next.
void InputFile::takeLineEnd() {
  if (position_ >= text_.size()) return;
  const char* text = text_.data();
  // CR LF goes as one line end, but LF CR counts as two, with an empty line between them.
  if (text[position_] == '\r') {
    ++position_;
    if (position_ < text_.size() && text[position_] == '\n') ++position_;
  } else if (text[position_] == '\n') {
    ++position_;
  }
}

size_t InputFile::NextPlace::from(std::string_view text, size_t position) {
  // A new search is needed only once the position has passed the last find. When there is none
  // left, found_ is the text's size, which the position never exceeds, so the rest is not searched
  // again.
  if (!searched_ || found_ < position) {
    const size_t at = text.find(c_, position);
    found_ = at == std::string_view::npos ? text.size() : at;
    searched_ = true;
  }
  return found_;
}

size_t InputFile::firstOf(const char* stops) const {
  // The text ends in a NUL of its own; one inside it is an ordinary character.
  size_t at = position_;
  for (;;) {
    at += std::strcspn(text_.c_str() + at, stops);
    // strcspn also stops at a NUL. In "a", NUL, "b,c" it stops at 1, which is inside the text, so
    // the search goes on from 2 and finds the comma at 3.
    if (at >= text_.size() || text_.data()[at] != '\0') return at;
    ++at;
  }
}

std::string_view InputFile::readFieldView() {
  if (!canRead()) return {};
  const std::string_view text = text_.view();
  const size_t size = text.size();
  while (position_ < size && text[position_] == ' ') ++position_;
  std::string_view field;
  if (position_ < size && text[position_] == '"') {
    const size_t first = position_ + 1;
    const size_t closing = text.find('"', first);
    if (closing == std::string_view::npos) {
      position_ = size;
      return text.substr(first);
    }
    field = text.substr(first, closing - first);
    position_ = closing + 1;
    while (position_ < size && (text[position_] == ' ' || text[position_] == '\t')) ++position_;
  } else {
    const size_t first = position_;
    position_ = firstOf(",\r\n");
    field = text.substr(first, position_ - first);
    // Only a field with a tab in it is copied. The view then points into withoutTabs_, which the
    // next such field overwrites.
    if (nextTab_.from(text, first) < position_) {
      withoutTabs_.clear();
      for (size_t from = 0; from <= field.size();) {
        size_t tab = field.find('\t', from);
        if (tab == std::string_view::npos) tab = field.size();
        withoutTabs_.append(field, from, tab - from);
        from = tab + 1;
      }
      field = withoutTabs_;
    }
  }
  // One separator is taken, never two: after "a," the line end stays, and the next read gives an
  // empty field for it.
  if (position_ < size && text[position_] == ',') {
    ++position_;
  } else {
    takeLineEnd();
  }
  return field;
}

std::string InputFile::readLine() {
  if (!canRead()) return "";
  const size_t end = firstOf("\r\n");
  std::string line(text_.view().substr(position_, end - position_));
  position_ = end;
  takeLineEnd();
  return line;
}

OutputFile::OutputFile(std::unique_ptr<OutputStream> stream, ErrorReport report, Ending ending,
                       std::string firstBytes)
    : stream_(std::move(stream)),
      report_(std::move(report)),
      ending_(std::move(ending)),
      firstBytes_(std::move(firstBytes)) {}

OutputFile::~OutputFile() {
  if (stream_) stream_->close();
}

void OutputFile::fail(int errorNumber) {
  // The stream is closed before the undo, and the undo comes before the report because the report
  // may not return. Without an undo the stream stays as it is, so a later write is tried again and
  // may report again.
  if (ending_.undo) {
    failed_ = true;
    if (stream_) stream_->close();
    stream_.reset();
    ending_.undo();
  }
  report_(errorNumber);
}

bool OutputFile::write(std::string_view text) {
  if (failed_) return false;
  int error = DOS_BAD_FILE_NUMBER;
  if (stream_ && !firstBytes_.empty()) {
    error = stream_->write(firstBytes_ + std::string(text));
    firstBytes_.clear();
  } else if (stream_) {
    error = stream_->write(text);
  }
  if (error) fail(error);
  return error == 0;
}

bool OutputFile::writeLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return write(line);
}

int OutputFile::finish() {
  int error = ending_.undo ? stream_->sync() : 0;
  const int closeError = stream_->close();
  stream_.reset();
  // The stream is closed even when the sync failed, and the earlier error is the one returned. The
  // commit runs only when both succeeded.
  if (!error) error = closeError;
  if (!error && ending_.commit) error = ending_.commit();
  return error;
}

void OutputFile::abandon() {
  if (failed_ || !stream_) return;
  // Set first, so that later writes return false without a report and a later close does not
  // commit.
  failed_ = true;
  stream_->close();
  stream_.reset();
  if (ending_.undo) ending_.undo();
}

bool OutputFile::close() {
  if (failed_ || !stream_) return !failed_;
  const int error = finish();
  if (error) fail(error);
  return error == 0;
}

}  // namespace zorlog
