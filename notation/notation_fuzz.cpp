// Fuzz target: the estimate check and the Argelander entry parser on arbitrary bytes, against
// the decoded comparison table of a small catalogue. Besides crashes and the sanitizers'
// findings it stops on an accepted part without a brightness, on a verdict or brightness
// that changes with magnitudes left from an earlier check, on a rejected part whose
// texts are not empty, and on an accepted Argelander comparison whose steps are no number.
//
// The first byte chooses the part (1..5), whether the star counts as unlisted and whether the
// catalogue holds it; the rest is the text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/star_catalogue.h"
#include "notation/notation_text.h"
#include "notation/argelander.h"
#include "notation/estimate_validation.h"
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
  return 0;
}
