// Fuzz target: the estimate check, the Argelander entry parser and the negative estimate's
// check on arbitrary bytes, against the decoded comparison table of a small catalogue, and
// the recheck of stored estimates of every kind. Besides crashes and the sanitizers'
// findings it stops on an accepted part without a brightness, on a verdict or brightness
// that changes with magnitudes left from an earlier check, on a rejected part whose
// texts are not empty, on an accepted Argelander comparison whose steps are no number, on
// an accepted negative estimate whose magnitude is not the one its text names (or 0), on a
// rejected one that changed the magnitude, and on a recheck whose verdict differs from the
// checks it is made of.
//
// The first byte chooses the part (1..5), whether the star counts as unlisted and whether the
// catalogue holds it; the rest is the text.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/star_catalogue.h"
#include "common/numbers.h"
#include "notation/argelander.h"
#include "notation/estimate_recheck.h"
#include "notation/estimate_validation.h"
#include "notation/negative_estimate.h"
#include "notation/notation_text.h"
#include "notation/observation_brightness.h"

namespace {

using namespace zorlog;

// One comparison field of 10 columns: identifier, magnitude text of 5, the mark in column 8
// (one letter) or 9 (two letters).
std::string field(const std::string& identifier, std::string magnitude, unsigned char mark) {
  magnitude.resize(5, ' ');
  const std::string markText(1, static_cast<char>(mark));
  if (identifier.size() == 1) return identifier + " " + magnitude + markText + "  ";
  return identifier + magnitude + " " + markText + " ";
}

std::string record(std::string name, const std::string& fields) {
  name.resize(NAME_COLUMNS, ' ');
  return name + fields;
}

StarCatalogue makeCatalogue() {
  StarCatalogue catalogue;
  addCatalogueRecord(catalogue,
                     record("SS Cyg", field("A", "8.5", MARK_LETTERS) + field("B", "9.3", MARK_LETTERS) +
                                          field("C", "10.1", MARK_NUMERIC) + field("D", "0", '!') +
                                          field("E", "", '!') + field("ZA", "8.0", MARK_NUMERIC) +
                                          field("ZE", "11.2", '!') + field("AB", "9.9", ' ')));
  addCatalogueRecord(catalogue, record("RR Lyr", field("A", "6.0", '!') +
                                                     field("B", "6.4", MARK_NUMERIC) + "Z 7.7"));
  return catalogue;
}

[[noreturn]] void fail() { __builtin_trap(); }

// The steps of an accepted comparison are digits with at most one point, behind the "-" of
// a V-first comparison and, with the mark " :", before the "V " a numeric star keeps.
bool stepsAreANumber(std::string_view steps, bool uncertain) {
  if (steps.starts_with('-')) steps.remove_prefix(1);
  if (uncertain && steps.ends_with("V ")) steps.remove_suffix(2);
  return isNumberText(steps);
}

void checkPart(const CheckResult& result, const EstimatePart& part) {
  if (result.verdict == Verdict::REJECTED) {
    if (!part.firstStar.empty() || !part.firstSteps.empty() || !part.secondSteps.empty() ||
        !part.secondStar.empty())
      fail();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const StarCatalogue catalogue = makeCatalogue();
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const int partIndex = 1 + choice % ESTIMATE_PARTS;
  const std::string currentStar = (choice & 0x40) != 0 ? "XX Nov" : "ss cyg";
  ComparisonTable comparisons;
  int currentStarIndex = 0;
  NotationContext context{catalogue, comparisons, currentStarIndex, currentStar,
                          (choice & 0x80) != 0};
  EstimateParts parts;

  // The same text twice, the second time over magnitudes left behind by an earlier check:
  // the verdict and the brightness must come from the text alone.
  CheckResult results[2];
  float brightness[2] = {0, 0};
  for (int round = 0; round < 2; ++round) {
    if (round == 1) {
      parts[partIndex].firstMagnitude = 1234.5f;
      parts[partIndex].secondMagnitude = -77.25f;
    }
    results[round] = validateEstimate(text, partIndex, parts, context);
    checkPart(results[round], parts[partIndex]);
    if (results[round].verdict == Verdict::ACCEPTED && !text.empty()) {
      const std::optional<float> value = partBrightness(parts[partIndex]);
      if (!value) fail();
      brightness[round] = *value;
    }
  }
  if (!(results[0] == results[1]) || brightness[0] != brightness[1]) fail();
  computeObservationBrightness(ObservationKind::STANDARD, partIndex, parts, 0);

  const CheckResult entry = parseArgelanderEntry(text, partIndex, parts, context);
  if (entry.verdict == Verdict::REJECTED &&
      (!parts[partIndex].firstStar.empty() || !parts[partIndex].firstSteps.empty()))
    fail();
  if (entry.verdict == Verdict::ACCEPTED &&
      !stepsAreANumber(parts[partIndex].firstSteps, text.ends_with(" :")))
    fail();
  int currentPart = 0;
  computeArgelanderBrightness(partIndex, parts, currentPart);

  // The negative estimate: a magnitude of at most 5 characters, or an identifier of at
  // most 2 whose entry has a magnitude.
  parts[1].firstMagnitude = -1.5f;
  const CheckResult negative = checkNegativeEstimate(text, parts, context);
  if (negative.verdict == Verdict::REJECTED && parts[1].firstMagnitude != -1.5f) fail();
  if (negative.verdict == Verdict::ACCEPTED) {
    const float value = textToNumber(text);
    if (value != 0) {
      if (text.size() > NEGATIVE_MAGNITUDE_LIMIT || parts[1].firstMagnitude != value) fail();
    } else {
      const std::optional<int> slot = slotOfIdentifier(std::string(text));
      if (text.size() > NEGATIVE_IDENTIFIER_LIMIT || !slot) fail();
      const float magnitude = textToNumber(comparisons[*slot].magnitudeText);
      if (magnitude == 0 || parts[1].firstMagnitude != magnitude) fail();
    }
  }

  // The text as each text of a stored observation: the recheck accepts exactly what the
  // checks of its kind accept one by one.
  std::array<std::string, ESTIMATE_PARTS + 1> texts{};
  for (int k = 1; k <= partIndex; ++k) texts[static_cast<size_t>(k)] = std::string(text);
  const ObservationKind kinds[] = {ObservationKind::STANDARD, ObservationKind::ARGELANDER,
                                   ObservationKind::NEGATIVE, ObservationKind::OWN_FORMAT,
                                   ObservationKind::CCD};
  const ObservationKind kind = kinds[(choice >> 3) % 5];
  EstimateParts rechecked;
  const Recheck recheck = recheckEstimates(kind, texts, 7.5f, rechecked, context);
  EstimateParts single;
  bool eachAccepted = true;
  switch (kind) {
    case ObservationKind::STANDARD:
      for (int k = 1; k <= std::min(partIndex, 3) && !text.empty(); ++k)
        eachAccepted = eachAccepted && validateEstimate(text, k, single, context).verdict == Verdict::ACCEPTED;
      break;
    case ObservationKind::ARGELANDER:
      for (int k = 1; k <= partIndex && !text.empty(); ++k)
        eachAccepted = eachAccepted && parseArgelanderEntry(text, k, single, context).verdict == Verdict::ACCEPTED;
      break;
    case ObservationKind::NEGATIVE:
      eachAccepted = checkNegativeEstimate(text, single, context).verdict == Verdict::ACCEPTED;
      break;
    default:
      break;
  }
  if ((recheck.result.verdict == Verdict::ACCEPTED) != eachAccepted) fail();
  if (recheck.result.verdict == Verdict::REJECTED && recheck.result.topic == KEEP_HELP_TOPIC) fail();
  if (recheck.result.verdict == Verdict::ACCEPTED && kind == ObservationKind::STANDARD && !text.empty()) {
    for (int k = 1; k <= std::min(partIndex, 3); ++k) {
      if (!partBrightness(rechecked[k])) fail();
    }
  }
  return 0;
}
