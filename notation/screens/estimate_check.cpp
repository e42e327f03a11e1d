/*
 * Runs the entry screen's checks of typed estimates: each sets a checkpoint, lets the matching
 * check fill the draft's parts, and turns a rejection into a message box and a false return. Every
 * verdict other than REJECTED passes.
 */
#include "notation/screens/estimate_check.h"

#include "common/box.h"
#include "common/colors.h"
#include "notation/argelander.h"
#include "notation/check_result.h"
#include "notation/estimate_validation.h"
#include "notation/negative_estimate.h"
#include "notation/screens/check_message.h"
#include "state/checkpoints.h"

namespace zorlog {

void showFormatRejection(Session& s, int topic) {
  // Set before the box opens, because F1 works while it is shown and must find the topic of this
  // reason. A negative estimate's rejection carries KEEP_HELP_TOPIC, so the topic stays.
  if (topic != KEEP_HELP_TOPIC) s.state.shell.helpTopic = topic;
  showCheckMessage(s.ui, {{5, 42, "Format odhadu neodpovida formatu"},
                          {6, 42, "pouzivanemu skupinou Velora."},
                          {7, 65, "F1-dalsi info"}});
}

bool checkEstimateOnScreen(Session& s, EstimateDraft& draft, NotationContext& context, ObservationKind& rowKind) {
  s.checkpoint(CP_ESTIMATE_CHECK);
  const int part = draft.currentPart;
  const CheckResult result =
      validateEstimate(draft.texts.at(static_cast<size_t>(part)), part, draft.parts, context);
  // An empty first part passes too, but moves the row on to the extended formats; otherwise
  // rowKind keeps the caller's value.
  if (result.verdict == Verdict::EXTENDED_PENDING) rowKind = ObservationKind::EXTENDED_PENDING;
  const bool accepted = result.verdict != Verdict::REJECTED;
  if (!accepted) {
    showFormatRejection(s, result.topic);
    clearField(s.ui, 13, 49, 75, LIGHT_GREY, MAIN_COLOR);
  }
  // Replaces the topic a rejection has set, such as 22 for "A3B", once its message is closed.
  s.state.shell.helpTopic = ESTIMATE_FIELD_TOPIC;
  return accepted;
}

bool checkArgelanderOnScreen(Session& s, EstimateDraft& draft, NotationContext& context, const std::string& text,
                             int k) {
  s.checkpoint(CP_ARGELANDER_CHECK);
  const CheckResult result = parseArgelanderEntry(text, k, draft.parts, context);
  if (result.verdict != Verdict::REJECTED) return true;
  showFormatRejection(s, result.topic);
  return false;
}

bool checkNegativeEstimateOnScreen(Session& s, EstimateDraft& draft, NotationContext& context,
                                   const std::string& text) {
  s.checkpoint(CP_NEGATIVE_ESTIMATE_CHECK);
  const CheckResult result = checkNegativeEstimate(text, draft.parts, context);
  if (result.verdict != Verdict::REJECTED) return true;
  showFormatRejection(s, result.topic);
  return false;
}

}  // namespace zorlog
