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
// 9 characters, a year of 1900 or later (no upper bound), a month 1-12 and a day from 1 to
// the last of that month in the Gregorian calendar (February 29 in leap years only: 2000
// and 2024, not 1900 or 2100), so that no two dates give one Julian Date.
DateCheck checkDate(std::string_view dateText);

struct TimeCheck {
  bool accepted = false;
  float hours = 0;  // UT in hours, derived whether accepted or not
};

// A value below 1 is a fraction of the day (".875" is 21 hours); otherwise characters 1-2
// are hours and 3-4 minutes ("2130" is 21.5 hours, "5" is 5 hours). Refused: a text without
// a digit (the empty one too) or with any character but digits, blanks and one point,
// hours above 24 or below 0, and minutes above 60 when the value is above 1. So 60 minutes
// pass and 24:00 passes.
TimeCheck checkTime(std::string_view utText);

}  // namespace zorlog
