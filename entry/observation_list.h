// The observation list of the entry screen and the state the entry screen keeps for the
// whole run: the header, the list of up to 496 observations and the scratch of its dialogs;
// the rules of its batches and pages. Its display is entry/screens/observation_list_view.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "notation/observation_kind.h"
#include "observations/output_line.h"

namespace zorlog {

enum class EntryMode { BY_NIGHT, BY_STAR };

// The list uses table positions 5..500: at most 496 observations.
constexpr int FIRST_LIST_POSITION = 5;
constexpr int LAST_LIST_POSITION = 500;
constexpr int MAX_OBSERVATIONS = LAST_LIST_POSITION - FIRST_LIST_POSITION + 1;
// Observations shown per page, on screen rows 5..17.
constexpr int ROWS_PER_PAGE = 13;
constexpr int FIRST_LIST_ROW = 5;
constexpr int LAST_LIST_ROW = 17;

struct ObservationRecord {
  std::string firstColumn;  // by night the star name, by star the date "rrrr mm dd"
  std::string utText;       // the time as typed, at most 4 characters
  std::array<std::string, 6> estimates{};  // estimate texts 1..5 (0 unused)
  ObservationKind kind = ObservationKind::STANDARD;
  std::string listLine;    // 34 characters
  std::string outputLine;  // up to 150 characters, trailing blanks removed
  // The header it was typed under, which its correction keeps: the observer and, by
  // night, the date of the night or, by star, the star.
  std::string headerObserver;
  std::string headerDate;
  std::string headerStar;
};

// The observations of the batch by table position 0..LAST_LIST_POSITION. Its storage is
// taken when a position is first written, so a run that types no observation never holds
// it; until then every position reads as an empty record.
class ObservationTable {
 public:
  ObservationRecord& operator[](std::size_t position) { return records()[position]; }
  const ObservationRecord& operator[](std::size_t position) const {
    return records_.empty() ? emptyRecord() : records_[position];
  }
  ObservationRecord& at(std::size_t position) { return records().at(position); }
  const ObservationRecord& at(std::size_t position) const {
    if (position > LAST_LIST_POSITION) throw std::out_of_range("no such table position");
    return (*this)[position];
  }

 private:
  std::vector<ObservationRecord> records_;

  std::vector<ObservationRecord>& records() {
    if (records_.empty()) records_.resize(LAST_LIST_POSITION + 1);
    return records_;
  }
  static const ObservationRecord& emptyRecord() {
    static const ObservationRecord empty{};
    return empty;
  }
};

// The file that holds the batch as it stands (entry/screens/unfinished_batch).
inline const std::string UNFINISHED_BATCH_FILE = "rozpracovano.vlr";

// The entry screen's view of the list: the page shown and the cursor's row on it. The rules
// of the cursor (list_cursor.h) and of the deletion move it; the entry screen holds it.
struct ListView {
  int page = 0;
  int cursorRow = FIRST_LIST_ROW;
  // Table position of the observation under the cursor.
  int currentPosition() const { return ROWS_PER_PAGE * page + cursorRow; }
};

struct EntryScreenState {
  EntryMode entryMode = EntryMode::BY_NIGHT;
  std::string observer;    // at most 3 characters, upper case
  std::string headerDate;  // "rrrr mm dd"
  float year = 0, month = 0, day = 0;
  std::string monthText, dayText;
  std::string currentStar;
  std::string lastTypedStar;
  bool unlistedStarAccepted = false;
  std::string utText = "5";  // the time text of the last time check
  float utHours = 5;
  // The brightness of the observation stored last; an observation without one of its own
  // (CCD, still waiting for its format) shows it again in the list.
  float brightness = 0;
  ObservationTable observations;
  int nextFreeRow = FIRST_LIST_POSITION;  // count of observations + 5
  std::array<std::string, 2> headerDefaults{};
  std::string lastOutputFileName;
  // The batch's working file: UNFINISHED_BATCH_FILE, unless the start-up found that name
  // held by an unfinished batch it could neither rescue nor move aside; empty when no name
  // was free at all (the batch then stays in memory, with the warning of a failed write).
  std::string unfinishedBatchFile = UNFINISHED_BATCH_FILE;
  // The last write of the batch's working file failed: a warning stands on row 25. Every
  // write that the batch's safety hangs on and that failed sets it; a write of the whole
  // batch that succeeded clears it.
  bool unfinishedBatchUnsaved = false;
  // The error number of the batch's last backup, which failed: its warning stands on row
  // 25 too. 0 when the last backup was written, or none was tried.
  int backupFailure = 0;

  int count() const { return nextFreeRow - FIRST_LIST_POSITION; }
  // Whether ending the program now loses nothing: the batch is empty, or its working file
  // holds it as it stands (the next start rescues it from there).
  bool batchOnDisk() const { return count() == 0 || !unfinishedBatchUnsaved; }
  bool holdsObservation(int position) const {
    return position >= FIRST_LIST_POSITION && position < nextFreeRow;
  }
  // A 497th observation has no place in the table.
  bool isFull() const { return nextFreeRow > LAST_LIST_POSITION; }
};

// Starts a batch: the list is empty, the first page shown, and no backup of it has failed.
void beginBatch(EntryScreenState& entry, ListView& view);
// Ends a batch: every used position emptied, its kind back to STANDARD.
void endBatch(EntryScreenState& entry, ListView& view);

// The output lines of the batch in list order, each ended by CR LF: what the export, the
// backup, the working file and the rescue file hold of it.
// (Inline: the working file builds it after every change, and the build is its cost.)
inline std::string batchOutputText(const EntryScreenState& entry) {
  std::string text;
  text.reserve(static_cast<size_t>(entry.count()) * (OUTPUT_LINE_WIDTH + 2));
  for (int p = FIRST_LIST_POSITION; p < entry.nextFreeRow; ++p) {
    text += entry.observations[static_cast<size_t>(p)].outputLine;
    text += "\r\n";
  }
  return text;
}

// " 1/2": the page shown and the number of pages; a full last page counts one more page,
// where the next observation will go. The whole number of pages is shown: from ten pages
// on the blank before the page number gives way ("10/11"), so that the text never takes
// more than PAGE_INDICATOR_LENGTH characters and a blank always parts it from what follows.
constexpr int PAGE_INDICATOR_LENGTH = 5;
std::string pageIndicatorText(int page, int count);

}  // namespace zorlog
