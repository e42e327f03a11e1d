// Argelander comparisons: each compares the variable with one comparison star, as the
// number of steps by which it is fainter ("A3V", "85-3V") or brighter ("V3A", "V3-85");
// two to five of them together give one brightness.
#pragma once

#include <string_view>

#include "notation/check_result.h"
#include "notation/estimate_part.h"
#include "notation/notation_context.h"

namespace zorlog {

// Checks `text`, comparison k (1..5) in upper case, and sets `firstStar`, `firstSteps`
// (with a leading "-" for a V-first comparison) and `firstMagnitude` of part k. A rejection
// carries KEEP_HELP_TOPIC (the message is the common format message) and leaves `firstStar`
// and `firstSteps` of part k empty. A comparison may end with the uncertainty mark " :".
CheckResult parseArgelanderEntry(std::string_view text, int k, EstimateParts& parts,
                                 NotationContext& context);

// Sets `firstMagnitude` of part k from its `firstStar`: a magnitude written as a number
// (not 0), or an identifier of the current star's comparison table: two letters must be
// ZA..ZE or AA..AE, one letter or three and more name the entry of their first letter. An
// entry without magnitude rejects; one carrying MARK_NUMERIC sets `markedStarUsed`. Does not
// empty the texts of a rejected part (parseArgelanderEntry does).
CheckResult resolveArgelanderStar(int k, NotationKind kind, EstimateParts& parts,
                                  NotationContext& context);

// The brightness of comparisons 1..n (2..5): the step value is the mean over all pairs of
// their magnitude difference per step (a pair with equal steps adds half its difference, a
// pair of equal magnitudes adds nothing but still counts), and the result is the mean of
// magnitude + steps x step value. It goes into `firstMagnitude` of part 1 and is returned;
// `currentPart` becomes n. The tenths rule is applied later, with the observation's value.
float computeArgelanderBrightness(int n, EstimateParts& parts, int& currentPart);

}  // namespace zorlog
