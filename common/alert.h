// The message box of a check or a missing file: a framed box with its lines, a beep when
// the message warns, a key to go on, and the box wiped again when it stood on a working
// screen.
#pragma once

#include <string>
#include <vector>

#include "common/ui.h"

namespace zorlog {

struct AlertLine {
  int row, col;
  std::string text;
};

struct Alert {
  // The frame, drawn in frameFg on bg; the lines are written in textFg on bg.
  int top, left, bottom, right;
  int frameFg, bg, textFg;
  std::vector<AlertLine> lines;
  bool beep = false;
  // After the key the box is wiped to the blue of the working screens; otherwise it stays
  // until the caller draws over it.
  bool wipe = false;
};

// Shows `alert`, drops the keys typed ahead (the rest of a paste must not run on past a
// refusal), waits for a key pressed after that (the hot keys work meanwhile) and, when
// asked, wipes it.
void showAlert(Ui& ui, const Alert& alert);

}  // namespace zorlog
