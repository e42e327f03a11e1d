// The parse of the estimate parts of the observation being typed.
#pragma once

#include <array>
#include <string>

namespace zorlog {

// Parts 1..3 carry a standard estimate, parts 1..5 the Argelander comparisons; entry 0 is
// not used.
constexpr int ESTIMATE_PARTS = 5;

// The order in which a letter-notation part names its items.
enum class EstimateForm {
  STANDARD = 0,  // star1 steps1 V steps2 star2 (interpolation), or the one-sided star1 0 V
  V_FIRST = 1,   // V steps1 star1 steps2 star2: the variable is brighter than both stars
  V_LAST = 2,    // star1 steps1 star2 steps2 V: the variable is fainter than both stars
};

// Which notation the part being validated is written in.
enum class NotationKind {
  NONE = 0,
  LETTER = 1,   // comparison stars named by their identifiers
  NUMERIC = 2,  // comparison stars given by their magnitudes
};

struct EstimatePart {
  std::string firstStar;    // identifier or magnitude text of the first comparison star
  std::string firstSteps;   // steps between the first star and the variable
  std::string secondSteps;  // steps between the variable and the second star
  std::string secondStar;   // identifier or magnitude text of the second comparison star
  float firstMagnitude = 0;
  float secondMagnitude = 0;
  EstimateForm form = EstimateForm::STANDARD;
  float brightness = 0;
};

struct EstimateParts {
  std::array<EstimatePart, ESTIMATE_PARTS + 1> parts{};
  NotationKind notationKind = NotationKind::NONE;
  // A first comparison star whose chart names stars by magnitude was used: the output line
  // then shows magnitudes in place of identifiers, and resets this.
  bool markedStarUsed = false;

  EstimatePart& operator[](int i) { return parts.at(i); }
  const EstimatePart& operator[](int i) const { return parts.at(i); }
};

// Empties the four texts of a part; its magnitudes stay.
void emptyPartTexts(EstimatePart& part);

// After an observation has been stored: the texts of parts 1..5 emptied and their
// magnitudes set to 0.
void emptyDecodedParts(EstimateParts& parts);

}  // namespace zorlog
