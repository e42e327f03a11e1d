// What a header correction by night writes into the output line of an observation: the
// observer and the date of the night it now belongs to.
#pragma once

#include <string>
#include <string_view>

namespace zorlog {

// The output line `line` of an observation at `utHours` UT, moved to the night
// year-month-day and to `observer`: the date columns, the fraction of the UT day and the
// Julian Date written anew by writeDateColumns, so exactly as the storing step dates an
// observation of that night at that time (before 12 h UT, or at 24 h, on the day after the
// night); the observer's columns 55-64 blanked and the observer written from 55. Columns
// 1-10 (the star), the brightness and the estimates stay as they are. Trailing blanks are
// removed, as in every output line.
std::string redatedNightLine(std::string_view line, std::string_view observer, float year, float month, float day,
                             float utHours);

// A day or month number as its two-digit text: 5 gives "05", 12 gives "12".
std::string twoDigitText(float n);

}  // namespace zorlog
