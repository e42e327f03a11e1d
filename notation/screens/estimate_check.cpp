#include "notation/screens/estimate_check.h"

#include "common/box.h"
#include "common/colors.h"
#include "notation/argelander.h"
#include "notation/estimate_validation.h"
#include "notation/negative_estimate.h"
#include "notation/screens/check_message.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {

NotationContext contextOf(RunState& state) {
  return NotationContext{state.star.catalogue, state.star.comparisons, state.star.index, state.entry.currentStar,
                         state.entry.unlistedStarAccepted};
}

}  // namespace

void showFormatRejection(Session& s, int topic) {
  if (topic != KEEP_HELP_TOPIC) s.state.shell.helpTopic = topic;
  showCheckMessage(s.ui, {{5, 42, "Format odhadu neodpovida formatu"},
                          {6, 42, "pouzivanemu skupinou Velora."},
                          {7, 65, "F1-dalsi info"}});
}

bool checkEstimateOnScreen(Session& s, ObservationKind& rowKind) {
  RunState& state = s.state;
  s.checkpoint(CP_ESTIMATE_CHECK);
  const int part = state.entry.currentPart;
  NotationContext context = contextOf(state);
  const CheckResult result =
      validateEstimate(state.entry.pendingEstimates.at(static_cast<size_t>(part)), part, state.estimates, context);
  if (result.verdict == Verdict::EXTENDED_PENDING) rowKind = ObservationKind::EXTENDED_PENDING;
  const bool accepted = result.verdict != Verdict::REJECTED;
  if (!accepted) {
    showFormatRejection(s, result.topic);
    clearField(s.ui, 13, 49, 75, LIGHT_GREY, MAIN_COLOR);
  }
  state.shell.helpTopic = ESTIMATE_FIELD_TOPIC;
  return accepted;
}

bool checkArgelanderOnScreen(Session& s, const std::string& text, int k) {
  RunState& state = s.state;
  s.checkpoint(CP_ARGELANDER_CHECK);
  NotationContext context = contextOf(state);
  const CheckResult result = parseArgelanderEntry(text, k, state.estimates, context);
  if (result.verdict != Verdict::REJECTED) return true;
  showFormatRejection(s, result.topic);
  return false;
}

bool checkNegativeEstimateOnScreen(Session& s, const std::string& text) {
  RunState& state = s.state;
  s.checkpoint(CP_NEGATIVE_ESTIMATE_CHECK);
  NotationContext context = contextOf(state);
  const CheckResult result = checkNegativeEstimate(text, state.estimates, context);
  if (result.verdict != Verdict::REJECTED) return true;
  showFormatRejection(s, result.topic);
  return false;
}

}  // namespace zorlog
