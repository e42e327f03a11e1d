// The brightness of an observation, from the parts of its estimate or from what an
// extended format has put into part 1.
#pragma once

#include <optional>

#include "notation/estimate_part.h"
#include "notation/observation_kind.h"

namespace zorlog {

// The brightness one part gives, by its form: the magnitude of the star whose steps are
// "0"; the mean of both when both are "0"; otherwise interpolation (standard form) or
// extrapolation (V-first, V-last) over the step values. None where the formula divides by
// zero or gives no finite number.
std::optional<float> partBrightness(const EstimatePart& part);

// A value above 20 is taken to be in tenths of a magnitude: 88 becomes 8.8; 20 stays.
float applyTenthsRule(float value);

// The brightness of an observation of `kind` with `partCount` parts:
// - STANDARD: the mean of the brightness of parts 1..partCount, each also stored in the
//   part's `brightness`. A part whose formula gives no number (validateEstimate accepts
//   none such) makes the value NaN.
// - ARGELANDER, NEGATIVE, OWN_FORMAT: `firstMagnitude` of part 1.
// - EXTENDED_PENDING, CCD: `previousValue`, the value left from before.
// The tenths rule is applied last; nothing is rounded. partCount is taken as 1..5; no
// parts at all leave `previousValue`.
float computeObservationBrightness(ObservationKind kind, int partCount, EstimateParts& parts,
                                   float previousValue);

}  // namespace zorlog
