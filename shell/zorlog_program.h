// One run of zorlog from start-up to its end, on whatever console, clock and disk it is
// given: the real terminal in main, the scripted console in the tests.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "common/file_system.h"
#include "common/run_result.h"
#include "common/ui.h"
#include "platform/cell_grid.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/disk.h"
#include "platform/sound.h"
#include "entry/screens/entry_pieces.h"
#include "shell/fatal_error.h"
#include "state/session.h"

namespace zorlog {

class ZorlogProgram {
 public:
  ZorlogProgram(Console& console, Sound& sound, Clock& clock, Disk& disk);

  // The run's services and state, and the domains' states, for a test to look at or to
  // prepare before run().
  Session& session() { return session_; }
  DomainStates& states() { return states_; }
  RunResult run();
  // The text of zorlog.cfg as it was read before the run (by the claim of the program
  // directory): the start-up reads it rather than the file.
  void useConfiguration(std::string text) { configuration_ = std::move(text); }

 private:
  void startUp();
  // How the run ended, told by what ended it.
  void finish(const std::exception_ptr& ending, RunResult& result);
  std::unique_ptr<InputFile> openStartFile(const std::string& name, const std::string& alertLine);
  [[noreturn]] void missingFileAlert(const std::string& secondLine);
  // Makes the directory of line 1 of zorlog.cfg the working directory; one that cannot be
  // (it does not exist, its drive is not ready) ends the run with a box that says so.
  void enterProgramDirectory(const std::string& directory);
  [[noreturn]] void missingDirectoryAlert(const std::string& directory);

  Ui ui_;
  FileSystem files_;
  Session session_;
  DomainStates states_;
  FatalErrorHandler errorHandler_;
  std::optional<std::string> configuration_;
};

}  // namespace zorlog
