// One run of zorlog as the screens receive it: the services (screen and keyboard, files,
// clock) and the shell's own state; what the domains keep comes beside it, piece by piece.
#pragma once

#include <cstdint>

#include "common/file_system.h"
#include "common/ui.h"
#include "platform/clock.h"
#include "state/run_state.h"

namespace zorlog {

struct Session {
  Session(Ui& u, FileSystem& f, Clock& c) : ui(u), files(f), clock(c) {}
  Ui& ui;
  FileSystem& files;
  Clock& clock;
  RunState state;

  void checkpoint(std::int32_t number) { state.shell.lastCheckpoint = number; }
};

}  // namespace zorlog
