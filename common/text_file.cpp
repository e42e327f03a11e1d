#include "common/text_file.h"

namespace zorlog {

namespace {

constexpr char END_OF_FILE = 26;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

InputFile::InputFile(std::string_view bytes, ErrorReport report)
    : text_(bytes.substr(0, bytes.find(END_OF_FILE))), report_(std::move(report)) {}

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
  if (text_[position_] == '\r') {
    ++position_;
    if (position_ < text_.size() && text_[position_] == '\n') ++position_;
  } else if (text_[position_] == '\n') {
    ++position_;
  }
}

std::string InputFile::readField() {
  if (!canRead()) return "";
  const size_t size = text_.size();
  while (position_ < size && text_[position_] == ' ') ++position_;
  std::string field;
  if (position_ < size && text_[position_] == '"') {
    size_t closing = text_.find('"', position_ + 1);
    if (closing == std::string::npos) {
      field = text_.substr(position_ + 1);
      position_ = size;
      return field;
    }
    field = text_.substr(position_ + 1, closing - position_ - 1);
    position_ = closing + 1;
    while (position_ < size && (text_[position_] == ' ' || text_[position_] == '\t')) ++position_;
  } else {
    for (; position_ < size && text_[position_] != ',' && !isLineEnd(text_[position_]); ++position_) {
      if (text_[position_] != '\t') field += text_[position_];
    }
  }
  if (position_ < size && text_[position_] == ',') {
    ++position_;
  } else {
    takeLineEnd();
  }
  return field;
}

std::string InputFile::readLine() {
  if (!canRead()) return "";
  size_t end = text_.find_first_of("\r\n", position_);
  if (end == std::string::npos) end = text_.size();
  std::string line = text_.substr(position_, end - position_);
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
  if (!error) error = closeError;
  if (!error && ending_.commit) error = ending_.commit();
  return error;
}

bool OutputFile::close() {
  if (failed_ || !stream_) return !failed_;
  const int error = finish();
  if (error) fail(error);
  return error == 0;
}

}  // namespace zorlog
