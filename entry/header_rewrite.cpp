/*
 * Redates a stored output line in place by fixed columns, leaving the date arithmetic to
 * writeDateColumns, and formats day and month numbers.
 */
#include "entry/header_rewrite.h"

#include <cmath>

#include "observations/output_line.h"

namespace zorlog {

namespace {

// The observer stands in columns 55-64, before the estimates from 65.
constexpr size_t OBSERVER_FROM = 54;
constexpr size_t OBSERVER_COLUMNS = 10;

}  // namespace

std::string redatedNightLine(std::string_view line, std::string_view observer, float year, float month, float day,
                             float utHours) {
  // Cut or padded to the full width first, so that the fixed columns exist even in a line stored
  // without its trailing blanks.
  std::string text(line.substr(0, OUTPUT_LINE_WIDTH));
  text.resize(OUTPUT_LINE_WIDTH, ' ');
  writeDateColumns(text, year, month, day, utHours);
  // Blanked first: "PA" over "KRA" would otherwise leave "PAA".
  text.replace(OBSERVER_FROM, OBSERVER_COLUMNS, std::string(OBSERVER_COLUMNS, ' '));
  text.replace(OBSERVER_FROM, std::min(observer.size(), text.size() - OBSERVER_FROM),
               observer.substr(0, text.size() - OBSERVER_FROM));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string twoDigitText(float n) {
  const int value = static_cast<int>(std::floor(n));
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return digits;
}

}  // namespace zorlog
