#include "shell/fatal_error.h"

#include <string>

#include "common/colors.h"
#include "common/field_editor.h"
#include "common/file_failure.h"
#include "common/number_output.h"
#include "common/numbers.h"
#include "common/program_exit.h"
#include "entry/screens/unfinished_batch.h"

namespace zorlog {

namespace {
const char* const ERROR_LOG = "zorlog.err";
constexpr int EXIT_FATAL = 2;
constexpr int EXIT_FAILURE_IN_HANDLER = 3;
}  // namespace

void FatalErrorHandler::onRunTimeError(int errorNumber) { fatal(errorNumber); }

void FatalErrorHandler::onExpectedFailure(int /*errorNumber*/) {
  // The handler's own files are written with their failure expected too.
  s_.ui.beep();
  s_.ui.beep();
}

// Does not look at expectingFileError, so unlike onRunTimeError it cannot return to its caller.
void FatalErrorHandler::fatal(int errorNumber) {
  endIfHandling(errorNumber);
  s_.ui.beep();
  s_.ui.beep();
  showEmergencyScreen(errorNumber);
}

void FatalErrorHandler::endIfHandling(int errorNumber) const {
  // The log or the rescue file cannot be written either: end at once.
  if (handling_) {
    throw ProgramExit{EXIT_FAILURE_IN_HANDLER, true,
                      "zorlog: chyba " + numberToText(static_cast<float>(errorNumber)).substr(1) +
                          " pri zapisu zaznamu o fatalni chybe"};
  }
}

void FatalErrorHandler::showEmergencyScreen(int errorNumber) {
  Ui& ui = s_.ui;
  ShellState& shell = s_.state.shell;
  handling_ = true;
  const std::int32_t checkpoint = shell.lastCheckpoint;

  ui.setColor(LIGHT_GREY, BLACK);
  ui.clearScreen();
  ui.setForeground(WHITE);
  ui.moveTo(1, 20);
  ui.writeText("N O U Z O V Y  R E Z I M", true);
  ui.writeText("", true);
  ui.writeText("", true);
  ui.setForeground(LIGHT_GREY);
  ui.writeText("V programu nastala fatalni chyba cislo");
  printNumber(ui, static_cast<float>(errorNumber));
  ui.writeText("na radku");
  printNumber(ui, static_cast<std::int64_t>(checkpoint));
  ui.writeText("", true);
  ui.writeText("Informujte prosim programatora.", true);

  const int logError = writeLogLine(errorNumber, checkpoint);

  ui.writeText("", true);
  ui.writeText("", true);
  if (batch_.count() > 0) {
    ui.writeText("Nalezl jsem neulozena data, pravdepodobne se jedna o ztracene", true);
    ui.writeText("odhady.", true);
    ui.writeText("Prejete si je zachovat? ");
    std::string answer;
    try {
      answer = askRescueQuestion();
    } catch (const TerminationRequested& t) {
      // The window was closed while the question waited: keep the observations.
      if (writeRescueFile() == 0) forgetUnfinishedBatch();
      throw ProgramExit{128 + t.signal, false, {}};
    }
    // The observer has decided: the next start has nothing more to rescue. A rescue that
    // could not be written leaves the working file for the next start, though.
    if (upperCase(answer) != "A" || rescueUntilWrittenOrGivenUp()) forgetUnfinishedBatch();
  }
  ui.moveTo(19, 1);
  ui.writeText("Omlouvame se za tyto potize zpusobene nedokonalym naprogramovanim", true);
  ui.writeText("Pokud nas budete informovat, pokusime se chybu odstranit.", true);
  if (logError == 0) {
    ui.writeText("Informace o chybe najdete v souboru zorlog.err", true);
  } else {
    ui.writeText("Zaznam o chybe nelze zapsat do souboru zorlog.err: " + fileErrorReason(logError) + ".", true);
  }
  ui.flush();
  throw ProgramExit{EXIT_FATAL, true, {}};
}

bool FatalErrorHandler::rescueUntilWrittenOrGivenUp() {
  Ui& ui = s_.ui;
  const int row = ui.row() + 1;
  for (;;) {
    for (int r = row; r < row + 3; ++r) {
      ui.moveTo(r, 1);
      ui.writeSpaces(SCREEN_COLUMNS);
    }
    const int error = writeRescueFile();
    ui.moveTo(row, 1);
    if (error == 0) {
      ui.writeText("Data byla ulozena do souboru 'zachrana.vlr' ", true);
      return true;
    }
    ui.writeText("Soubor 'zachrana.vlr' nelze zapsat: " + fileErrorReason(error) + ".", true);
    ui.writeText("Uvolnete misto na disku, nebo jej pripravte, a zkuste to znovu.", true);
    const std::string prompt = "Zkusit znovu (A), nebo skoncit a odhady ztratit (N)? ";
    std::string answer;
    for (;;) {
      ui.moveTo(row + 2, 1);
      ui.writeSpaces(SCREEN_COLUMNS);
      ui.moveTo(row + 2, 1);
      ui.writeText(prompt);
      answer = upperCase(askRescueQuestion());
      if (answer == "A" || answer == "N") break;
    }
    if (answer == "N") return false;
  }
}

std::string FatalErrorHandler::askRescueQuestion() {
  Ui& ui = s_.ui;
  // Keys typed before the question appeared (the rest of a paste) do not answer it.
  ui.discardTypedAhead();
  const int row = ui.row();
  const int start = ui.column();
  std::string answer;
  for (;;) {
    const Key key = ui.waitForKeyWithoutHotKeys();
    if (!key.isCharacter()) continue;
    const unsigned char c = static_cast<unsigned char>(key.character());
    if (key == Key::ENTER) return answer;
    if (key == Key::BACKSPACE) {
      if (answer.empty()) continue;
      answer.pop_back();
      ui.moveTo(row, start + static_cast<int>(answer.size()));
      ui.writeText(" ");
      ui.moveTo(row, start + static_cast<int>(answer.size()));
    } else if (c >= ' ' && c != 127 && start + static_cast<int>(answer.size()) < SCREEN_COLUMNS) {
      answer += static_cast<char>(c);
      ui.writeText(std::string(1, static_cast<char>(c)));
    }
  }
}

int FatalErrorHandler::writeLogLine(int errorNumber, std::int32_t checkpoint) {
  const DateTime now = s_.clock.now();
  FileSystem::ExpectedFailure expected(s_.files);
  auto log = s_.files.openForAppending(ERROR_LOG);
  if (log) {
    log->write(dateText(now) + "   " + timeText(now) + "   ");
    writeNumber(*log, static_cast<float>(errorNumber));
    log->write("  ");
    writeNumber(*log, static_cast<std::int64_t>(checkpoint));
    log->writeLine("");
    log->close();
  }
  return expected.outcome().error;
}

int FatalErrorHandler::writeRescueFile() {
  FileSystem::ExpectedFailure expected(s_.files);
  return s_.files.appendToFile(RESCUE_FILE, batchOutputText(batch_)).error;
}

void FatalErrorHandler::rescueOnTermination(int signal) {
  if (batch_.count() == 0) return;
  handling_ = true;
  const int error = writeRescueFile();
  writeLogLine(terminationErrorNumber(signal), s_.state.shell.lastCheckpoint);
  if (error != 0) {
    // The working file, as far as it could be written, stays for the next start.
    throw ProgramExit{128 + signal, false,
                      "zorlog: odhady nelze pripsat do souboru zachrana.vlr (" + fileErrorReason(error) + ")"};
  }
  forgetUnfinishedBatch();
}

void FatalErrorHandler::forgetUnfinishedBatch() {
  // The batch is in the rescue file (or was given up); a removal that fails is no failure
  // of the handler, it only leaves the batch to be rescued again at the next start.
  handling_ = false;
  removeUnfinishedBatch(s_, batch_);
  handling_ = true;
}

}  // namespace zorlog
