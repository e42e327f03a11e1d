/*
 * Wraps the date and star checks for the dialogs: a refused date is rolled back in the entry
 * state, and a star passes when it is found or accepted as unlisted.
 */
#include "entry/screens/entry_checks.h"

#include "entry/screens/star_lookup_message.h"

namespace zorlog {

bool dateAccepted(Session& s, EntryPieces& e, const std::string& date, DateField field) {
  EntryScreenState& entry = e.entry;
  const std::string text = entry.headerDate;
  const float year = entry.year, month = entry.month, day = entry.day;
  // checkDate reads its text from the entry state, so the candidate goes in first, after the old
  // values have been saved.
  entry.headerDate = date;
  if (checkDate(s, e.entry, field)) return true;
  entry.headerDate = text;
  entry.year = year;
  entry.month = month;
  entry.day = day;
  return false;
}

bool starAccepted(Session& s, EntryPieces& e, const std::string& name) {
  e.entry.unlistedStarAccepted = false;
  const bool found = lookUpStar(s, e, name);
  return found || e.entry.unlistedStarAccepted;
}

}  // namespace zorlog
