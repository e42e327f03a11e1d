// The estimate checks as the dialogs run them: the rule (validateEstimate,
// parseArgelanderEntry) decides, and a rejection is told in the group's format message,
// whose F1 explains the reason.
#pragma once

#include "notation/estimate_draft.h"
#include "notation/notation_context.h"
#include "notation/observation_kind.h"
#include "state/session.h"

namespace zorlog {

// The red box "Format odhadu neodpovida formatu / pouzivanemu skupinou Velora.": shown,
// waited on with help topic `topic` in force for F1 (KEEP_HELP_TOPIC: the topic as it
// is), then wiped.
void showFormatRejection(Session& s, int topic);

// Checks text `currentPart` of the draft (upper case), against the star of `context`. Accepted (true):
// the part filled. Rejected (false): the message, the estimate field blanked and the part's
// texts empty. An empty first part marks `rowKind` as waiting for the extended formats.
// Either way the help topic is the estimate field's again.
bool checkEstimateOnScreen(Session& s, EstimateDraft& draft, NotationContext& context, ObservationKind& rowKind);

// Checks Argelander comparison k (1..5) typed in `text` into the draft's part k; a rejection (false) shows the
// message (the dialog blanks its own field).
bool checkArgelanderOnScreen(Session& s, EstimateDraft& draft, NotationContext& context, const std::string& text,
                             int k);

// Checks the negative estimate typed in `text` (upper case) into part 1; a rejection
// (false) shows the message with the help topic as it is.
bool checkNegativeEstimateOnScreen(Session& s, EstimateDraft& draft, NotationContext& context,
                                   const std::string& text);

}  // namespace zorlog
