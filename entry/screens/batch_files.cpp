#include "entry/screens/batch_files.h"

#include <memory>
#include <string_view>

#include "common/alert.h"
#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "common/file_failure.h"
#include "common/number_output.h"
#include "entry/screens/unfinished_batch.h"
#include "state/checkpoints.h"
#include "state/help_topics.h"

namespace zorlog {

namespace {

// The scratch files the backup and the shortened zahozeno.vlr are written into before
// they take the place of the file.
const std::string BACKUP_SCRATCH_FILE = "zaloha.new";
const std::string DISCARD_SCRATCH_FILE = "zahozeno.new";
constexpr int STATUS_ROW = 25;

void eraseExportBox(Ui& ui) { drawBox(ui, 2, 45, 6, 75, MAIN_COLOR, MAIN_COLOR); }

// A file that could not be opened for want of a drive or a path.
bool isUnknownPlace(int error) {
  return error == DOS_DISK_NOT_READY || error == DOS_PATH_NOT_FOUND || error == DOS_BAD_FILE_NAME ||
         error == DOS_FILE_NOT_FOUND;
}

// The box of a file that could not be written; the second key follows in the caller.
void showWriteFailure(Ui& ui, int error, bool opened) {
  // The box stays for the second key, which it asks for.
  Alert alert{2, 45, 6, 75, YELLOW, RED, YELLOW, {}, true, false};
  if (!opened && isUnknownPlace(error)) {
    alert.lines = {{3, 47, "Jednotka neni pripravena"}, {4, 47, "nebo neznama cesta."}};
  } else {
    alert.lines = {{3, 47, fileErrorReason(error) + "."},
                   {4, 47, "Soubor zustal, jak byl."},
                   {5, 47, "Odhady zustavaji v seznamu."}};
  }
  showAlert(ui, alert);
}

// The batch appended to zahozeno.vlr, which is then cut back to its limit (a cut that
// fails leaves it longer, nothing lost). 0, or the error number of the failed append.
int keepDiscardedBatch(Session& s, EntryScreenState& entry) {
  s.checkpoint(CP_DISCARD_APPEND);
  FileSystem::ExpectedFailure expected(s.files);
  const FileOutcome appended = s.files.appendToFile(DISCARD_FILE, batchOutputText(entry));
  if (!appended) return appended.error;
  s.checkpoint(CP_DISCARD_SHORTENED);
  std::unique_ptr<InputFile> file = s.files.openForReading(DISCARD_FILE);
  if (!file || file->size() <= DISCARD_FILE_LIMIT) return 0;
  const std::string_view text = file->text();
  const size_t lineEnd = text.find('\n', text.size() - DISCARD_FILE_LIMIT - 1);
  if (lineEnd != std::string_view::npos && lineEnd + 1 < text.size()) {
    s.files.writeWholeFile(DISCARD_FILE, text.substr(lineEnd + 1), DISCARD_SCRATCH_FILE);
  }
  return 0;
}

}  // namespace

bool exportObservations(Session& s, EntryScreenState& entry, const std::string& fileName) {
  Ui& ui = s.ui;
  drawBox(ui, 2, 45, 6, 75, YELLOW, RED);
  ui.setColor(YELLOW, RED);
  ui.writeAt(4, 50, "Exportuji...");
  s.checkpoint(CP_EXPORT_OPEN);
  int error = 0;
  bool opened = false;
  {
    FileSystem::ExpectedFailure expected(s.files);
    std::unique_ptr<OutputFile> file = s.files.openForAppending(fileName);
    error = expected.outcome().error;
    if (file) {
      opened = true;
      s.checkpoint(CP_EXPORT_WRITE);
      for (int r = FIRST_LIST_POSITION; r < entry.nextFreeRow; ++r) {
        if (!file->writeLine(entry.observations[r].outputLine)) break;
        ui.moveTo(4, 63);
        printNumber(ui, static_cast<float>(r - FIRST_LIST_POSITION + 1));
        ui.flush();
      }
      file->close();
      error = expected.outcome().error;
    }
  }
  if (error != 0) {
    showWriteFailure(ui, error, opened);
    // The second key is asked for on the box's lower edge; one typed before it was seen
    // (the first letter of the next estimate) would otherwise be taken for it.
    ui.setColor(YELLOW, RED);
    ui.writeAt(6, 56, " Stiskni klavesu. ");
    ui.discardTypedAhead();
  } else {
    ui.writeAt(5, 68, "Hotovo.");
  }
  ui.waitForKey();
  eraseExportBox(ui);
  return error == 0;
}

SaveAnswer askSaveBatch(Session& s, EntryScreenState& entry) {
  Ui& ui = s.ui;
  int discardError = 0;
  for (;;) {
    s.checkpoint(CP_SAVE_QUESTION);
    // Two rows more, under the field, when zahozeno.vlr refused the batch the last time.
    const int bottom = discardError != 0 ? 9 : 7;
    drawBox(ui, 2, 40, bottom, 79, YELLOW, RED);
    clearField(ui, 5, 48, 73, LIGHT_GREY, MAIN_COLOR);
    ui.setColor(LIGHT_GREY, RED);
    ui.writeAt(3, 42, "Pokud chcete ulozit stavajici odhady,");
    ui.writeAt(4, 42, "napiste jmeno souboru, jinak ENTER.");
    ui.writeAt(5, 42, "Soubor:");
    ui.writeAt(6, 42, "ENTER je odlozi do 'zahozeno.vlr'.");
    if (discardError != 0) {
      ui.setColor(YELLOW, RED);
      ui.writeAt(7, 42, "Nelze je odlozit do 'zahozeno.vlr':");
      ui.writeAt(8, 42, fileErrorReason(discardError) + ".");
    }
    s.state.shell.helpTopic = TOPIC_HEADER_AND_SAVE_QUESTIONS;
    const FieldResult answer = editField(ui, 5, 49, 72, FieldMode::FILE_NAME, "");
    drawBox(ui, 2, 40, bottom, 79, MAIN_COLOR, MAIN_COLOR);
    if (answer.cancelled()) return SaveAnswer::CANCELLED;
    const std::string& name = answer.text;
    entry.lastOutputFileName = name;
    if (!name.empty()) return exportObservations(s, entry, name) ? SaveAnswer::DONE : SaveAnswer::CANCELLED;
    // Thrown away, but kept where it can be fetched back from.
    discardError = keepDiscardedBatch(s, entry);
    if (discardError == 0) return SaveAnswer::DONE;
  }
}

void writeBackup(Session& s, EntryScreenState& entry) {
  Ui& ui = s.ui;
  ui.setColor(BLUE, LIGHT_GREY);
  ui.writeAt(STATUS_ROW, 1, "Probiha zalohovani dat, cekejte ...");
  ui.writeSpaces(45);
  ui.flush();
  s.checkpoint(CP_BACKUP_OPEN);
  int error = 0;
  {
    FileSystem::ExpectedFailure expected(s.files);
    std::unique_ptr<OutputFile> file = s.files.openForReplacing(BACKUP_FILE, BACKUP_SCRATCH_FILE);
    error = expected.outcome().error;
    if (file) {
      s.checkpoint(CP_BACKUP_WRITE);
      for (int r = FIRST_LIST_POSITION; r < entry.nextFreeRow; ++r) {
        if (!file->writeLine(entry.observations[r].outputLine)) break;
      }
      file->close();
      error = expected.outcome().error;
    }
  }
  entry.backupFailure = error;
  if (error != 0) {
    showBatchFileWarnings(s, entry);
    return;
  }
  ui.setColor(BLUE, LIGHT_GREY);
  ui.writeAt(STATUS_ROW, 1, "Data byla zalohovana do souboru 'zaloha.vlr'");
  ui.flush();
  s.clock.wait(1000);
  // Blank, unless the working file's warning still holds.
  showBatchFileWarnings(s, entry);
}

}  // namespace zorlog
