/*
 * Finds the size and colour ability of the terminal and turns them into a drawing surface. Each
 * dimension is settled separately, so COLUMNS may come from the environment while the line count
 * comes from the terminal.
 */
#include "plot/drawing/terminal_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "plot/drawing/braille.h"

namespace zorlog {

namespace {

// A positive whole number from the environment, 0 when it holds none.
int environmentNumber(const char* name) {
  const char* text = std::getenv(name);
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Trailing characters ("80x") and values outside 1 to 99999 give 0, which the callers take as
  // not set.
  return *end == '\0' && value > 0 && value < 100000 ? static_cast<int>(value) : 0;
}

}  // namespace

TerminalSize terminalOfStandardOutput() {
  TerminalSize size;
  winsize window{};
  const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0;
  if (const int columns = environmentNumber("COLUMNS")) size.columns = columns;
  else if (known && window.ws_col > 0) size.columns = window.ws_col;
  if (const int lines = environmentNumber("LINES")) size.lines = lines;
  else if (known && window.ws_row > 0) size.lines = window.ws_row;
  const char* noColour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  // An empty NO_COLOR counts as not set.
  size.colour = isatty(STDOUT_FILENO) && !(noColour && *noColour) &&
                !(term && std::string(term) == "dumb");
  return size;
}

Canvas terminalPictureCanvas(const TerminalSize& terminal) {
  // Clamped after the line is taken off: 24 lines give 23, 10 give 12.
  return terminalCanvas(std::clamp(terminal.columns, FEWEST_PLOT_COLUMNS, MOST_PLOT_COLUMNS),
                        std::clamp(terminal.lines - 1, FEWEST_PLOT_LINES, MOST_PLOT_LINES));
}

}  // namespace zorlog
