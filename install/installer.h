// One run of install from its form to its end, on whatever console, sound, clock and disk
// it is given: the real terminal in main, the scripted console and the in-memory disk in
// the tests. It copies the distribution listed in install.dat from the source directory
// into the target directory, creates the target and its database subdirectory, and writes
// zorlog.cfg, !start.bat and the start script there.
#pragma once

#include <string>

#include "common/file_system.h"
#include "common/run_result.h"
#include "common/tune.h"
#include "common/ui.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/disk.h"
#include "platform/sound.h"

namespace zorlog {

struct InstallerState {
  std::string sourceDir;       // default A:\ZORLOG
  std::string targetDir;       // default C:\ZORLOG
  std::string databaseSubdir;  // relative to targetDir, with its backslash; default \DATABAZE
  // Set when a directory or a listed file is missing; cleared by the step that tests it.
  bool fileMissing = false;
  int copyCount = 0;   // entries whose source file was found (and copied)
  int errorCount = 0;  // entries whose source file was not found, or that were refused
  std::string currentEntry;
  TuneState tune;      // octave, length and tempo carry from one tune to the next
};

// Where the run is; an error path ends the program from the stage it occurs in.
enum class InstallStage {
  FORM,
  CONFIRM,
  CHECK_SOURCE,
  CHECK_TARGET,
  CREATE_TARGET,
  CHECK_DATABASE,
  CREATE_DATABASE,
  COPYING,
  SUMMARY,
  WRITE_CONFIG,
  WRITE_SCRIPT,
  DONE,
};

// Exit statuses besides 0 (installed) and 128 + n (ended by signal n).
constexpr int EXIT_INSTALLATION_STOPPED = 1;  // an error path of the installation
constexpr int EXIT_PROGRAM_FAULT = 2;         // a fault of the program itself

class Installer {
 public:
  Installer(Console& console, Sound& sound, Clock& clock, Disk& disk);
  Installer(const Installer&) = delete;
  Installer& operator=(const Installer&) = delete;

  InstallerState& state() { return state_; }
  InstallStage stage() const { return stage_; }
  RunResult run();

 private:
  // The installer's error handler: an expected failure goes back to the step that holds an
  // ExpectedFailure over it (attempt); any other failure ends the installation through the
  // unknown-cause message of the stage it occurs in.
  class ErrorHandler : public RunTimeErrorHandler {
   public:
    void onRunTimeError(int errorNumber) override;
  };

  void runSteps();
  void editForm();
  std::string editUntilNotEmpty(int row, int col, const std::string& value);
  bool confirmed();
  void checkSource();
  void checkTarget();
  void checkDatabase();
  // A failure of the target or database check or of creating the database subdirectory.
  void targetFailure(int errorNumber);
  void copyFiles();
  void copyEntry();
  void reportMissing(const std::string& name);
  void showSummary();
  void writeConfiguration();
  void writeStartScripts();
  void finish();

  // Runs a file operation whose failure the step handles itself: its error number, or 0.
  template <typename Operation>
  int attempt(Operation operation);
  // Whether the directory exists; the current directory stays where it was.
  int testDirectory(const std::string& path);
  void pause(int milliseconds);
  void playTune(const char* tune);
  [[noreturn]] void unknownCause();
  [[noreturn]] void end(int status, bool clearScreen);

  Ui ui_;
  Sound& sound_;
  Clock& clock_;
  FileSystem files_;
  ErrorHandler errorHandler_;
  InstallerState state_;
  InstallStage stage_ = InstallStage::FORM;
  // The directory the run began in, where relative paths are taken from.
  std::string startDirectory_;
};

}  // namespace zorlog
