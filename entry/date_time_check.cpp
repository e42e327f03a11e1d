/*
 * Fixed columns are cut out of the typed text, read as numbers and then judged. Both checks fill
 * in the numbers before they decide, so a refused text still hands back what was read from it.
 */
#include "entry/date_time_check.h"

#include "common/numbers.h"

namespace zorlog {

namespace {

// Characters `first`..`last` (from 1) of `text`: shorter, or empty, where the text ends.
std::string_view characters(std::string_view text, size_t first, size_t last) {
  // substr throws when it starts beyond the end, so a text that is too short is caught here.
  if (text.size() < first) return {};
  return text.substr(first - 1, last - first + 1);
}

float valueOf(std::string_view text, size_t first, size_t last) {
  return textToNumber(characters(text, first, last));
}

}  // namespace

DateCheck checkDate(std::string_view dateText) {
  DateCheck check;
  check.year = valueOf(dateText, 1, 4);
  check.month = valueOf(dateText, 6, 7);
  check.day = valueOf(dateText, 9, 10);
  check.accepted = dateText.size() >= 9 && check.year >= 1900 && check.month >= 1 && check.month <= 12 &&
                   check.day >= 1 && check.day <= 31;
  return check;
}

TimeCheck checkTime(std::string_view utText) {
  TimeCheck check;
  const float value = textToNumber(utText);
  const float minutes = valueOf(utText, 3, 4);
  if (value < 1) {
    check.hours = 24 * value;
  } else {
    check.hours = valueOf(utText, 1, 2) + minutes / 60;
  }
  // ".875" has 75 in columns 3-4; tying the minutes limit to a value above 1 lets it pass.
  const bool refused = check.hours > 24 || check.hours < 0 || utText.empty() || (minutes > 60 && value > 1);
  check.accepted = !refused;
  return check;
}

}  // namespace zorlog
