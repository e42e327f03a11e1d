#include "entry/screens/unfinished_batch.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/alert.h"
#include "common/colors.h"
#include "common/file_failure.h"
#include "common/numbers.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {

// The names a batch's working file may have, in the order they are taken.
constexpr int WORKING_FILE_NAMES = 9;
std::string workingFileName(int i) {
  return i == 1 ? UNFINISHED_BATCH_FILE : "rozpracovano-" + std::to_string(i) + ".vlr";
}
// The scratch file the batch is written into before it takes the place of the old one:
// rozpracovano.new beside rozpracovano.vlr.
std::string scratchFileOf(const std::string& workingFile) {
  return workingFile.substr(0, workingFile.size() - 4) + ".new";
}

// The warning of row 25 for what failed; empty when nothing did.
std::string fileWarning(const EntryScreenState& entry) {
  const std::string& workingFile = entry.unfinishedBatchFile;
  if (entry.backupFailure == 0) {
    if (!entry.unfinishedBatchUnsaved) return "";
    return workingFile.empty() ? "Pozor: odhady nelze ulozit na disk, jsou zatim jen v pameti."
                               : "Pozor: '" + workingFile + "' nelze zapsat, odhady jsou zatim jen v pameti.";
  }
  std::string backup = "Pozor: zalohu 'zaloha.vlr' nelze zapsat: ";
  if (entry.unfinishedBatchUnsaved) {
    backup = workingFile.empty() ? "Pozor: odhady jen v pameti, ani 'zaloha.vlr' nelze zapsat: "
                                 : "Pozor: '" + workingFile + "' ani 'zaloha.vlr' nelze zapsat: ";
  }
  return (backup + fileErrorReason(entry.backupFailure) + ".").substr(0, SCREEN_COLUMNS);
}
constexpr int STATUS_ROW = 25;

// Row 25 written in fg on bg, the colours and the write position of the caller kept.
void writeStatusRow(Ui& ui, int fg, int bg, const std::string& text) {
  const int oldFg = ui.foreground(), oldBg = ui.background(), oldRow = ui.row(), oldColumn = ui.column();
  ui.setColor(fg, bg);
  ui.writeAt(STATUS_ROW, 1, text);
  ui.writeSpaces(SCREEN_COLUMNS - static_cast<int>(text.size()));
  ui.flush();
  ui.setColor(oldFg, oldBg);
  ui.moveTo(oldRow, oldColumn);
}

// Removes the file with the failure expected; false when it stays.
bool removeExpectingFailure(Session& s, const std::string& file) {
  s.checkpoint(CP_UNFINISHED_BATCH_REMOVE);
  if (file.empty() || s.files.isMissing(file)) return true;
  FileSystem::ExpectedFailure expected(s.files);
  return s.files.deleteFile(file).ok();
}

// The start-up box: grey on magenta when the batch went to the rescue file, yellow on red
// with a beep when something stays to be seen to.
void showRescueBox(Ui& ui, bool warns, std::vector<std::string> lines) {
  lines.push_back("Zmackni klavesu...");
  const int bottom = std::max(17, 13 + static_cast<int>(lines.size()));
  Alert alert{12, 10, bottom, 70, warns ? YELLOW : LIGHT_GREY, warns ? RED : ALERT_COLOR, warns ? YELLOW : LIGHT_GREY,
              {}, warns, false};
  for (size_t i = 0; i < lines.size(); ++i) alert.lines.push_back({13 + static_cast<int>(i), 12, lines[i]});
  showAlert(ui, alert);
}

}  // namespace

void saveUnfinishedBatch(Session& s, EntryScreenState& entry) {
  s.checkpoint(CP_UNFINISHED_BATCH_WRITE);
  bool written = false;
  {
    FileSystem::ExpectedFailure expected(s.files);
    const std::string& file = entry.unfinishedBatchFile;
    written = !file.empty() && s.files.writeWholeFile(file, batchOutputText(entry), scratchFileOf(file)).ok();
  }
  if (!written || entry.unfinishedBatchUnsaved) {
    entry.unfinishedBatchUnsaved = !written;
    showBatchFileWarnings(s, entry);
  }
}

void showBatchFileWarnings(Session& s, EntryScreenState& entry) {
  const std::string warning = fileWarning(entry);
  if (warning.empty()) {
    // The row as the backup leaves it.
    writeStatusRow(s.ui, BLUE, LIGHT_GREY, "");
  } else {
    writeStatusRow(s.ui, YELLOW, RED, warning);
  }
}

void removeUnfinishedBatch(Session& s, EntryScreenState& entry) {
  removeExpectingFailure(s, entry.unfinishedBatchFile);
  entry.unfinishedBatchUnsaved = false;
}

namespace {

// What became of one working file at start-up.
struct RescueOutcome {
  bool nameFree = true;  // the next batch may write under its name
  bool stays = false;    // kept under its name, neither rescued nor moved aside
  bool warns = false;
  std::vector<std::string> lines;  // of its box; none: no box
};

// rozpracovano-YYYYMMDD-HHMMSS.vlr of now, or with "-2" .. "-9" added when that is taken:
// the name the file got, or the empty text when it could not be renamed.
std::string moveAside(Session& s, const std::string& file) {
  const DateTime now = s.clock.now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  for (int n = 1; n <= WORKING_FILE_NAMES; ++n) {
    const std::string aside = "rozpracovano-" + std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".vlr";
    FileSystem::ExpectedFailure expected(s.files);
    const FileOutcome renamed = s.files.renameFile(file, aside);
    if (renamed) return aside;
    if (renamed.error != DOS_FILE_ALREADY_EXISTS) return "";
  }
  return "";
}

// A file that holds a batch it could not rescue: moved aside, or kept where it is.
RescueOutcome keepUnrescued(Session& s, const std::string& file, std::vector<std::string> lines) {
  RescueOutcome outcome;
  outcome.warns = true;
  const std::string aside = moveAside(s, file);
  if (aside.empty()) {
    lines.push_back("zustava v souboru '" + file + "'.");
    outcome.nameFree = false;
    outcome.stays = true;
  } else {
    lines.push_back("je nyni v souboru '" + aside + "'.");
  }
  outcome.lines = std::move(lines);
  return outcome;
}

RescueOutcome rescueOne(Session& s, const std::string& file) {
  std::string lines;
  int count = 0;
  bool read = false;
  {
    FileSystem::ExpectedFailure expected(s.files);
    std::unique_ptr<InputFile> input = s.files.openForReading(file);
    if (input) {
      while (!input->atEnd()) {
        lines += input->readLine();
        lines += "\r\n";
        ++count;
      }
      read = true;
    }
  }
  if (!read) {
    return keepUnrescued(s, file, {"Soubor '" + file + "' s neukoncenym", "seznamem odhadu nelze precist;"});
  }
  RescueOutcome outcome;
  if (count == 0) {
    removeExpectingFailure(s, file);
    return outcome;
  }
  const std::string counted = "Posledni seznam odhadu (" + numberToText(static_cast<float>(count)).substr(1) + ")";
  bool appended = false;
  {
    FileSystem::ExpectedFailure expected(s.files);
    appended = s.files.appendToFile(RESCUE_FILE, lines).ok();
  }
  if (!appended) {
    return keepUnrescued(s, file, {counted + " nebyl ukoncen a nelze", "jej pripsat do souboru 'zachrana.vlr';"});
  }
  outcome.lines = {"Posledni seznam odhadu nebyl ukoncen.",
                   "Odhadu pripsanych do 'zachrana.vlr':" + numberToText(static_cast<float>(count))};
  if (!removeExpectingFailure(s, file)) {
    // Rescued all the same: the next batch may write over it.
    outcome.lines.push_back("Soubor '" + file + "' nelze smazat.");
    outcome.warns = true;
  }
  return outcome;
}

}  // namespace

void rescueUnfinishedBatch(Session& s, EntryScreenState& entry) {
  s.checkpoint(CP_UNFINISHED_BATCH_RESCUE);
  std::vector<RescueOutcome> outcomes;
  std::string freeName;
  // The first two names are looked for together (one look through the directory for their
  // other letter cases): with no batch left, as at most starts, that is all there is to
  // find. The second is looked at there only when the first is missing: the rescue of a
  // batch under the first may change the files.
  const std::size_t firstPresent = s.files.firstPresentFile({workingFileName(1), workingFileName(2)});
  for (int i = 1; i <= WORKING_FILE_NAMES; ++i) {
    const std::string file = workingFileName(i);
    const bool missing = i == 1                      ? firstPresent > 0
                         : i == 2 && firstPresent > 0 ? firstPresent > 1
                                                      : s.files.isMissing(file);
    if (missing) {
      if (freeName.empty()) freeName = file;
      // The other names are taken in their order: none is in use behind a missing one.
      if (i > 1) break;
      continue;
    }
    outcomes.push_back(rescueOne(s, file));
    if (freeName.empty() && outcomes.back().nameFree) freeName = file;
  }
  entry.unfinishedBatchFile = freeName;
  for (RescueOutcome& outcome : outcomes) {
    if (outcome.lines.empty()) continue;
    if (outcome.stays) {
      outcome.lines.push_back(freeName.empty() ? "Nove odhady nelze ukladat na disk."
                                               : "Nove odhady se budou ukladat do '" + freeName + "'.");
    }
    showRescueBox(s.ui, outcome.warns, outcome.lines);
  }
}

}  // namespace zorlog
