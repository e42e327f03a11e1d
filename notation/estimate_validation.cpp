#include "notation/estimate_validation.h"

#include <optional>
#include <string>

#include "common/numbers.h"
#include "notation/notation_text.h"
#include "notation/observation_brightness.h"

namespace zorlog {

namespace {

// The numeric scan gives up after this many turns of its loops, counted together.
constexpr int FIRST_MAGNITUDE_TURNS = 100;
constexpr int SECOND_MAGNITUDE_TURNS = 200;

// A scan over the text with the position `pos` (1-based).
struct Scan {
  std::string_view text;
  int pos = 1;

  std::string at(int p) const { return characterAt(text, p); }
  std::string current() const { return at(pos); }
  int length() const { return lengthOf(text); }

  void readSteps(std::string& into) {
    while (isStepCharacter(current())) {
      into += current();
      ++pos;
    }
  }

  // One character, whatever it is (or none), and a letter right after it.
  void readStar(std::string& into) {
    into = current();
    ++pos;
    if (isLetter(current())) {
      into += current();
      ++pos;
    }
  }
};

// The entry an identifier names, when it holds a magnitude.
std::optional<float> entryMagnitude(const ComparisonTable& table, const std::string& identifier) {
  const std::optional<int> slot = slotOfIdentifier(identifier);
  if (!slot) return std::nullopt;
  const float magnitude = textToNumber(table[*slot].magnitudeText);
  if (magnitude == 0) return std::nullopt;
  return magnitude;
}

bool namesFirstStar(const EstimatePart& part) { return !part.firstStar.empty(); }
bool namesSecondStar(const EstimatePart& part) {
  return !part.secondStar.empty() && part.secondStar != " ";
}

// A part that names only one comparison star gives a brightness of its own only when that
// star's steps are "0" (and the other steps are not, which would take the mean of both).
bool isOneSidedWithOneStar(const EstimatePart& part) {
  if (namesFirstStar(part) == namesSecondStar(part)) return false;
  if (namesFirstStar(part)) return part.firstSteps == "0" && part.secondSteps != "0";
  return part.secondSteps == "0" && part.firstSteps != "0";
}

// Accepts a part whose stars are resolved, unless its brightness formula gives no number.
CheckResult acceptIfComputable(const EstimatePart& part) {
  if (!partBrightness(part)) return rejected(TOPIC_INCOMPLETE);
  return accepted();
}

// The last checks shared by both notations once the texts are read: the order of the
// resolved magnitudes, unresolved stars, and a brightness that can be computed.
CheckResult finalChecks(const EstimatePart& part, Resolution resolved, bool checkFailed) {
  if (resolved.first && resolved.second && part.secondMagnitude < part.firstMagnitude)
    return rejected(TOPIC_ORDER);
  if (checkFailed) return rejected(TOPIC_UNRESOLVED);
  return acceptIfComputable(part);
}

CheckResult validateLetterNotation(std::string_view text, int effectiveLength, int partIndex,
                                   EstimateParts& parts, NotationContext& context) {
  EstimatePart& part = parts[partIndex];
  Scan scan{text};
  const int length = effectiveLength;
  bool checkFailed = false;

  enum class Reading { STANDARD, V_FIRST, V_LAST, SHORT_V_FIRST };
  Reading reading = Reading::STANDARD;
  if (length > 3 && scan.at(length) == "V")
    reading = Reading::V_LAST;
  else if (scan.at(1) == "V")
    reading = length > 3 ? Reading::V_FIRST : Reading::SHORT_V_FIRST;

  switch (reading) {
    case Reading::STANDARD: {
      scan.pos = 1;
      scan.readStar(part.firstStar);
      scan.readSteps(part.firstSteps);
      const std::string c = scan.current();
      ++scan.pos;
      if (c != "V") return rejected(TOPIC_V_EXPECTED);
      // One-sided: the steps "0" and nothing of the text left after the V.
      const bool zeroSteps = part.firstSteps == "0";
      const bool textEnds = length - scan.pos <= 0;
      if (zeroSteps && textEnds) {
        resolveComparisonStars(parts, partIndex, context, checkFailed);
        if (checkFailed) return rejected(TOPIC_INCOMPLETE);
        return acceptIfComputable(part);
      }
      if (textEnds) checkFailed = true;
      if (scan.length() - scan.pos <= 0) return rejected(TOPIC_INCOMPLETE);
      scan.readSteps(part.secondSteps);
      scan.readStar(part.secondStar);
      break;
    }
    case Reading::V_FIRST:
      scan.pos = 2;
      scan.readSteps(part.firstSteps);
      scan.readStar(part.firstStar);
      scan.readSteps(part.secondSteps);
      scan.readStar(part.secondStar);
      break;
    case Reading::V_LAST:
      // The closing "V" is not examined.
      scan.pos = 1;
      scan.readStar(part.firstStar);
      scan.readSteps(part.firstSteps);
      scan.readStar(part.secondStar);
      scan.readSteps(part.secondSteps);
      break;
    case Reading::SHORT_V_FIRST:
      scan.pos = 2;
      scan.readSteps(part.secondSteps);
      scan.readStar(part.secondStar);
      break;
  }
  // Characters after the last item read are not examined.

  if (part.secondStar == "-" || part.firstStar == "-") return rejected(TOPIC_DASH_AS_STAR);
  if ((!part.secondStar.empty() && part.secondSteps.empty()) ||
      (!part.firstStar.empty() && part.firstSteps.empty()))
    return rejected(TOPIC_STAR_WITHOUT_STEPS);
  // With fewer than two stars the formulas would use a magnitude the text never names.
  if (!(namesFirstStar(part) && namesSecondStar(part)) && !isOneSidedWithOneStar(part))
    return rejected(TOPIC_INCOMPLETE);
  if (reading == Reading::V_FIRST) part.form = EstimateForm::V_FIRST;
  if (reading == Reading::V_LAST) part.form = EstimateForm::V_LAST;
  const Resolution resolved = resolveComparisonStars(parts, partIndex, context, checkFailed);
  return finalChecks(part, resolved, checkFailed);
}

CheckResult validateNumericNotation(std::string_view text, int partIndex, EstimateParts& parts,
                                    NotationContext& context) {
  EstimatePart& part = parts[partIndex];
  Scan scan{text};
  const int length = scan.length();
  int turns = 1;
  bool checkFailed = false;

  // The first magnitude, up to its "-".
  part.firstStar = scan.at(1);
  scan.pos = 2;
  for (;;) {
    if (++turns == FIRST_MAGNITUDE_TURNS) return rejected(TOPIC_INCOMPLETE);
    const std::string c = scan.current();
    if (isStepCharacter(c)) {
      part.firstStar += c;
      ++scan.pos;
    }
    if (isLetter(c)) return rejected(TOPIC_DASH_AS_STAR);
    if (length == scan.pos || c == "-") break;
    // Any other character does not advance: the turns run out.
  }
  ++scan.pos;
  scan.readSteps(part.firstSteps);
  if (part.firstSteps.empty()) return rejected(TOPIC_BAD_START);
  const std::string v = scan.current();
  ++scan.pos;
  if (v != "V") return rejected(TOPIC_V_EXPECTED);

  // One-sided: nothing after the V, or a blank (the uncertainty mark is not examined).
  if (scan.current().empty() || scan.current() == " ") {
    resolveComparisonStars(parts, partIndex, context, checkFailed);
    if (part.firstSteps != "0" || checkFailed) return rejected(TOPIC_INCOMPLETE);
    return acceptIfComputable(part);
  }
  if (length - scan.pos < 0) return rejected(TOPIC_INCOMPLETE);
  scan.readSteps(part.secondSteps);
  if (scan.current() != "-") return rejected(TOPIC_DASH_EXPECTED);
  ++scan.pos;

  // The second magnitude, up to the end of the text or a blank.
  for (;;) {
    if (++turns == SECOND_MAGNITUDE_TURNS) return rejected(TOPIC_INCOMPLETE);
    const std::string c = scan.current();
    if (isStepCharacter(c)) {
      part.secondStar += c;
      ++scan.pos;
    }
    if (length == scan.pos - 1 || c == " ") break;
  }
  if (part.secondStar.empty()) return rejected(TOPIC_INCOMPLETE);
  if (textToNumber(part.firstStar) > textToNumber(part.secondStar)) return rejected(TOPIC_ORDER);
  if ((!part.secondStar.empty() && part.secondSteps.empty()) ||
      (!part.firstStar.empty() && part.firstSteps.empty()))
    return rejected(TOPIC_STAR_WITHOUT_STEPS);
  const Resolution resolved = resolveComparisonStars(parts, partIndex, context, checkFailed);
  return finalChecks(part, resolved, checkFailed);
}

}  // namespace

Resolution resolveComparisonStars(EstimateParts& parts, int partIndex, NotationContext& context,
                                  bool& checkFailed) {
  EstimatePart& part = parts[partIndex];
  Resolution resolved;
  if (parts.notationKind == NotationKind::NUMERIC) {
    if (!part.firstStar.empty()) {
      part.firstMagnitude = textToNumber(part.firstStar);
      resolved.first = true;
    }
    if (!part.secondStar.empty()) {
      part.secondMagnitude = textToNumber(part.secondStar);
      resolved.second = true;
    }
    return resolved;
  }

  // Not in the catalogue: unresolved, but read against the table as last filled.
  if (!decodeCurrentStar(context)) checkFailed = true;
  if (!part.firstStar.empty()) {
    if (const std::optional<float> m = entryMagnitude(context.comparisons, part.firstStar)) {
      part.firstMagnitude = *m;
      resolved.first = true;
    } else {
      checkFailed = true;
    }
  }
  if (namesSecondStar(part)) {
    if (const std::optional<float> m = entryMagnitude(context.comparisons, part.secondStar)) {
      part.secondMagnitude = *m;
      resolved.second = true;
    } else {
      checkFailed = true;
    }
  }

  // The mark of the first star only; with a two-letter identifier only while all resolved.
  const bool twoLetters = part.firstStar.size() == 2 || part.secondStar.size() == 2;
  if (!part.firstStar.empty() && !(twoLetters && checkFailed)) {
    const std::optional<int> slot = slotOfIdentifier(part.firstStar);
    if (slot && context.comparisons[*slot].mark == MARK_NUMERIC) parts.markedStarUsed = true;
  }
  return resolved;
}

CheckResult validateEstimate(std::string_view text, int partIndex, EstimateParts& parts,
                             NotationContext& context) {
  EstimatePart& part = parts[partIndex];
  emptyPartTexts(part);
  part.form = EstimateForm::STANDARD;
  parts.notationKind = NotationKind::NONE;

  if (text.empty()) {
    if (partIndex == 1) return {Verdict::EXTENDED_PENDING, 0};
    return accepted();
  }

  const std::string first = characterAt(text, 1);
  if (isLetter(first))
    parts.notationKind = NotationKind::LETTER;
  else if (isDigit(first))
    parts.notationKind = NotationKind::NUMERIC;
  else
    return rejected(TOPIC_BAD_START);

  if (parts.notationKind == NotationKind::LETTER && context.unlistedStarAccepted)
    return rejected(TOPIC_UNLISTED_STAR);
  const bool uncertain = endsWith(text, " :");
  if (endsWith(text, ":") && !uncertain) return rejected(TOPIC_COLON_WITHOUT_BLANK);
  // The uncertainty mark stays in the text but is not scanned.
  const int effectiveLength = lengthOf(text) - (uncertain ? 2 : 0);

  const CheckResult result =
      parts.notationKind == NotationKind::LETTER
          ? validateLetterNotation(text, effectiveLength, partIndex, parts, context)
          : validateNumericNotation(text, partIndex, parts, context);
  if (result.verdict == Verdict::REJECTED) {
    emptyPartTexts(part);
    part.form = EstimateForm::STANDARD;
  }
  return result;
}

}  // namespace zorlog
