// The two typed quantities the Julian Date of an observation is made from: the date
// "rrrr mm dd" and the UT time. The rules only decide and derive the numbers; the dialogs
// show the message of a refusal and ask again.
#pragma once

#include <string_view>

namespace zorlog {

struct DateCheck {
  bool accepted = false;
  float year = 0, month = 0, day = 0;  // derived whether accepted or not
};

// Characters 1-4 are the year, 6-7 the month, 9-10 the day, each read as a number (a text
// that is no number reads 0); the separators 5 and 8 are not looked at. Accepted: at least
// 9 characters, a year of 1900 or later (no upper bound), a month 1-12 and a day 1-31 in
// any month (the 31st of February passes; the output line turns it into March 1).
DateCheck checkDate(std::string_view dateText);

struct TimeCheck {
  bool accepted = false;
  float hours = 0;  // UT in hours, derived whether accepted or not
};

// A value below 1 is a fraction of the day (".875" is 21 hours); otherwise characters 1-2
// are hours and 3-4 minutes ("2130" is 21.5 hours, "5" is 5 hours). Refused: an empty
// text, hours above 24 or below 0, and minutes above 60 when the value is above 1. So 60
// minutes pass, 24:00 passes, and letters read as 0 hours and pass.
TimeCheck checkTime(std::string_view utText);

}  // namespace zorlog
