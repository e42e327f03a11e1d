// The estimates of a stored observation checked again against another variable star (the
// header correction by star): whatever they resolve through comparison stars must resolve
// through those of the new star, so that no observation keeps a magnitude its star lacks.
#pragma once

#include <array>
#include <string>

#include "notation/check_result.h"
#include "notation/estimate_part.h"
#include "notation/notation_context.h"
#include "notation/observation_kind.h"

namespace zorlog {

struct Recheck {
  CheckResult result;  // a rejection names the help topic that explains it
  int partCount = 1;   // the estimate texts of the observation: currentPart when stored
};

// Checks the estimate texts 1..5 of an observation of `kind` against the star of
// `context`, filling `parts` as the typing did, so that the storing step computes the
// brightness anew:
// - STANDARD: texts 1..3 that are not empty through validateEstimate, each as its part
//   (a rejection names its reason's topic).
// - ARGELANDER: its comparisons through parseArgelanderEntry, then their brightness
//   (rejected: the Argelander topic).
// - NEGATIVE: text 1 through checkNegativeEstimate (rejected: the negative topic).
// - OWN_FORMAT: nothing to resolve; part 1 gets `typedBrightness`, the brightness the
//   observation was stored with.
// - CCD: nothing.
// The first rejection ends the check.
Recheck recheckEstimates(ObservationKind kind, const std::array<std::string, ESTIMATE_PARTS + 1>& texts,
                         float typedBrightness, EstimateParts& parts, NotationContext& context);

}  // namespace zorlog
