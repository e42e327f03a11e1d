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

OutputFile::OutputFile(std::unique_ptr<OutputStream> stream, ErrorReport report)
    : stream_(std::move(stream)), report_(std::move(report)) {}

OutputFile::~OutputFile() {
  if (stream_) stream_->close();
}

void OutputFile::write(std::string_view text) {
  int error = stream_ ? stream_->write(text) : DOS_BAD_FILE_NUMBER;
  if (error) report_(error);
}

void OutputFile::writeLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  write(line);
}

void OutputFile::close() {
  if (!stream_) return;
  int error = stream_->close();
  stream_.reset();
  if (error) report_(error);
}

}  // namespace zorlog
