#include "entry/date_time_check.h"

#include <string>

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

// The days of `month` (1-12) of `year` in the Gregorian calendar: February has 29 in a
// year divisible by 4, except the centuries that are not divisible by 400 (1900, 2100).
int daysInMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[month - 1];
}

// A time is typed in digits, with blanks and one point at most: anything else ("xyz",
// "+1", "2x30", "21:3") would be read as some other time without a word.
bool isTimeText(std::string_view text) {
  std::string digits(text);
  std::erase(digits, ' ');
  return isPlainDecimal(digits);
}

}  // namespace

DateCheck checkDate(std::string_view dateText) {
  DateCheck check;
  check.year = valueOf(dateText, 1, 4);
  check.month = valueOf(dateText, 6, 7);
  check.day = valueOf(dateText, 9, 10);
  check.accepted = dateText.size() >= 9 && check.year >= 1900 && check.month >= 1 && check.month <= 12 &&
                   check.day >= 1 &&
                   check.day <= daysInMonth(static_cast<int>(check.year), static_cast<int>(check.month));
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
  const bool refused =
      check.hours > 24 || check.hours < 0 || !isTimeText(utText) || (minutes > 60 && value > 1);
  check.accepted = !refused;
  return check;
}

}  // namespace zorlog
