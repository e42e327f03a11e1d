/*
 * Stores observations for the dialogs by way of storeObservation, which reads the typed data from
 * the session. A new one also gets the header it was made under and has the list's marks
 * repainted; a corrected one only changes its kind and its stored lines.
 */
#include "entry/screens/observation_storing.h"

#include "entry/screens/observation_list_view.h"
#include "files/screens/store_observation.h"

namespace zorlog {

bool storeNewObservation(Session& s, ObservationKind kind) {
  EntryScreenState& entry = s.state.entry;
  if (entry.isFull()) return storeObservation(s, NEW_OBSERVATION);  // the refusal
  ObservationRecord& record = entry.observations[static_cast<size_t>(entry.nextFreeRow)];
  // storeObservation is not given the kind, so the record must hold it before the call; a refusal
  // puts STANDARD back.
  record.kind = kind;
  if (!storeObservation(s, NEW_OBSERVATION)) {
    record.kind = ObservationKind::STANDARD;
    return false;
  }
  record.headerObserver = entry.observer;
  record.headerDate = entry.entryMode == EntryMode::BY_NIGHT ? entry.headerDate : std::string();
  record.headerStar = entry.entryMode == EntryMode::BY_STAR ? entry.currentStar : std::string();
  // One more observation may make one more page.
  showPageIndicator(s.ui, entry);
  showMoreBelowArrow(s.ui, entry);
  return true;
}

void storeCorrectedObservation(Session& s, int position, ObservationKind kind) {
  s.state.entry.observations[static_cast<size_t>(position)].kind = kind;
  storeObservation(s, position);
}

}  // namespace zorlog
