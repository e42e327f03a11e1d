#include "shell/zorlog_program.h"

#include "catalogue/screens/catalogue_loader.h"
#include "common/alert.h"
#include "common/colors.h"
#include "common/program_exit.h"
#include "entry/screens/unfinished_batch.h"
#include "shell/help.h"
#include "shell/main_menu.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {
constexpr int EXIT_MISSING_FILE = 1;
// As a fatal error: the program cannot run where zorlog.cfg sends it.
constexpr int EXIT_MISSING_DIRECTORY = 2;
// The widest text the box of a missing directory holds on one line.
constexpr size_t DIRECTORY_ALERT_WIDTH = 66;

// `text` cut to `width` characters at its front, where a long path says least.
std::string tailOf(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  return "..." + text.substr(text.size() - (width - 3));
}
}  // namespace

ZorlogProgram::ZorlogProgram(Console& console, Sound& sound, Clock& clock, Disk& disk)
    : ui_(console, sound), files_(disk), session_(ui_, files_, clock), errorHandler_(session_, states_.entry) {}

RunResult ZorlogProgram::run() {
  RunResult result;
  try {
    startUp();
    for (;;) {
      ui_.setColor(LIGHT_GREY, BLACK);
      ui_.clearScreen();
      drawTitleScreen(session_);
      runMainMenu(session_, states_);
    }
  } catch (...) {
    finish(std::current_exception(), result);
  }
  ui_.flush();
  result.finalScreen = ui_.grid();
  return result;
}

void ZorlogProgram::finish(const std::exception_ptr& ending, RunResult& result) {
  try {
    std::rethrow_exception(ending);
  } catch (const ProgramExit& e) {
    result.status = e.status;
    result.keepScreen = e.keepScreen;
    result.message = e.message;
  } catch (const TerminationRequested& t) {
    result.signal = t.signal;
    result.status = 128 + t.signal;
    try {
      // The rescue may itself end in a ProgramExit. Only its message is kept, so the status stays
      // 128 + n, for example 143 for signal 15.
      errorHandler_.rescueOnTermination(t.signal);
    } catch (const ProgramExit& e) {
      result.message = e.message;
    }
  } catch (const KeysExhausted&) {
    result.keysExhausted = true;
    result.status = -1;
  } catch (const std::exception& e) {
    // A fault of the program itself still ends through the emergency screen, so that the
    // list can be rescued and the failure is logged.
    const int number = dynamic_cast<const std::bad_alloc*>(&e) ? ERROR_OUT_OF_MEMORY : ERROR_INVALID_ARGUMENT;
    try {
      errorHandler_.fatal(number);
    } catch (...) {
      // What the emergency screen throws is sorted by the same rules, so its ProgramExit supplies
      // the status and message.
      finish(std::current_exception(), result);
    }
  }
}

void ZorlogProgram::startUp() {
  // F10 ends the program from here on; F1 is installed but stays off in the menu.
  ui_.setEmergencyQuitHandler([this] { onEmergencyQuit(session_, states_.entry); });
  ui_.setHelpHandler([this] { onHelpKey(session_, states_.entry, states_.view); });
  ui_.enableHelpKey(false);
  ui_.clearScreen();
  files_.setErrorHandler(&errorHandler_);

  session_.checkpoint(CP_CONFIGURATION_OPEN);
  {
    auto configuration = configuration_ ? files_.readerOf(*configuration_)
                                        : openStartFile("zorlog.cfg", "ZORLOG.CFG!!! Zmackni klavesu...");
    session_.checkpoint(CP_CONFIGURATION_READ);
    const std::string directory = configuration->readField();
    session_.checkpoint(CP_WORKING_DIRECTORY);
    enterProgramDirectory(directory);
  }

  session_.checkpoint(CP_CATALOGUE_OPEN);
  auto catalogue = openStartFile("prom.vlr", "PROM.VLR !!! Zmackni klavesu...");
  ui_.writeAt(10, 10, "Prosim cekejte, nahravam srovnavaci hvezdy.");
  loadStarCatalogue(session_, states_.star.catalogue, *catalogue);
  // A batch that an earlier run never ended (power cut, killed, F10) goes to zachrana.vlr.
  rescueUnfinishedBatch(session_, states_.pieces.entry);
}

std::unique_ptr<InputFile> ZorlogProgram::openStartFile(const std::string& name, const std::string& alertLine) {
  std::unique_ptr<InputFile> file;
  bool missing = false;
  {
    FileSystem::ExpectedFailure expected(files_);
    file = files_.openForReading(name);
    missing = !file;
  }
  if (missing) missingFileAlert(alertLine);
  return file;
}

void ZorlogProgram::missingFileAlert(const std::string& secondLine) {
  showAlert(ui_, Alert{10, 10, 13, 55, LIGHT_GREY, ALERT_COLOR, LIGHT_GREY,
                       {{11, 12, "V korenovem adresari nebyl nalezen soubor"}, {12, 12, secondLine}},
                       true, false});
  ui_.setColor(LIGHT_GREY, BLACK);
  ui_.clearScreen();
  throw ProgramExit{EXIT_MISSING_FILE, false, {}};
}

void ZorlogProgram::enterProgramDirectory(const std::string& directory) {
  FileOutcome entered;
  {
    FileSystem::ExpectedFailure expected(files_);
    entered = files_.changeDirectory(directory);
  }
  if (!entered) missingDirectoryAlert(directory);
}

void ZorlogProgram::missingDirectoryAlert(const std::string& directory) {
  ui_.setColor(LIGHT_GREY, BLACK);
  ui_.clearScreen();
  showAlert(ui_, Alert{8, 5, 16, 76, LIGHT_GREY, ALERT_COLOR, LIGHT_GREY,
                       {{9, 7, "Adresar programu z 1. radku souboru ZORLOG.CFG neexistuje:"},
                        {10, 9, tailOf(directory, DIRECTORY_ALERT_WIDTH)},
                        {12, 7, "Pripravte adresar programu znovu programem zorlog-install,"},
                        {13, 7, "nebo opravte 1. radek souboru ZORLOG.CFG"},
                        {14, 7, "(v adresari, ze ktereho byl program spusten)."},
                        {15, 7, "Zmackni klavesu..."}},
                       true, false});
  // The box stays readable on the normal screen after the end.
  throw ProgramExit{EXIT_MISSING_DIRECTORY, true, {}};
}

}  // namespace zorlog
