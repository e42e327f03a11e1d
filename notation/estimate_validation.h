// The check of one estimate part in the group's notation, run the moment the part is typed,
// and the resolution of its comparison stars into magnitudes.
#pragma once

#include <string_view>

#include "notation/check_result.h"
#include "notation/estimate_part.h"
#include "notation/notation_context.h"

namespace zorlog {

// Help topics of the rejection reasons of an estimate part.
constexpr int TOPIC_BAD_START = 19;           // neither letter nor digit; numeric without steps
constexpr int TOPIC_UNLISTED_STAR = 20;       // letter notation for a star not in the catalogue
constexpr int TOPIC_COLON_WITHOUT_BLANK = 21; // a closing ":" not preceded by a blank
constexpr int TOPIC_V_EXPECTED = 22;          // the character expected to be "V" is not
constexpr int TOPIC_INCOMPLETE = 23;          // the text ends where more is required, and the like
constexpr int TOPIC_ORDER = 24;               // the second star is brighter than the first
constexpr int TOPIC_DASH_AS_STAR = 25;        // "-" as an identifier; a letter in a magnitude
constexpr int TOPIC_UNRESOLVED = 26;          // a comparison star that cannot be resolved
constexpr int TOPIC_DASH_EXPECTED = 27;       // numeric notation: no "-" after the second steps
constexpr int TOPIC_STAR_WITHOUT_STEPS = 28;  // a star given without its steps

// Which magnitudes of a part one resolution has set.
struct Resolution {
  bool first = false;
  bool second = false;
};

// Fills `firstMagnitude` and `secondMagnitude` of part `partIndex` from its star texts, in
// the notation `parts.notationKind`: numeric magnitudes are read as numbers; identifiers go
// through the comparison table of `currentStar`, decoded afresh when the catalogue holds it.
// Sets `checkFailed` when a star cannot be resolved (never clears it), and
// `parts.markedStarUsed` when the first star's entry carries MARK_NUMERIC (with a
// two-letter identifier in the part only while nothing has failed).
Resolution resolveComparisonStars(EstimateParts& parts, int partIndex, NotationContext& context,
                                  bool& checkFailed);

// Checks `text`, the estimate part `partIndex` (1..5) as typed in upper case, and fills that
// part: on acceptance its texts, magnitudes and form; on rejection its four texts are empty
// (its magnitudes are never cleared here) and the result names the help topic of the reason.
// An empty text is accepted for parts 2..5 and gives EXTENDED_PENDING for part 1. An
// accepted part always gives a brightness computed from magnitudes the text names.
CheckResult validateEstimate(std::string_view text, int partIndex, EstimateParts& parts,
                             NotationContext& context);

}  // namespace zorlog
