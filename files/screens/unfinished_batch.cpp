#include "files/screens/unfinished_batch.h"

#include <memory>
#include <vector>

#include "common/alert.h"
#include "common/colors.h"
#include "common/file_error_flags.h"
#include "common/numbers.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {

// The scratch file the batch is written into before it takes the place of the old one.
const std::string UNFINISHED_BATCH_SCRATCH_FILE = "rozpracovano.new";

const std::string WRITE_WARNING = "Pozor: 'rozpracovano.vlr' nelze zapsat, odhady jsou zatim jen v pameti.";
constexpr int STATUS_ROW = 25;

// Row 25 written in fg on bg, the colours and the write position of the caller kept.
void writeStatusRow(Ui& ui, int fg, int bg, const std::string& text) {
  const int oldFg = ui.foreground(), oldBg = ui.background(), oldRow = ui.row(), oldColumn = ui.column();
  ui.setColor(fg, bg);
  ui.writeAt(STATUS_ROW, 1, text);
  // Pads to the row's end, so an empty text wipes the row; the 71-character warning gets 9 spaces
  // on 80 columns.
  ui.writeSpaces(SCREEN_COLUMNS - static_cast<int>(text.size()));
  ui.flush();
  ui.setColor(oldFg, oldBg);
  ui.moveTo(oldRow, oldColumn);
}

// Removes the file with the failure expected; false when it stays.
bool removeExpectingFailure(Session& s) {
  s.checkpoint(CP_UNFINISHED_BATCH_REMOVE);
  // A file already gone counts as removed, so a repeated call stays quiet.
  if (s.files.isMissing(UNFINISHED_BATCH_FILE)) return true;
  ExpectedFileFailure expected(s.state.shell);
  return s.files.deleteFile(UNFINISHED_BATCH_FILE) && !expected.failed();
}

// The start-up box: grey on magenta when the batch went to the rescue file, yellow on red
// with a beep when something stays to be seen to.
void showRescueBox(Ui& ui, bool warns, std::vector<std::string> lines) {
  lines.push_back("Zmackni klavesu...");
  Alert alert{12, 10, 17, 70, warns ? YELLOW : LIGHT_GREY, warns ? RED : ALERT_COLOR, warns ? YELLOW : LIGHT_GREY,
              {}, warns, false};
  // Rows 13 to 16 lie inside the frame, so at most four lines fit, the key prompt included.
  for (size_t i = 0; i < lines.size(); ++i) alert.lines.push_back({13 + static_cast<int>(i), 12, lines[i]});
  showAlert(ui, alert);
}

}  // namespace

void saveUnfinishedBatch(Session& s) {
  s.checkpoint(CP_UNFINISHED_BATCH_WRITE);
  EntryScreenState& entry = s.state.entry;
  bool written = false;
  {
    ExpectedFileFailure expected(s.state.shell);
    written = s.files.writeWholeFile(UNFINISHED_BATCH_FILE, batchOutputText(entry), UNFINISHED_BATCH_SCRATCH_FILE) &&
              !expected.failed();
  }
  if (!written) {
    writeStatusRow(s.ui, YELLOW, RED, WRITE_WARNING);
    entry.unfinishedBatchUnsaved = true;
  } else if (entry.unfinishedBatchUnsaved) {
    // The row as the backup leaves it.
    writeStatusRow(s.ui, BLUE, LIGHT_GREY, "");
    entry.unfinishedBatchUnsaved = false;
  }
}

void removeUnfinishedBatch(Session& s) {
  removeExpectingFailure(s);
  s.state.entry.unfinishedBatchUnsaved = false;
}

void rescueUnfinishedBatch(Session& s) {
  s.checkpoint(CP_UNFINISHED_BATCH_RESCUE);
  if (s.files.isMissing(UNFINISHED_BATCH_FILE)) return;
  std::string lines;
  int count = 0;
  bool read = false;
  {
    ExpectedFileFailure expected(s.state.shell);
    // Declared inside the block so that the reader is gone before the file is removed.
    std::unique_ptr<InputFile> file = s.files.openForReading(UNFINISHED_BATCH_FILE);
    if (file && !expected.failed()) {
      while (!file->atEnd()) {
        lines += file->readLine();
        // A last line without its end gets one here, and so cannot run into a later rescue.
        lines += "\r\n";
        ++count;
      }
      read = true;
    }
  }
  if (!read) {
    showRescueBox(s.ui, true,
                  {"Soubor 'rozpracovano.vlr' s neukoncenym seznamem", "odhadu nelze precist; zustava, jak byl."});
    return;
  }
  if (count == 0) {
    removeExpectingFailure(s);
    return;
  }
  // numberToText puts a blank before the number: substr(1) turns " 3" into "3" for the brackets,
  // while the line below that ends in a colon keeps the blank as its separator.
  const std::string counted = "Posledni seznam odhadu (" + numberToText(static_cast<float>(count)).substr(1) + ")";
  bool appended = false;
  {
    ExpectedFileFailure expected(s.state.shell);
    appended = s.files.appendToFile(RESCUE_FILE, lines) && !expected.failed();
  }
  if (!appended) {
    showRescueBox(s.ui, true,
                  {counted + " nebyl ukoncen a nelze", "jej pripsat do souboru 'zachrana.vlr';",
                   "zustava v souboru 'rozpracovano.vlr'."});
    return;
  }
  std::vector<std::string> told = {"Posledni seznam odhadu nebyl ukoncen.",
                                   "Odhadu pripsanych do 'zachrana.vlr':" + numberToText(static_cast<float>(count))};
  // If the file stays, the next start appends the same lines again: duplicates rather than a loss.
  if (!removeExpectingFailure(s)) {
    told.push_back("Soubor 'rozpracovano.vlr' nelze smazat.");
    showRescueBox(s.ui, true, told);
    return;
  }
  showRescueBox(s.ui, false, told);
}

}  // namespace zorlog
