/*
 * Draws text into a grid of character cells and passes that grid to the console before keys are
 * read. Writing changes only the grid, the write position and the written_ flag; flush does the
 * showing. The key functions call flush first, so the user sees the current screen while the
 * program waits. pollKey also runs the handlers for F10 and F1.
 */
#include "common/ui.h"

#include <algorithm>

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
  // A character outside the grid is dropped, but the position still moves on, so text may start
  // off the screen.
  if (CellGrid::contains(row_, col_)) {
    grid_.at(row_, col_) = Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    written_ = true;
  }
  if (++col_ > SCREEN_COLUMNS) {
    col_ = 1;
    ++row_;
  }
}

void Ui::writeText(std::string_view text, bool endLine) {
  // What fits on the row of the write position goes straight into its cells; the rest, if
  // any, character by character.
  if (CellGrid::contains(row_, col_) && !text.empty()) {
    // Starting two columns before the last, 3 cells are left: of 5 characters, 3 are stored here,
    // the position wraps, and put stores the other 2.
    const size_t fits = std::min(text.size(), static_cast<size_t>(SCREEN_COLUMNS - col_ + 1));
    Cell* cells = &grid_.at(row_, col_);
    const auto fg = static_cast<std::uint8_t>(fg_), bg = static_cast<std::uint8_t>(bg_);
    for (size_t i = 0; i < fits; ++i) cells[i] = Cell{static_cast<std::uint8_t>(text[i]), fg, bg};
    written_ = true;
    col_ += static_cast<int>(fits);
    if (col_ > SCREEN_COLUMNS) {
      col_ = 1;
      ++row_;
    }
    text.remove_prefix(fits);
  }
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
  written_ = true;
  row_ = 1;
  col_ = 1;
}

void Ui::restoreScreen(const ScreenCopy& copy) {
  grid_ = copy.grid;
  written_ = true;
  fg_ = copy.fg;
  bg_ = copy.bg;
  row_ = copy.row;
  col_ = copy.col;
}

int Ui::readScreenChar(int row, int col) const {
  return CellGrid::contains(row, col) ? grid_.at(row, col).ch : ' ';
}

Key Ui::pollKey(int waitMs) {
  flush();
  const Key key = console_.readKey(waitMs);
  // Tested before the help key, so it works inside help too. A handled key comes back as no key,
  // which keeps waitForKey waiting.
  if (key == Key::F10 && onEmergencyQuit_) {
    onEmergencyQuit_();
    return {};
  }
  // While help is open, inHelp_ makes F1 an ordinary key, so help cannot open itself again. The
  // flag is also cleared when an exception leaves the handler.
  if (key == Key::F1 && helpKeyEnabled_ && !inHelp_ && onHelpKey_) {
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

void Ui::flush() {
  if (!written_) return;
  written_ = false;
  // everShown_ makes sure that the first grid is shown even if it equals the initial shown_.
  if (everShown_ && grid_ == shown_) return;
  console_.show(grid_);
  shown_ = grid_;
  everShown_ = true;
}

Key Ui::pollKeyUntilNextSecond(const Clock& clock) {
  // The time is shown rounded to the nearest second: it turns at the half second.
  constexpr int HALF_SECOND = 50, SECOND = 100, MS_PER_HUNDREDTH = 10;
  const int hundredths = clock.now().hundredths;
  // At 30 hundredths 20 are left, a wait of 200 ms; at 70 the next turn is at 150, so 80 are left,
  // 800 ms.
  const int left = hundredths < HALF_SECOND ? HALF_SECOND - hundredths : SECOND + HALF_SECOND - hundredths;
  return pollKey(left * MS_PER_HUNDREDTH);
}

Key Ui::waitForKey() {
  for (;;) {
    const Key key = pollKey(-1);
    if (!key.none()) return key;
  }
}

Key Ui::waitForKeyWithoutHotKeys() {
  // One flush is enough, as nothing is drawn between the reads below. F1 and F10 are returned like
  // other keys.
  flush();
  for (;;) {
    const Key key = console_.readKey(-1);
    if (!key.none()) return key;
  }
}

}  // namespace zorlog
