/*
 * Turns the magnitudes and step texts of estimate parts into one brightness. partBrightness yields
 * a value or none for a single part; computeObservationBrightness turns none into NaN, so one
 * unusable part spoils the mean instead of being skipped. NaN also passes the tenths rule
 * unchanged, because NaN > 20 is false.
 */
#include "notation/observation_brightness.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/numbers.h"

namespace zorlog {

namespace {

constexpr float TENTHS_LIMIT = 20;

std::optional<float> finite(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> partBrightness(const EstimatePart& part) {
  const float m1 = part.firstMagnitude;
  const float m2 = part.secondMagnitude;
  // The texts are compared, not their numbers: "00" is not "0" and goes on to the formulas below.
  const bool firstZero = part.firstSteps == "0";
  const bool secondZero = part.secondSteps == "0";
  if (firstZero && !secondZero) return finite(m1);
  if (secondZero && !firstZero) return finite(m2);
  if (firstZero && secondZero) return finite((m1 + m2) / 2);

  const float d1 = textToNumber(part.firstSteps);
  const float d2 = textToNumber(part.secondSteps);
  if (part.form == EstimateForm::STANDARD) {
    const float steps = d1 + d2;
    if (steps == 0) return std::nullopt;
    // 8.5 with 3 steps and 9.3 with 5 give 8.5 + 3 * 0.8 / 8 = 8.8.
    return finite(m1 + d1 * std::fabs(m2 - m1) / steps);
  }
  const float steps = d2 - d1;
  if (steps == 0) return std::nullopt;
  // With the same stars, steps 3 and 5 give 8.5 - 3 * 0.8 / 2 = 7.3; steps 8 and 5 make the
  // divisor -3 and give about 10.63.
  return finite(m1 - d1 * (m2 - m1) / steps);
}

float applyTenthsRule(float value) { return value > TENTHS_LIMIT ? value / 10 : value; }

float computeObservationBrightness(ObservationKind kind, int partCount, EstimateParts& parts,
                                   float previousValue) {
  float value = previousValue;
  switch (kind) {
    case ObservationKind::STANDARD: {
      const int count = std::min(partCount, ESTIMATE_PARTS);
      if (count < 1) break;
      float sum = 0;
      for (int i = 1; i <= count; ++i) {
        EstimatePart& part = parts[i];
        part.brightness = partBrightness(part).value_or(std::numeric_limits<float>::quiet_NaN());
        sum += part.brightness;
      }
      value = sum / static_cast<float>(count);
      break;
    }
    case ObservationKind::ARGELANDER:
    case ObservationKind::NEGATIVE:
    case ObservationKind::OWN_FORMAT:
      value = parts[1].firstMagnitude;
      break;
    case ObservationKind::EXTENDED_PENDING:
    case ObservationKind::CCD:
      break;
  }
  return applyTenthsRule(value);
}

}  // namespace zorlog
