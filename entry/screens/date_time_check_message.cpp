/*
 * Runs the typed date or UT time through its check, copies the resulting numbers into the entry
 * state and, on refusal, shows a message and blanks the field on screen. The false result leaves
 * asking again to the caller.
 */
#include "entry/screens/date_time_check_message.h"

#include "common/box.h"
#include "common/colors.h"
#include "entry/date_time_check.h"
#include "notation/screens/check_message.h"
#include "state/checkpoints.h"

namespace zorlog {

bool checkDate(Session& s, EntryScreenState& entry, DateField field) {
  s.checkpoint(CP_DATE_CHECK);
  const DateCheck check = checkDate(entry.headerDate);
  // Stored before the verdict is looked at, so a refused date overwrites the previous year, month
  // and day too.
  entry.year = check.year;
  entry.month = check.month;
  entry.day = check.day;
  if (check.accepted) return true;
  showCheckMessage(s.ui, {{5, 42, "Datum neodpovida pozadovanemu for-"},
                          {6, 42, "matu rrrr mm dd. Zadejte prosim"},
                          {7, 42, "datum znovu."}});
  // The date is typed at a different place in each screen: row 14 from column 62 in the header
  // dialog, otherwise row 11 from column 58.
  if (field == DateField::HEADER_DIALOG) {
    clearField(s.ui, 14, 62, 75, LIGHT_GREY, MAIN_COLOR);
  } else {
    clearField(s.ui, 11, 58, 75, LIGHT_GREY, MAIN_COLOR);
  }
  return false;
}

bool checkTime(Session& s, EntryScreenState& entry) {
  s.checkpoint(CP_TIME_CHECK);
  const TimeCheck check = checkTime(entry.utText);
  entry.utHours = check.hours;
  if (check.accepted) return true;
  showCheckMessage(s.ui, {{5, 42, "Chyba ve formatu zadavaneho casu."}, {6, 42, "Opravte jej do bezne uzivane podoby."}});
  clearField(s.ui, 15, 59, 63, LIGHT_GREY, MAIN_COLOR);
  // Unlike headerDate, which stays as typed, the refused time text is emptied along with its
  // field.
  entry.utText.clear();
  return false;
}

}  // namespace zorlog
