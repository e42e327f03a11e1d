// The screen and the keyboard as every screen of both programs uses them: a cell grid with
// a current colour pair and write position, key polling with the F1 and F10 hot keys, the
// beep, and the result of the last field edit.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/cell_grid.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/sound.h"

namespace zorlog {

class Ui {
 public:
  Ui(Console& console, Sound& sound) : console_(console), sound_(sound) {}

  // Colours: foreground 0..15 (+16 blinks), background 0..7.
  void setColor(int fg, int bg);
  void setForeground(int fg);
  void setBackground(int bg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  // The write position, rows and columns from 1.
  void moveTo(int row, int col);
  int row() const { return row_; }
  int column() const { return col_; }

  // Writes `text` (code page 437 bytes) at the write position in the current colours and
  // advances it; text reaching past column 80 goes on at column 1 of the next row, and a
  // line end moves the position to column 1 of the next row. Nothing is written below
  // row 25: the screen never scrolls.
  void writeText(std::string_view text, bool endLine = false);
  // moveTo(row, col), then writeText(text, endLine).
  void writeAt(int row, int col, std::string_view text, bool endLine = false);
  void writeSpaces(int n);
  // Fills the screen with blanks in the current colours; the position goes to row 1, column 1.
  void clearScreen();

  // The screen with its colours and write position, to be put back whole after a box that
  // belongs to no screen (the question of F10) has stood over it.
  struct ScreenCopy {
    CellGrid grid;
    int fg, bg, row, col;
  };
  ScreenCopy copyOfScreen() const { return {grid_, fg_, bg_, row_, col_}; }
  void restoreScreen(const ScreenCopy& copy);

  // The character code shown in a cell.
  int readScreenChar(int row, int col) const;
  const CellGrid& grid() const { return grid_; }

  // Returns a key, or no key (Key::none) when none came within `waitMs` milliseconds
  // (0: no waiting). F10, and F1 while the help key is enabled, are taken by their
  // handlers and never returned.
  Key pollKey(int waitMs = 0);
  // As pollKey, waiting until the time of day that `clock` gives, as timeText shows it (to
  // the nearest second), turns to its next second: a screen with a running clock sleeps
  // until its clock has something new to show or a key comes, whichever is first.
  Key pollKeyUntilNextSecond(const Clock& clock);
  // Waits, sleeping, until a key arrives.
  Key waitForKey();
  // Waits for a key with the hot keys switched off (the emergency screen's question).
  Key waitForKeyWithoutHotKeys();
  void beep() { sound_.beep(); }
  // Drops the keys typed ahead (see Console). Called before the screen that refuses them
  // is shown: the key that answers it is then one pressed after it appeared.
  void discardTypedAhead() { console_.discardTypedAhead(); }

  // Hot keys: F10 ends the program from any screen; F1 shows the help while enabled,
  // and not again while the help is already shown.
  void setEmergencyQuitHandler(std::function<void()> handler) { onEmergencyQuit_ = std::move(handler); }
  void setHelpHandler(std::function<void()> handler) { onHelpKey_ = std::move(handler); }
  void enableHelpKey(bool enabled) { helpKeyEnabled_ = enabled; }

  // Shows the grid on the console now, unless no cell differs from what it showed last
  // (key reads do this themselves).
  void flush();

 private:
  void put(unsigned char ch);

  Console& console_;
  Sound& sound_;
  CellGrid grid_;
  int fg_ = 7, bg_ = 0;
  int row_ = 1, col_ = 1;
  CellGrid shown_;        // what the console was last given
  bool written_ = true;   // written to since then
  bool everShown_ = false;
  std::function<void()> onEmergencyQuit_;
  std::function<void()> onHelpKey_;
  bool helpKeyEnabled_ = false;
  bool inHelp_ = false;
};

}  // namespace zorlog
