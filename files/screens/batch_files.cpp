/*
 * Writes the output lines of the batch, from FIRST_LIST_POSITION up to but not including
 * nextFreeRow, to a named file or to the backup. Both open their file with failure expected and
 * share one message box for it; later failures are not handled here. The save question hands a
 * name that is not empty to the export.
 */
#include "files/screens/batch_files.h"

#include <memory>

#include "common/alert.h"
#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "common/file_error_flags.h"
#include "common/number_output.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {

// The scratch file the backup is written into before it takes the place of zaloha.vlr.
const std::string BACKUP_SCRATCH_FILE = "zaloha.new";

// Drawing in the background colour on itself wipes the box, so the corners must match those of the
// boxes it erases.
void eraseExportBox(Ui& ui) { drawBox(ui, 2, 45, 6, 75, MAIN_COLOR, MAIN_COLOR); }

// The box of a file that cannot be opened; the second key follows in the caller.
void showNotReady(Ui& ui) {
  showAlert(ui, Alert{2, 45, 6, 75, YELLOW, RED, YELLOW,
                      {{3, 47, "Jednotka neni pripravena"}, {4, 47, "nebo neznama cesta."}},
                      true, true});
}

// Opens with the failure expected: the file, or nullptr when it could not be opened.
template <typename Open>
std::unique_ptr<OutputFile> openExpectingFailure(Session& s, Open open) {
  // Lives only until this function returns, so failures while lines are written are no longer
  // expected ones. Its flag decides, not the pointer: callers need to test only for nullptr.
  ExpectedFileFailure expected(s.state.shell);
  std::unique_ptr<OutputFile> file = open();
  if (expected.failed()) file.reset();
  return file;
}

}  // namespace

void exportObservations(Session& s, const std::string& fileName) {
  Ui& ui = s.ui;
  const EntryScreenState& entry = s.state.entry;
  drawBox(ui, 2, 45, 6, 75, YELLOW, RED);
  ui.setColor(YELLOW, RED);
  ui.writeAt(4, 50, "Exportuji...");
  s.checkpoint(CP_EXPORT_OPEN);
  std::unique_ptr<OutputFile> file = openExpectingFailure(s, [&] { return s.files.openForAppending(fileName); });
  if (!file) {
    showNotReady(ui);
  } else {
    s.checkpoint(CP_EXPORT_WRITE);
    // An empty batch writes no line, but the file is still opened and closed.
    for (int r = FIRST_LIST_POSITION; r < entry.nextFreeRow; ++r) {
      file->writeLine(entry.observations[r].outputLine);
      ui.moveTo(4, 63);
      printNumber(ui, static_cast<float>(r - FIRST_LIST_POSITION + 1));
      ui.flush();
    }
    file->close();
    ui.writeAt(5, 68, "Hotovo.");
  }
  // Serves both branches: the key after "Hotovo.", or the second key after a failed open.
  ui.waitForKey();
  eraseExportBox(ui);
}

SaveAnswer askSaveBatch(Session& s) {
  Ui& ui = s.ui;
  s.checkpoint(CP_SAVE_QUESTION);
  drawBox(ui, 2, 40, 7, 79, YELLOW, RED);
  clearField(ui, 5, 48, 73, LIGHT_GREY, MAIN_COLOR);
  ui.setColor(LIGHT_GREY, RED);
  ui.writeAt(3, 42, "Pokud chcete ulozit stavajici odhady,");
  ui.writeAt(4, 42, "napiste jmeno souboru, jinak ENTER.");
  ui.writeAt(5, 42, "Soubor:");
  s.state.shell.helpTopic = TOPIC_SAVE_QUESTION;
  const std::string answer = editField(ui, 5, 49, 72, FIELD_MODE_PLAIN, "");
  drawBox(ui, 2, 40, 7, 79, MAIN_COLOR, MAIN_COLOR);
  // Tested before the answer is stored, or the cancel character would become the file name.
  if (answer == std::string(1, FIELD_CANCELLED)) return SaveAnswer::CANCELLED;
  s.state.entry.lastOutputFileName = answer;
  if (!answer.empty()) exportObservations(s, answer);
  return SaveAnswer::DONE;
}

void writeBackup(Session& s) {
  Ui& ui = s.ui;
  const EntryScreenState& entry = s.state.entry;
  ui.setColor(BLUE, LIGHT_GREY);
  ui.writeAt(25, 1, "Probiha zalohovani dat, cekejte ...");
  ui.writeSpaces(45);
  // Shows the message before the disk work begins.
  ui.flush();
  s.checkpoint(CP_BACKUP_OPEN);
  std::unique_ptr<OutputFile> file =
      openExpectingFailure(s, [&] { return s.files.openForReplacing(BACKUP_FILE, BACKUP_SCRATCH_FILE); });
  if (!file) {
    showNotReady(ui);
    ui.waitForKey();
    eraseExportBox(ui);
    return;
  }
  s.checkpoint(CP_BACKUP_WRITE);
  for (int r = FIRST_LIST_POSITION; r < entry.nextFreeRow; ++r) file->writeLine(entry.observations[r].outputLine);
  file->close();
  ui.setColor(BLUE, LIGHT_GREY);
  // Comes after the close, so success is told only of a finished file. Its 44 characters cover the
  // 35 of the earlier message.
  ui.writeAt(25, 1, "Data byla zalohovana do souboru 'zaloha.vlr'");
  ui.flush();
  s.clock.wait(1000);
  ui.moveTo(25, 1);
  ui.writeSpaces(80);
}

}  // namespace zorlog
