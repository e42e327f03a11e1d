// The terminal a tool draws its Braille picture for (--terminal of zorlog-plot and
// zorlog-period).
#pragma once

#include "plot/drawing/plot_layout.h"

namespace zorlog {

struct TerminalSize {
  int columns = 80;
  int lines = 24;
  bool colour = false;
};

// The lines of the terminal picture: all but one of the terminal's, so that it fits on one
// screen with the prompt after it, within sensible limits.
inline constexpr int FEWEST_PLOT_LINES = 12;
inline constexpr int MOST_PLOT_LINES = 60;
inline constexpr int FEWEST_PLOT_COLUMNS = 40;
inline constexpr int MOST_PLOT_COLUMNS = 400;

// COLUMNS and LINES when set, else the size of the terminal on standard output, else 80 x
// 24; colour when standard output is a terminal, NO_COLOR is not set and TERM is not dumb.
TerminalSize terminalOfStandardOutput();

// The surface of the terminal picture for `terminal`: as wide as it, a line less high.
Canvas terminalPictureCanvas(const TerminalSize& terminal);

}  // namespace zorlog
