#include "entry/screens/header_correction.h"

namespace zorlog {

HeaderCopy copyOfHeader(const RunState& state) {
  const EntryScreenState& entry = state.entry;
  return HeaderCopy{entry.observer,    entry.headerDate, entry.year,        entry.month,
                    entry.day,         entry.monthText,  entry.dayText,     entry.currentStar,
                    state.comparisons, state.currentStarIndex, entry.unlistedStarAccepted};
}

void restoreHeader(RunState& state, const HeaderCopy& copy) {
  EntryScreenState& entry = state.entry;
  entry.observer = copy.observer;
  entry.headerDate = copy.headerDate;
  entry.year = copy.year;
  entry.month = copy.month;
  entry.day = copy.day;
  entry.monthText = copy.monthText;
  entry.dayText = copy.dayText;
  entry.currentStar = copy.currentStar;
  state.comparisons = copy.comparisons;
  state.currentStarIndex = copy.currentStarIndex;
  entry.unlistedStarAccepted = copy.unlistedStarAccepted;
}

void correctHeader(Session& s, const HeaderCopy& before) { restoreHeader(s.state, before); }

}  // namespace zorlog
