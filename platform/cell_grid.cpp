/*
 * Reads characters back from the grid as strings, cutting a range off at column 80; row and first
 * column must be valid.
 */
#include "platform/cell_grid.h"

namespace zorlog {

std::string CellGrid::rowText(int row) const { return text(row, 1, SCREEN_COLUMNS); }

std::string CellGrid::text(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length && c <= SCREEN_COLUMNS; ++c) out += static_cast<char>(at(row, c).ch);
  return out;
}

}  // namespace zorlog
