// A negative estimate: the variable was fainter than the faintest comparison star still
// seen, named by its identifier ("B", "ZA") or given by its magnitude ("9.5", "95").
#pragma once

#include <cstddef>
#include <string_view>

#include "notation/check_result.h"
#include "notation/estimate_part.h"
#include "notation/notation_context.h"

namespace zorlog {

// A magnitude is written in at most 5 characters, an identifier in at most 2.
constexpr std::size_t NEGATIVE_MAGNITUDE_LIMIT = 5;
constexpr std::size_t NEGATIVE_IDENTIFIER_LIMIT = 2;

// Checks `text` (upper case) and sets `firstMagnitude` of part 1. A text whose number is
// not 0 is a magnitude, its leading number, of at most 5 characters. Any other text is an
// identifier of the current star's comparison stars: at most 2 characters, the star in the
// catalogue, an entry for the identifier (two letters: ZA..ZE, AA..AE) with a magnitude;
// a one-letter identifier whose entry carries MARK_NUMERIC sets `markedStarUsed`. A
// rejection carries KEEP_HELP_TOPIC and leaves the part as it was.
CheckResult checkNegativeEstimate(std::string_view text, EstimateParts& parts, NotationContext& context);

}  // namespace zorlog
