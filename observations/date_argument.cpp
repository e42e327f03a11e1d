#include "observations/date_argument.h"

#include <charconv>
#include <cmath>

#include "observations/julian_date.h"

namespace zorlog {

namespace {

// The whole of `text` read as a finite number; none when any of it is something else.
std::optional<double> numberArgument(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The digits of `text` as a number; none when it holds anything else or nothing.
std::optional<long long> digitsValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<double> julianDateArgument(std::string_view text) {
  constexpr size_t DATE_LENGTH = 10;  // "YYYY-MM-DD"
  constexpr size_t MOST_FRACTION_DIGITS = 9;
  if (text.size() < DATE_LENGTH || text[4] != '-' || text[7] != '-')
    return numberArgument(text);
  const std::optional<long long> year = digitsValue(text.substr(0, 4));
  const std::optional<long long> month = digitsValue(text.substr(5, 2));
  const std::optional<long long> day = digitsValue(text.substr(8, 2));
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
  const auto y = static_cast<float>(*year), m = static_cast<float>(*month);
  const double midnight = julianDate(y, m, static_cast<float>(*day), 0);
  const double nextMonth = *month == 12 ? julianDate(y + 1, 1, 1, 0) : julianDate(y, m + 1, 1, 0);
  if (midnight >= nextMonth) return std::nullopt;  // the 30th of February, say
  if (text.size() == DATE_LENGTH) return midnight;
  const std::string_view fraction = text.substr(DATE_LENGTH + 1);
  const std::optional<long long> digits = digitsValue(fraction);
  if (text[DATE_LENGTH] != '.' || !digits || fraction.size() > MOST_FRACTION_DIGITS) return std::nullopt;
  // midnight + digits / 10^n in whole units of 10^-n: then one division, rounded once, as
  // reading the written-out Julian Date rounds it. Midnight is a whole number and a half.
  long long scale = 1;
  for (size_t i = 0; i < fraction.size(); ++i) scale *= 10;
  const auto twiceMidnight = static_cast<long long>(std::llround(2 * midnight));
  const long long units = twiceMidnight * (scale / 2) + *digits;
  return static_cast<double>(units) / static_cast<double>(scale);
}

std::string julianDateFault(const std::string& name, std::string_view value) {
  return "--" + name + " needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: '" +
         std::string(value) + "'";
}

}  // namespace zorlog
