// A session as a screen finds it, without the start-up: the bench's scripted console and
// in-memory disk, the fatal-error handler installed, F1 and F10 working, a blue screen.
#pragma once

#include "common/file_system.h"
#include "common/ui.h"
#include "entry/screens/entry_pieces.h"
#include "shell/fatal_error.h"
#include "state/session.h"
#include "tests/support/session_bench.h"

namespace zorlog {

struct ScreenSession : Bench, DomainStates {
  ScreenSession();
  FileSystem files{disk};
  Ui ui{console, sound};
  Session s{ui, files, clock};
  FatalErrorHandler handler{s, entry};

  // A help file in the start folder whose line i reads `prefix` and i.
  void numberedHelpFile(const std::string& prefix = "help line ");
  // Blanks the screen in the working colours, light grey on blue.
  void clearToBlue();
};

}  // namespace zorlog
