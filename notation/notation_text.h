// Reading an estimate text character by character, by 1-based positions. A "character" is
// a text of one byte, or the empty text beyond either end, so that a scan never reads
// outside the text.
#pragma once

#include <string>
#include <string_view>

namespace zorlog {

// The p-th character of `text` (1-based), or "" when p lies outside it.
std::string characterAt(std::string_view text, int p);
// The text from position p to its end ("" when p lies beyond it).
std::string textFrom(std::string_view text, int p);
// The length of `text` as a position (an estimate text is a field of at most 25 characters).
int lengthOf(std::string_view text);

bool isLetter(std::string_view c);         // exactly one of A-Z
bool isDigit(std::string_view c);          // exactly one of 0-9
bool isStepCharacter(std::string_view c);  // a digit or "."

bool endsWith(std::string_view text, std::string_view end);

// Digits with at most one point among them: "85", "8.5", ".5".
bool isNumberText(std::string_view text);

}  // namespace zorlog
