// Light curves in the terminal: the picture drawn with Unicode Braille cells, each
// character cell holding 2 x 4 dots, and the texts in cells of their own.
#pragma once

#include <string>

#include "plot/drawing/plot_layout.h"

namespace zorlog {

inline constexpr int DOTS_ACROSS = 2;  // of one character cell
inline constexpr int DOTS_DOWN = 4;

// A terminal of `columns` x `lines` character cells.
Canvas terminalCanvas(int columns, int lines);

// The lines of the picture, each ended by "\n", without trailing blanks. With `colour`, the
// markers are in their observers' colours (select-graphic-rendition sequences).
//
// A marker is a pattern of dots around its place, three by three: the six shapes fold onto
// a square, a plus and a cross of dots, each hollow without its middle (the square a
// ring). A fainter-than estimate is an arrow of dots pointing down from its limit. The
// markers of the curve stay whole inside the frame, clear of the cells of both axes: a
// point at an end of the time range, or of the magnitude range, is held just inside.
std::string drawBraille(const PlotLayout& layout, bool colour);

}  // namespace zorlog
