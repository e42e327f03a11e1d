// The state of one run of zorlog: every record, table and flag that the screens share.
// It lives as long as the run; two runs never share any of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "entry/observation_list.h"
#include "files/star_catalogue.h"
#include "notation/estimate_part.h"

namespace zorlog {

// The three items of the main menu, 16 characters each.
inline const std::array<std::string, 3> menuItems = {"Nova pozorovani ", "Nove srovnavacky", "Konec programu  "};

struct ShellState {
  // Set around an operation whose failure the caller handles itself.
  bool expectingFileError = false;
  // The last check or expected file operation failed; reset by the caller that reads it.
  bool checkFailed = false;
  // The help entry of the current input step (0: none) and the screen to repaint after it:
  // 1 mode choice, 2 observation list, 3 comparison-star editor, 0 elsewhere.
  int helpTopic = 0;
  int helpScreen = 0;
  // The latest checkpoint passed, reported by the error handler.
  std::int32_t lastCheckpoint = 0;
  int selectedItem = 1;
};

struct RunState {
  ShellState shell;
  StarCatalogue catalogue;
  ComparisonTable comparisons;
  int currentStarIndex = 0;  // catalogue position of the star decoded last
  EntryScreenState entry;
  EstimateParts estimates;  // the parts of the observation being typed
};

}  // namespace zorlog
