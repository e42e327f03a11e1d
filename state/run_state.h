// The shell's own state of one run of zorlog: the help, the latest checkpoint, the menu.
// What the domains keep (the current star, the batch, the estimate draft) each domain owns.
// It lives as long as the run; two runs never share any of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/help_screen.h"

namespace zorlog {

// The three items of the main menu, 16 characters each.
inline const std::array<std::string, 3> menuItems = {"Nova pozorovani ", "Nove srovnavacky", "Konec programu  "};

// What the F1 help shows and repaints, the latest checkpoint and the menu's choice.
struct ShellState {
  // The help entry of the current input step (0: none) and the screen to repaint after it.
  int helpTopic = 0;
  HelpScreen helpScreen = HelpScreen::NONE;
  // The latest checkpoint passed, reported by the error handler.
  std::int32_t lastCheckpoint = 0;
  int selectedItem = 1;
};

struct RunState {
  ShellState shell;
};

}  // namespace zorlog
