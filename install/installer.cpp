/*
 * Runs the whole installation as one fixed sequence of steps: form, confirmation, checks, copying,
 * configuration and start files. The typed paths, the counters and the missing-directory flag live
 * in state_, and stage_ records the step in progress, which decides how an unknown failure is
 * reported. Failures a step can handle go through attempt, which returns their number; others
 * leave the step as an exception. Success and stops alike end by throwing ProgramExit, which run
 * turns into the result.
 */
#include "install/installer.h"

#include <memory>

#include "common/colors.h"
#include "common/field_editor.h"
#include "common/number_output.h"
#include "common/program_exit.h"
#include "install/install_rules.h"
#include "install/install_screen.h"

namespace zorlog {

namespace {

const char* const DEFAULT_SOURCE_DIR = "A:\\ZORLOG";
const char* const DEFAULT_TARGET_DIR = "C:\\ZORLOG";
// Starts with a backslash because it is appended to the target as it stands: C:\ZORLOG and
// \DATABAZE give C:\ZORLOG\DATABAZE.
const char* const DEFAULT_DATABASE_SUBDIR = "\\DATABAZE";
const char* const FILE_LIST = "\\install.dat";

const char* const COPY_DONE_TUNE = "<l10CEC";
const char* const INSTALLED_TUNE = "l10 CEC p10 CED";

// In milliseconds, the unit pause hands to the clock, so 3 * SECOND waits 3000.
constexpr int SECOND = 1000;
// Permission bits of the start script: it is run.
constexpr int SCRIPT_PERMISSIONS = 0755;

// Thrown by the error handler for a failure no step expected.
struct UnexpectedFailure {
  int errorNumber;
};

// Pads a message so that it covers a longer one left on the same row. n must not be negative,
// since the cast would turn it into a huge length.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace

// Throwing abandons the step at the failed operation, so the lines after a call made outside
// attempt may rely on its success.
void Installer::ErrorHandler::onRunTimeError(int errorNumber) { throw UnexpectedFailure{errorNumber}; }

Installer::Installer(Console& console, Sound& sound, Clock& clock, Disk& disk)
    : ui_(console, sound), sound_(sound), clock_(clock), files_(disk) {
  files_.setErrorHandler(&errorHandler_);
}

RunResult Installer::run() {
  RunResult result;
  try {
    // Two levels are needed because unknownCause itself ends by throwing ProgramExit: a handler
    // beside this one would not catch that, the outer one does.
    try {
      // Taken before the first step, since testDirectory and writeStartScripts change the
      // directory and return to this one.
      startDirectory_ = files_.currentDirectory();
      runSteps();
    } catch (const UnexpectedFailure&) {
      unknownCause();
    }
  } catch (const ProgramExit& e) {
    result.status = e.status;
    result.keepScreen = e.keepScreen;
    result.message = e.message;
  } catch (const TerminationRequested& t) {
    result.signal = t.signal;
    // The shell's convention for a process ended by a signal: signal 15 gives 143.
    result.status = 128 + t.signal;
  } catch (const KeysExhausted&) {
    result.keysExhausted = true;
    result.status = -1;
  } catch (const std::exception& e) {
    result.status = EXIT_PROGRAM_FAULT;
    result.message = std::string("install: ") + e.what();
  }
  // Reached after each outcome caught above, so the result carries the last screen for failures
  // too.
  ui_.flush();
  result.finalScreen = ui_.grid();
  return result;
}

void Installer::runSteps() {
  drawInstallScreen(ui_);
  // An answer of N leads back to the form, and the stage goes back with it. Nothing has been
  // checked or written on the disk yet.
  do {
    stage_ = InstallStage::FORM;
    editForm();
    stage_ = InstallStage::CONFIRM;
  } while (!confirmed());
  drawProgressPanel(ui_);
  checkSource();
  checkTarget();
  checkDatabase();
  copyFiles();
  showSummary();
  writeConfiguration();
  writeStartScripts();
  finish();
}

void Installer::editForm() {
  drawFormLabels(ui_);
  // Defaults only where nothing was typed: a second pass shows the values of the first.
  if (state_.sourceDir.empty()) state_.sourceDir = DEFAULT_SOURCE_DIR;
  if (state_.targetDir.empty()) state_.targetDir = DEFAULT_TARGET_DIR;
  if (state_.databaseSubdir.empty()) state_.databaseSubdir = DEFAULT_DATABASE_SUBDIR;
  state_.sourceDir = editUntilNotEmpty(SOURCE_ROW, PATH_FIELD_COLUMN, state_.sourceDir);
  state_.targetDir = editUntilNotEmpty(TARGET_ROW, PATH_FIELD_COLUMN, state_.targetDir);
  state_.databaseSubdir = editUntilNotEmpty(DATABASE_ROW, DATABASE_FIELD_COLUMN, state_.databaseSubdir);
}

// An emptied field is opened again, empty, until something is typed; the default does not come
// back within this loop.
std::string Installer::editUntilNotEmpty(int row, int col, const std::string& value) {
  std::string text = value;
  do {
    text = editInstallField(ui_, row, col, FIELD_END_COLUMN, text);
  } while (text.empty());
  return text;
}

// Only exactly A or N leaves the loop. Other answers redraw the question with A filled in again.
bool Installer::confirmed() {
  for (;;) {
    drawConfirmation(ui_);
    const std::string answer = editInstallField(ui_, ANSWER_ROW, ANSWER_COLUMN, ANSWER_END_COLUMN, "A");
    if (answer == "A") return true;
    if (answer == "N") return false;
  }
}

// Runs the operation with its failure expected and returns the error number, 0 for success. The
// outcome is read while the guard still lives, and callers must look at the number, because a
// failure does not stop them by itself.
template <typename Operation>
int Installer::attempt(Operation operation) {
  FileSystem::ExpectedFailure expected(files_);
  operation();
  return expected.outcome().error;
}

int Installer::testDirectory(const std::string& path) {
  const int error = attempt([&] { files_.changeDirectory(path); });
  // Changing there only tells whether it exists: paths typed without a drive stay
  // relative to where the program was started.
  if (error == 0) files_.changeDirectory(startDirectory_);
  return error;
}

void Installer::checkSource() {
  stage_ = InstallStage::CHECK_SOURCE;
  showProgress(ui_, MESSAGE_ROW_1, "Kontroluji spravnost zdrojove cesty.");
  pause(SECOND);
  // An error of 0 passes both tests below and the installation goes on; end and unknownCause do
  // not return.
  const int error = testDirectory(state_.sourceDir);
  // The message names both causes: a drive that is not ready ends here like a missing
  // directory.
  if (error == DOS_PATH_NOT_FOUND || error == DOS_DISK_NOT_READY) {
    showProgress(ui_, MESSAGE_ROW_1, "Zdrojovy adresar neexistuje nebo jednotka neni");
    showProgress(ui_, MESSAGE_ROW_2, "pripravena. Instalace prerusena.");
    ui_.beep();
    ui_.waitForKey();
    end(EXIT_INSTALLATION_STOPPED, true);
  }
  if (error) unknownCause();
}

// Sorts the error of a directory test: 0 does nothing, a missing path sets fileMissing for the
// caller to act on, and other errors end the installation. The message is padded to 45 characters
// to cover the 36 of the check message.
void Installer::targetFailure(int errorNumber) {
  if (errorNumber == DOS_PATH_NOT_FOUND) {
    showProgress(ui_, MESSAGE_ROW_1, "Cilovy adresar neexistuje!" + blanks(19));
    state_.fileMissing = true;
  } else if (errorNumber) {
    unknownCause();
  }
}

void Installer::checkTarget() {
  stage_ = InstallStage::CHECK_TARGET;
  // The two closing blanks bring the text to 36 characters, the length of the source check's
  // message it replaces.
  showProgress(ui_, MESSAGE_ROW_1, "Kontroluji existenci cilove cesty.  ");
  pause(SECOND);
  targetFailure(testDirectory(state_.targetDir));
  if (!state_.fileMissing) return;
  // Cleared at once because checkDatabase tests the same flag: left set, it would make an existing
  // database directory look missing.
  state_.fileMissing = false;
  stage_ = InstallStage::CREATE_TARGET;
  showProgress(ui_, MESSAGE_ROW_2, "Vytvarim: " + state_.targetDir + blanks(15));
  pause(SECOND);
  // No error is told apart here: whatever keeps the directory from being made stops the
  // installation.
  if (attempt([&] { files_.makeDirectory(state_.targetDir); })) {
    showProgress(ui_, MESSAGE_ROW_1, "Cilovy disk neexistuje! Zkontrolujte prosim   ");
    showProgress(ui_, MESSAGE_ROW_2, "spravnost zadane cesty! Instalace prerusena.  ");
    ui_.beep();
    ui_.waitForKey();
    end(EXIT_INSTALLATION_STOPPED, true);
  }
}

void Installer::checkDatabase() {
  stage_ = InstallStage::CHECK_DATABASE;
  // Joined without adding a separator, so the subdirectory needs its own leading backslash to lie
  // below the target.
  const std::string database = state_.targetDir + state_.databaseSubdir;
  targetFailure(testDirectory(database));
  if (!state_.fileMissing) return;
  state_.fileMissing = false;
  stage_ = InstallStage::CREATE_DATABASE;
  showProgress(ui_, MESSAGE_ROW_2, "Vytvarim: " + database + blanks(5));
  pause(SECOND);
  targetFailure(attempt([&] { files_.makeDirectory(database); }));
}

void Installer::copyFiles() {
  stage_ = InstallStage::COPYING;
  showProgress(ui_, MESSAGE_ROW_1, "Kopiruji...                         ");
  showProgress(ui_, MESSAGE_ROW_2, blanks(45));
  std::unique_ptr<InputFile> list;
  const int error = attempt([&] { list = files_.openForReading(state_.sourceDir + FILE_LIST); });
  if (error == DOS_FILE_NOT_FOUND || error == DOS_PATH_NOT_FOUND) {
    reportMissing("install.dat");
    showProgress(ui_, MESSAGE_ROW_3, "Instalace prerusena.");
    ui_.waitForKey();
    end(EXIT_INSTALLATION_STOPPED, true);
  }
  if (error) unknownCause();
  // Empty fields are skipped. A missing or refused entry is only counted by copyEntry, and the
  // loop goes on with the next.
  while (!list->atEnd()) {
    state_.currentEntry = list->readField();
    if (!state_.currentEntry.empty()) copyEntry();
  }
  stage_ = InstallStage::SUMMARY;
  pause(SECOND);
  showProgress(ui_, MESSAGE_ROW_2, blanks(48));
  list->close();
}

void Installer::copyEntry() {
  const std::string& entry = state_.currentEntry;
  // An entry that would lead out of the source or the target directory is refused like
  // a missing file: nothing is read or written for it.
  if (isRefusedEntry(entry, state_.databaseSubdir)) {
    reportMissing(entry);
    return;
  }
  const std::string source = state_.sourceDir + entry;
  // Opening only probes whether the source exists; the file returned is dropped. The copy below
  // runs outside attempt, so its failure ends the installation as an unknown one.
  const int error = attempt([&] { files_.openForReading(source); });
  if (error == DOS_FILE_NOT_FOUND || error == DOS_PATH_NOT_FOUND) {
    reportMissing(entry);
    return;
  }
  if (error) unknownCause();
  ++state_.copyCount;
  if (isDatabaseEntry(entry)) {
    // Only the destination is renamed: with \DB typed, \databaze\X.DAT is read under that name
    // from the source and written to \DB\X.DAT below the target.
    const std::string destination = destinationOf(entry, state_.databaseSubdir);
    showProgress(ui_, MESSAGE_ROW_1, destination + blanks(14), NAME_COLUMN);
    files_.copyFile(source, state_.targetDir + destination);
  } else {
    files_.copyFile(source, state_.targetDir + entry);
    showProgress(ui_, MESSAGE_ROW_1, entry + blanks(17), NAME_COLUMN);
  }
}

// Counts and shows the error but does not stop: copyFiles ends the installation itself when the
// list is what is missing. The pause keeps the name readable before the next message.
void Installer::reportMissing(const std::string& name) {
  ++state_.errorCount;
  showProgress(ui_, MESSAGE_ROW_2, "Nebyl nalezen soubor " + name + "!");
  ui_.beep();
  pause(SECOND);
}

void Installer::showSummary() {
  showProgress(ui_, MESSAGE_ROW_1, "Kopirovani dokonceno. Pocet chyb:");
  printNumber(ui_, static_cast<std::int64_t>(state_.errorCount));
  ui_.writeSpaces(13);
  showProgress(ui_, MESSAGE_ROW_2, "Pocet souboru:");
  printNumber(ui_, static_cast<std::int64_t>(state_.copyCount));
  ui_.writeText("  Zmackni klavesu...");
  ui_.writeSpaces(10);
  playTune(COPY_DONE_TUNE);
  ui_.waitForKey();
}

void Installer::writeConfiguration() {
  stage_ = InstallStage::WRITE_CONFIG;
  showProgress(ui_, MESSAGE_ROW_1, "Provadim editaci konfiguracnich souboru." + blanks(9));
  showProgress(ui_, MESSAGE_ROW_2, blanks(51));
  // Not wrapped in attempt: a failed write goes through the error handler to unknownCause, which
  // waits for a key and clears the screen.
  files_.writeWholeFile(state_.targetDir + "\\zorlog.cfg", configurationText(state_.targetDir, state_.databaseSubdir));
}

void Installer::writeStartScripts() {
  stage_ = InstallStage::WRITE_SCRIPT;
  // The program is the first entry of install.dat, read anew.
  std::string program;
  {
    // The block closes the list before anything is written. Empty fields are passed over; when the
    // list has no other, program stays empty, which isRefusedEntry refuses, so only !start.bat is
    // written.
    std::unique_ptr<InputFile> list = files_.openForReading(state_.sourceDir + FILE_LIST);
    while (program.empty() && !list->atEnd()) program = list->readField();
  }
  files_.writeWholeFile(state_.targetDir + "\\!start.bat", startBatchText(state_.targetDir, program));
  // A .bat file cannot be run here: `start` does the same. It names the directory by its
  // host path and is written only for a program entry that stays in the target.
  if (isRefusedEntry(program, state_.databaseSubdir)) return;
  // Going into the target and asking for the current directory yields its host path. The way back
  // must come before the write below, or a target typed without a drive would be looked for inside
  // itself.
  files_.changeDirectory(state_.targetDir);
  const std::string hostTarget = files_.currentDirectory();
  files_.changeDirectory(startDirectory_);
  files_.writeWholeFile(state_.targetDir + "\\start", startScriptText(hostTarget, program), "",
                        SCRIPT_PERMISSIONS);
}

void Installer::finish() {
  stage_ = InstallStage::DONE;
  pause(2 * SECOND);
  showProgress(ui_, MESSAGE_ROW_1, "Instalace programu ZORLOG byla uspesne dokoncena.  ");
  showProgress(ui_, MESSAGE_ROW_2, "Prijemne pouzivani preje autor programu.           ");
  showProgress(ui_, MESSAGE_ROW_3, blanks(48));
  playTune(INSTALLED_TUNE);
  ui_.waitForKey();
  end(0, true);
}

// Does not return: each branch ends in end, which throws, so the cases need no break and callers
// no return. The stage picks the ending: up to the source check a wait of 3 seconds, later a key;
// up to the database directory the screen is kept, from copying on it is cleared.
void Installer::unknownCause() {
  switch (stage_) {
    case InstallStage::FORM:
    case InstallStage::CONFIRM:
    case InstallStage::CHECK_SOURCE:
      // The source check has its own wording, and ends after a while by itself.
      showProgress(ui_, MESSAGE_ROW_1, "V instalaci doslo k chyba neznameho puvodu.");
      ui_.beep();
      pause(3 * SECOND);
      end(EXIT_INSTALLATION_STOPPED, false);
    case InstallStage::CHECK_TARGET:
    case InstallStage::CREATE_TARGET:
    case InstallStage::CHECK_DATABASE:
    case InstallStage::CREATE_DATABASE:
      showProgress(ui_, MESSAGE_ROW_1, "V instalaci doslo k chybe neznameho puvodu.");
      ui_.beep();
      ui_.waitForKey();
      end(EXIT_INSTALLATION_STOPPED, false);
    default:
      showProgress(ui_, MESSAGE_ROW_1, "V instalaci doslo k chybe neznameho puvodu.");
      ui_.beep();
      ui_.waitForKey();
      end(EXIT_INSTALLATION_STOPPED, true);
  }
}

// Leaves by exception from whatever depth it is called, so it may only be used below run, which
// catches it. The colour is set first so that clearing fills the screen with black.
void Installer::end(int status, bool clearScreen) {
  ui_.setColor(LIGHT_GREY, BLACK);
  if (clearScreen) ui_.clearScreen();
  // A screen left standing holds the report: it is shown again after the terminal is back.
  throw ProgramExit{status, !clearScreen, {}};
}

// Flushed first, or the message the pause is meant for might not be visible until the wait is
// over.
void Installer::pause(int milliseconds) {
  ui_.flush();
  clock_.wait(milliseconds);
}

void Installer::playTune(const char* tune) {
  ui_.flush();
  sound_.playTune(parseTune(tune, state_.tune));
}

}  // namespace zorlog
