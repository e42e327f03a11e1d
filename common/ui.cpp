#include "common/ui.h"

namespace zorlog {

void Ui::setColor(int fg, int bg) {
  setForeground(fg);
  setBackground(bg);
}

void Ui::setForeground(int fg) { fg_ = fg & 31; }

void Ui::setBackground(int bg) { bg_ = bg & 7; }

void Ui::moveTo(int row, int col) {
  row_ = row;
  col_ = col;
}

void Ui::put(unsigned char ch) {
  if (CellGrid::contains(row_, col_)) {
    grid_.at(row_, col_) = Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  }
  if (++col_ > SCREEN_COLUMNS) {
    col_ = 1;
    ++row_;
  }
}

void Ui::writeText(std::string_view text, bool endLine) {
  for (char c : text) put(static_cast<unsigned char>(c));
  if (endLine) {
    col_ = 1;
    ++row_;
  }
}

void Ui::writeAt(int row, int col, std::string_view text, bool endLine) {
  moveTo(row, col);
  writeText(text, endLine);
}

void Ui::writeSpaces(int n) {
  for (int i = 0; i < n; ++i) put(' ');
}

void Ui::clearScreen() {
  grid_.fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  row_ = 1;
  col_ = 1;
}

int Ui::readScreenChar(int row, int col) const {
  return CellGrid::contains(row, col) ? grid_.at(row, col).ch : ' ';
}

std::string Ui::pollKey(int waitMs) {
  flush();
  std::string key = console_.readKey(waitMs);
  if (isExtendedKey(key, SCAN_F10) && onEmergencyQuit_) {
    onEmergencyQuit_();
    return {};
  }
  if (isExtendedKey(key, SCAN_F1) && helpKeyEnabled_ && !inHelp_ && onHelpKey_) {
    inHelp_ = true;
    try {
      onHelpKey_();
    } catch (...) {
      inHelp_ = false;
      throw;
    }
    inHelp_ = false;
    return {};
  }
  return key;
}

std::string Ui::waitForKey() {
  for (;;) {
    std::string key = pollKey(-1);
    if (!key.empty()) return key;
  }
}

std::string Ui::waitForKeyWithoutHotKeys() {
  flush();
  for (;;) {
    std::string key = console_.readKey(-1);
    if (!key.empty()) return key;
  }
}

}  // namespace zorlog
