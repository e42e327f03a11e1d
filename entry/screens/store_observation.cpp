/*
 * Turns the estimate draft and the entry state into a list record: the brightness is computed
 * first, then the list line is built and painted, then the output line, and at last the record is
 * filled and the batch saved. storeObservation serves both new and corrected observations; the two
 * functions after it set the kind beforehand, and the one for new observations adds the header
 * fields and repaints the page marks. The draft's decoded parts are used up by each store.
 */
#include "entry/screens/store_observation.h"

#include "common/colors.h"
#include "common/field_editor.h"
#include "entry/date_time_check.h"
#include "entry/screens/batch_files.h"
#include "entry/screens/observation_list_view.h"
#include "entry/screens/unfinished_batch.h"
#include "notation/observation_brightness.h"
#include "notation/screens/check_message.h"
#include "observations/output_line.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {

// The list row of `position` on the page shown.
int screenRow(const ListView& view, int position) { return position - ROWS_PER_PAGE * view.page; }

void refuseWhenFull(Ui& ui) {
  showCheckMessage(ui,
                   {{5, 42, "Seznam je plny: vejde se do nej"},
                    {6, 42, "nejvyse 496 odhadu. Ulozte je (V)"},
                    {7, 42, "a zacnete novy seznam (Esc)."}},
                   CheckSound::BEEP);
}

}  // namespace

bool storeObservation(Session& s, EntryPieces& e, EstimateDraft& draft, int target) {
  s.checkpoint(CP_STORE_OBSERVATION);
  EntryScreenState& entry = e.entry;
  Ui& ui = s.ui;
  const bool isNew = target == NEW_OBSERVATION;
  if (isNew && entry.isFull()) {
    refuseWhenFull(ui);
    return false;
  }
  const int position = isNew ? entry.nextFreeRow : target;
  ObservationRecord& record = entry.observations.at(static_cast<size_t>(position));

  const DateCheck date = checkDate(entry.headerDate);
  entry.month = date.month;
  entry.day = date.day;
  // Done before the output line is built, so that the line and the header both carry the capitals.
  entry.observer = upperCase(entry.observer);
  // By night the date is common to the list, so its lines begin with the star; by star it is the
  // other way round.
  const std::string firstColumn = entry.entryMode == EntryMode::BY_NIGHT ? entry.currentStar : entry.headerDate;
  entry.brightness = computeObservationBrightness(record.kind, draft.currentPart, draft.parts, entry.brightness);

  // The list line as the row shows it, inverse on a corrected row.
  const std::string listLine =
      buildListLine(firstColumn, entry.utHours, entry.brightness, draft.texts[1], record.kind);
  if (isNew) {
    ui.setColor(LIGHT_GREY, MAIN_COLOR);
  } else {
    ui.setColor(MAIN_COLOR, LIGHT_GREY);
  }
  // The page that holds `position` must already be the one shown: position 18 is row 5 on page 1,
  // but would be row 18 on page 0, below the list.
  ui.writeAt(screenRow(e.view, position), 3, listLine);
  record.listLine = listLine;

  const OutputLineInput in{record.kind,  entry.currentStar,      entry.year,        entry.month,
                           entry.day,    entry.utHours,          entry.observer,    draft.texts,
                           draft.currentPart, entry.brightness, e.star.comparisons};
  const OutputLine line = buildOutputLine(in, draft.parts);
  // Only after the list line is built: a time of 2400 shows there as "24  0", while utHours goes
  // on as 0.
  entry.utHours = line.utHours;
  // The output line reads the decoded parts, so they are emptied after it.
  emptyDecodedParts(draft.parts);

  record.utText = entry.utText;
  record.firstColumn = firstColumn;
  record.outputLine = line.text;
  if (isNew) {
    // The texts start at index 1. A moved-from string may hold anything, so each is cleared for
    // the next observation.
    for (int j = 1; j <= draft.currentPart && j <= ESTIMATE_PARTS; ++j) {
      record.estimates[static_cast<size_t>(j)] = std::move(draft.texts[static_cast<size_t>(j)]);
      draft.texts[static_cast<size_t>(j)].clear();
    }
    // Counted only when its record is filled, and before the save and the backup, which take in
    // the new observation.
    ++entry.nextFreeRow;
  } else {
    // All places are copied, not just those up to currentPart, so no text of the old estimate
    // stays behind. The draft keeps its texts.
    for (int j = 1; j <= ESTIMATE_PARTS; ++j) record.estimates[static_cast<size_t>(j)] = draft.texts[static_cast<size_t>(j)];
  }
  // On the disk before anything else can wait for a key or a second.
  saveUnfinishedBatch(s, e.entry);
  // isNew matters here: correcting one of exactly ten observations would otherwise write a backup
  // again.
  if (isNew && entry.count() % BACKUP_INTERVAL == 0) writeBackup(s, e.entry);
  showCount(ui, entry);
  return true;
}

bool storeNewObservation(Session& s, EntryPieces& e, EstimateDraft& draft, ObservationKind kind) {
  EntryScreenState& entry = e.entry;
  if (entry.isFull()) return storeObservation(s, e, draft, NEW_OBSERVATION);  // the refusal
  ObservationRecord& record = entry.observations[static_cast<size_t>(entry.nextFreeRow)];
  // storeObservation reads the kind from the record, so it is set first.
  record.kind = kind;
  if (!storeObservation(s, e, draft, NEW_OBSERVATION)) {
    record.kind = ObservationKind::STANDARD;
    return false;
  }
  // Taken after the store, which has put the observer in capitals. Of the next two fields just one
  // is filled, according to the entry mode.
  record.headerObserver = entry.observer;
  record.headerDate = entry.entryMode == EntryMode::BY_NIGHT ? entry.headerDate : std::string();
  record.headerStar = entry.entryMode == EntryMode::BY_STAR ? entry.currentStar : std::string();
  // One more observation may make one more page.
  showPageIndicator(s.ui, entry, e.view);
  showMoreBelowArrow(s.ui, entry, e.view);
  return true;
}

// `position` must not be 0, which means NEW_OBSERVATION. The result is not needed, since only a
// new observation can be refused, and the page marks stay as they are because the count does not
// change.
void storeCorrectedObservation(Session& s, EntryPieces& e, EstimateDraft& draft, int position, ObservationKind kind) {
  e.entry.observations[static_cast<size_t>(position)].kind = kind;
  storeObservation(s, e, draft, position);
}

}  // namespace zorlog
