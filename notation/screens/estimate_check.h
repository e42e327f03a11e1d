// The estimate checks as the dialogs run them: the rule (validateEstimate,
// parseArgelanderEntry) decides, and a rejection is told in the group's format message,
// whose F1 explains the reason.
#pragma once

#include "notation/observation_kind.h"
#include "state/session.h"

namespace zorlog {

// The red box "Format odhadu neodpovida formatu / pouzivanemu skupinou Velora.": shown,
// waited on with help topic `topic` in force for F1 (KEEP_HELP_TOPIC: the topic as it
// is), then wiped.
void showFormatRejection(Session& s, int topic);

// Checks the text of part `currentPart` (in pendingEstimates, upper case). Accepted:
// checkFailed 0 and the part filled. Rejected: the message, the estimate field blanked,
// checkFailed 1 and the part's texts empty. An empty first part marks `rowKind` as waiting
// for the extended formats. Either way the help topic is the estimate field's again.
void checkEstimateOnScreen(Session& s, ObservationKind& rowKind);

// Checks Argelander comparison k (1..5) typed in `text`; a rejection shows the message and
// leaves checkFailed 1 (the dialog blanks its own field).
void checkArgelanderOnScreen(Session& s, const std::string& text, int k);

// Checks the negative estimate typed in `text` (upper case) into part 1; a rejection shows
// the message with the help topic as it is and leaves checkFailed 1.
void checkNegativeEstimateOnScreen(Session& s, const std::string& text);

}  // namespace zorlog
