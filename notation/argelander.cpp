#include "notation/argelander.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "common/numbers.h"
#include "notation/notation_text.h"

namespace zorlog {

namespace {

// A V-first identifier has at most two characters, or four with the mark " :" still on.
constexpr std::size_t IDENTIFIER_LIMIT = 2;
constexpr std::size_t MARKED_IDENTIFIER_LIMIT = 4;

// Star first: "A3V", "ABC3V", "85-3V" (with the mark: "A3V :"). The steps must be a number
// (digits, at most one point) in both kinds.
CheckResult readStarFirst(std::string_view text, bool uncertain, EstimatePart& part,
                          NotationKind& kind) {
  const int length = lengthOf(text);
  int pos = 1;
  const std::string first = characterAt(text, 1);
  if (isLetter(first)) {
    kind = NotationKind::LETTER;
    while (isLetter(characterAt(text, pos))) part.firstStar += characterAt(text, pos++);
    if (!isDigit(characterAt(text, pos))) return rejected(KEEP_HELP_TOPIC);
    while (isStepCharacter(characterAt(text, pos))) part.firstSteps += characterAt(text, pos++);
    if (characterAt(text, pos) != "V") return rejected(KEEP_HELP_TOPIC);
    // "A3.5.1V" and "A3..V" name no steps.
    if (!isNumberText(part.firstSteps)) return rejected(KEEP_HELP_TOPIC);
    return accepted();
  }
  if (isDigit(first)) {
    kind = NotationKind::NUMERIC;
    while (isStepCharacter(characterAt(text, pos))) part.firstStar += characterAt(text, pos++);
    if (characterAt(text, pos) != "-") return rejected(KEEP_HELP_TOPIC);
    // Up to the last character of the text, so with the mark the steps end in "V ".
    for (++pos; pos < length; ++pos) part.firstSteps += characterAt(text, pos);
    // The steps must be a number: "85-XV" or "85-3E2V" name no steps the brightness could
    // be computed from. Only the mark " :" lets its "V " go from the end: in "85-3V V" the
    // steps are "3V ".
    std::string_view steps = part.firstSteps;
    if (uncertain && endsWith(steps, "V ")) steps.remove_suffix(2);
    if (!isNumberText(steps)) return rejected(KEEP_HELP_TOPIC);
    return accepted();
  }
  return rejected(KEEP_HELP_TOPIC);
}

// V first: "V3A", "V2AB", "V3-85" (with the mark: "V3A :").
CheckResult readVFirst(std::string_view text, bool uncertain, EstimatePart& part,
                       NotationKind& kind) {
  const int length = lengthOf(text);
  int pos = 2;
  part.firstSteps = std::string(1, '-');  // the variable is brighter: negative steps
  if (!isDigit(characterAt(text, 2))) return rejected(KEEP_HELP_TOPIC);
  for (;;) {
    part.firstSteps += characterAt(text, pos++);
    const std::string c = characterAt(text, pos);
    if (c == "-" || isLetter(c) || length <= pos) break;
  }
  if (length < pos) return rejected(KEEP_HELP_TOPIC);
  // Steps are digits and a point: "V3:5-85" names no steps.
  if (!isNumberText(std::string_view(part.firstSteps).substr(1))) return rejected(KEEP_HELP_TOPIC);
  const bool magnitudeFollows = characterAt(text, pos) == "-";
  if (magnitudeFollows) ++pos;
  part.firstStar = textFrom(text, pos);
  if (part.firstStar.empty()) return rejected(KEEP_HELP_TOPIC);
  if (magnitudeFollows && textToNumber(part.firstStar) == 0) return rejected(KEEP_HELP_TOPIC);
  kind = isLetter(characterAt(part.firstStar, 1)) ? NotationKind::LETTER : NotationKind::NUMERIC;
  // A magnitude stands behind a "-": in "V33" the last digit is no star.
  if (kind == NotationKind::NUMERIC && !magnitudeFollows) return rejected(KEEP_HELP_TOPIC);
  const std::size_t limit = uncertain ? MARKED_IDENTIFIER_LIMIT : IDENTIFIER_LIMIT;
  if (kind == NotationKind::LETTER && part.firstStar.size() > limit)
    return rejected(KEEP_HELP_TOPIC);
  return accepted();
}

}  // namespace

CheckResult parseArgelanderEntry(std::string_view text, int k, EstimateParts& parts,
                                 NotationContext& context) {
  EstimatePart& part = parts[k];
  part.firstStar.clear();
  part.firstSteps.clear();

  const int length = lengthOf(text);
  const bool uncertain = endsWith(text, " :");
  CheckResult result = accepted();
  if (endsWith(text, ":") && !uncertain) result = rejected(KEEP_HELP_TOPIC);
  const int last = length - (uncertain ? 2 : 0);
  const bool beginsWithV = characterAt(text, 1) == "V";
  if (result == accepted() && characterAt(text, last) != "V" && !beginsWithV)
    result = rejected(KEEP_HELP_TOPIC);

  NotationKind kind = NotationKind::NONE;
  if (result == accepted()) {
    result = characterAt(text, last) == "V" ? readStarFirst(text, uncertain, part, kind)
                                            : readVFirst(text, uncertain, part, kind);
  }
  if (result == accepted()) {
    if (uncertain && endsWith(part.firstStar, " :"))
      part.firstStar.resize(part.firstStar.size() - 2);
    result = resolveArgelanderStar(k, kind, parts, context);
  }
  if (result.verdict == Verdict::REJECTED) {
    part.firstStar.clear();
    part.firstSteps.clear();
  }
  return result;
}

CheckResult resolveArgelanderStar(int k, NotationKind kind, EstimateParts& parts,
                                  NotationContext& context) {
  EstimatePart& part = parts[k];
  if (kind == NotationKind::NUMERIC) {
    // A magnitude must be written as a number, and 0 is none.
    if (!isNumberText(part.firstStar)) return rejected(KEEP_HELP_TOPIC);
    const float magnitude = textToNumber(part.firstStar);
    if (magnitude == 0) return rejected(KEEP_HELP_TOPIC);
    part.firstMagnitude = magnitude;
    return accepted();
  }
  if (kind != NotationKind::LETTER || part.firstStar.empty()) return rejected(KEEP_HELP_TOPIC);

  if (!decodeCurrentStar(context)) return rejected(KEEP_HELP_TOPIC);
  std::optional<int> slot;
  if (part.firstStar.size() == 2)
    slot = slotOfIdentifier(part.firstStar);
  else
    slot = slotOfIdentifier(part.firstStar.substr(0, 1));
  if (!slot) return rejected(KEEP_HELP_TOPIC);

  const ComparisonEntry& entry = context.comparisons[*slot];
  const float magnitude = textToNumber(entry.magnitudeText);
  if (magnitude == 0) return rejected(KEEP_HELP_TOPIC);
  part.firstMagnitude = magnitude;
  if (entry.mark == MARK_NUMERIC) parts.markedStarUsed = true;
  return accepted();
}

float computeArgelanderBrightness(int n, EstimateParts& parts, int& currentPart) {
  n = std::clamp(n, 1, ESTIMATE_PARTS);
  const auto magnitude = [&](int i) { return parts[i].firstMagnitude; };
  const auto steps = [&](int i) { return textToNumber(parts[i].firstSteps); };

  float pairSum = 0;
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const float dm = magnitude(j) - magnitude(i);
      const float ds = steps(i) - steps(j);
      if (ds == 0)
        pairSum += dm / 2;
      else if (dm != 0)
        pairSum += dm / ds;
    }
  }
  const int pairs = n * (n - 1) / 2;
  // Magnitudes per step; a single comparison has no pair and gives its own brightness.
  const float stepValue = pairs > 0 ? pairSum / static_cast<float>(pairs) : 0;

  float brightnessSum = 0;
  for (int i = 1; i <= n; ++i) brightnessSum += magnitude(i) + steps(i) * stepValue;
  currentPart = n;
  parts[1].firstMagnitude = brightnessSum / static_cast<float>(n);
  return parts[1].firstMagnitude;
}

}  // namespace zorlog
