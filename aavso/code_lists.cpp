/*
 * Judges an observer code by its characters and length alone and returns the fault as text, ready
 * to follow an option's name; empty text means no fault.
 */
#include "aavso/code_lists.h"

#include <cctype>

#include "tools/pairings.h"

namespace zorlog {

std::string aavsoCodeFault(std::string_view code) {
  bool fits = !code.empty() && code.size() <= AAVSO_CODE_LIMIT;
  // The test against 128 keeps the code to ASCII even where the C locale counts higher bytes as
  // letters.
  for (char c : code)
    if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 128)
      fits = false;
  if (fits) return "";
  return "an AAVSO observer code is 1 to " + std::to_string(AAVSO_CODE_LIMIT) +
         " letters and digits, not \"" + std::string(code) + "\"";
}

std::string groupCodeFault(std::string_view code) {
  // Signs pass, so "-" can stand as a key.
  if (code.empty() || !isPlainAscii(code) || code.find(' ') != std::string_view::npos ||
      code.find('=') != std::string_view::npos)
    return "an observer code of the group is letters and digits without blanks, not \"" +
           std::string(code) + "\"";
  return "";
}

}  // namespace zorlog
