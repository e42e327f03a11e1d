// The codes a report names: AAVSO observer codes and the group's observer codes, which
// the files of tools/pairings.h pair ("ABC=XYZ1").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/pairings.h"

namespace zorlog {

// An AAVSO observer code: letters and digits, usually 5, at most 10; the AAVSO reads them in
// any letter case, the report writes them in upper case.
constexpr size_t AAVSO_CODE_LIMIT = 10;

// Why `code` is not an AAVSO observer code, or empty when it is.
std::string aavsoCodeFault(std::string_view code);

// Why `code` is not an observer code of the group as an output line writes it (letters,
// digits and signs, no blank, no "="), or empty when it is.
std::string groupCodeFault(std::string_view code);

}  // namespace zorlog
