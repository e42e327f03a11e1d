/*
 * Gives bounds-checked access to an estimate text by 1-based positions, with the character tests a
 * scan applies to the results.
 */
#include "notation/notation_text.h"

#include <cstddef>

namespace zorlog {

std::string characterAt(std::string_view text, int p) {
  // 0 has to be caught here: it would pass the size comparison, and subtracting 1 would wrap to a
  // huge index.
  if (p < 1 || static_cast<std::size_t>(p) > text.size()) return {};
  return std::string(1, text[static_cast<std::size_t>(p) - 1]);
}

std::string textFrom(std::string_view text, int p) {
  if (p < 1) p = 1;
  if (static_cast<std::size_t>(p) > text.size()) return {};
  return std::string(text.substr(static_cast<std::size_t>(p) - 1));
}

int lengthOf(std::string_view text) { return static_cast<int>(text.size()); }

// The empty text from beyond either end fails the size test, so c[0] is not read.
bool isLetter(std::string_view c) { return c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z'; }

bool isDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

bool isStepCharacter(std::string_view c) { return isDigit(c) || c == "."; }

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool isNumberText(std::string_view text) {
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '.')
      ++points;
    else
      return false;
  }
  // A lone "." has no digit and "8.5.1" has two points, so both fail.
  return digits > 0 && points <= 1;
}

}  // namespace zorlog
