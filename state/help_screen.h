// The screen whose lines the F1 help box covers, so that the help knows what to repaint
// when its box is wiped.
#pragma once

namespace zorlog {

enum class HelpScreen {
  NONE = 0,              // nothing to repaint
  MODE_CHOICE = 1,       // the entry screen asking for night or star
  OBSERVATION_LIST = 2,  // the entry screen with its list and command lines
  STAR_EDITOR = 3,       // the comparison-star editor
};

}  // namespace zorlog
