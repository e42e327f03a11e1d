// The 80 x 25 text screen as a grid of cells: what the program draws, kept apart from
// the terminal that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zorlog {

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLUMNS = 80;

// One character cell: a code-page 437 character code and its colours. The foreground is
// 0..15, plus 16 when the character blinks; the background is 0..7.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

class CellGrid {
 public:
  // Rows and columns count from 1, row 1 at the top.
  Cell& at(int row, int col) { return cells_[index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
  static bool contains(int row, int col) {
    return row >= 1 && row <= SCREEN_ROWS && col >= 1 && col <= SCREEN_COLUMNS;
  }
  void fill(Cell c) { cells_.fill(c); }

  // The characters of one row (80 bytes, code page 437).
  std::string rowText(int row) const;
  // `length` characters of a row from `col` on.
  std::string text(int row, int col, int length) const;

  bool operator==(const CellGrid&) const = default;

 private:
  static int index(int row, int col) { return (row - 1) * SCREEN_COLUMNS + (col - 1); }
  std::array<Cell, SCREEN_ROWS * SCREEN_COLUMNS> cells_{};
};

}  // namespace zorlog
