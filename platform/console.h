// The text console: shows a cell grid and delivers keys (Key).
#pragma once

#include <string>

#include "platform/cell_grid.h"
#include "platform/keys.h"

namespace zorlog {

class Console {
 public:
  virtual ~Console() = default;
  // Makes the console show `grid`.
  virtual void show(const CellGrid& grid) = 0;
  // Waits at most `timeoutMs` milliseconds (0: just looks, negative: without limit) for a
  // key and returns it, or no key (Key::none) when none came.
  virtual Key readKey(int timeoutMs) = 0;
  // The short tone of about 800 Hz (the terminal bell).
  virtual void bell() = 0;
  // Drops the keys that were typed ahead and wait to be read (the rest of a paste), so
  // that a box that refuses something, shown next, waits for a key pressed after it
  // appeared. A console without a queue of its own has nothing to drop.
  virtual void discardTypedAhead() {}
};

// Thrown by a scripted console whose keys have run out: the run ends with this distinct
// result rather than waiting for a key nobody will press.
struct KeysExhausted {};

// Thrown out of a key wait when the program was told to end (terminal closed, SIGTERM,
// SIGINT): the run unwinds to `main`, which restores the terminal.
struct TerminationRequested {
  int signal;
};

}  // namespace zorlog
