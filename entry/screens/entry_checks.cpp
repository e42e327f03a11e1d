#include "entry/screens/entry_checks.h"

#include "entry/screens/star_lookup_message.h"

namespace zorlog {

bool dateAccepted(Session& s, const std::string& date, DateField field) {
  EntryScreenState& entry = s.state.entry;
  const std::string text = entry.headerDate;
  const float year = entry.year, month = entry.month, day = entry.day;
  entry.headerDate = date;
  if (checkDate(s, field)) return true;
  entry.headerDate = text;
  entry.year = year;
  entry.month = month;
  entry.day = day;
  return false;
}

bool starAccepted(Session& s, const std::string& name) {
  s.state.entry.unlistedStarAccepted = false;
  const bool found = lookUpStar(s, name);
  return found || s.state.entry.unlistedStarAccepted;
}

}  // namespace zorlog
