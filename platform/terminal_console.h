// The console of the real terminal, on ncursesw: the cell grid shown with the Unicode glyphs
// of code page 437 and the 16 text colours, keys translated into the program's Keys.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/cell_grid.h"
#include "platform/console.h"

namespace zorlog {

// The text shown instead of the screen while the terminal is smaller than 80 x 25
// (`columns` x `rows` being its present size).
std::string terminalTooSmallMessage(int columns, int rows);

// How a cell is shown on a terminal without colours: the backgrounds of the working screens
// (black and blue) stay plain, every other background (grey bars and boxes, red and magenta
// panels) is reversed, a bright foreground is bold. A full block looks like a blank in its
// foreground colour, and is shown as one, so that box fillings and field bars take the look
// of that colour. Any other character in the colour of its ground (the frame of a box wiped
// in blue on blue) cannot be seen in colour, and is shown as a blank too.
struct MonochromeLook {
  std::uint8_t ch = ' ';
  bool reverse = false;
  bool bold = false;
  bool blink = false;
  bool operator==(const MonochromeLook&) const = default;
};
MonochromeLook monochromeLook(const Cell& cell);

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output: UTF-8 glyphs, raw keys, no
  // echo, hidden cursor, colours. Installs the termination handlers first (see
  // termination.h). Throws std::runtime_error with a one-line message, before anything is
  // sent to the terminal, when standard input or output is not a terminal, when TERM names
  // no known terminal, or when the terminal cannot put the cursor anywhere or clear itself.
  TerminalConsole();
  // Gives the terminal back as it was (restore()).
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Draws the cells that differ from what the terminal shows. While the terminal is too
  // small the grid is only kept, and drawn when the terminal is large enough again.
  void show(const CellGrid& grid) override;
  // Sleeps (without spinning) until a key, the timeout or a signal. A resize of the
  // terminal is handled inside the wait. While the terminal is too small only F10 is
  // delivered: other keys would act on a screen nobody can see, and are dropped. Throws TerminationRequested once SIGINT, SIGTERM
  // or SIGHUP has arrived, and TerminationRequested{SIGHUP} when the terminal is gone.
  Key readKey(int timeoutMs) override;
  void bell() override;
  // Drops what the terminal has sent and nobody read yet, and then, until the input has
  // been quiet for a moment, what still comes: a paste reaches the terminal in pieces.
  void discardTypedAhead() override;

  // Leaves the full-screen mode and gives the terminal back: cursor shown, line mode and
  // echo on, the screen of the shell back. Restoring again does nothing; afterwards
  // show() does nothing and readKey() returns no key.
  void restore();

 private:
  struct Terminal;
  std::unique_ptr<Terminal> terminal_;
};

}  // namespace zorlog
