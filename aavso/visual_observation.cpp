/*
 * Turns one output line into the eight report fields, or into the reason it gives none.
 * observationFromLine turns away a line without a brightness, fills the fields from the line, has
 * the first estimate text parsed for its comparison stars, and checks every field's characters
 * last. The parse works on tables local to the call, so nothing decoded for one line carries over
 * to the next.
 */
#include "aavso/visual_observation.h"

#include <cmath>
#include <vector>

#include "notation/estimate_part.h"
#include "notation/estimate_validation.h"
#include "notation/notation_context.h"
#include "notation/observation_brightness.h"

namespace zorlog {

namespace {

struct Comparisons {
  std::string first = NOT_AVAILABLE;
  std::string second = NOT_AVAILABLE;
  bool starUnlisted = false;  // letters for a star the catalogue lacks
};

// The comparison stars that the first estimate text names, as the estimate rules read it.
Comparisons comparisonsOf(const std::string& text, const std::string& star,
                          const StarCatalogue& catalogue) {
  Comparisons result;
  EstimateParts parts;
  ComparisonTable table;
  int decodedStar = 0;
  NotationContext context{catalogue, table, decodedStar, star, !findStar(catalogue, star)};
  const CheckResult check = validateEstimate(text, 1, parts, context);
  // This rejection is kept apart from the others because it makes the caller drop the whole line;
  // after any other rejection the line stays and both labels are "na".
  if (check.verdict == Verdict::REJECTED && check.topic == TOPIC_UNLISTED_STAR) {
    result.starUnlisted = true;
    return result;
  }
  if (check.verdict != Verdict::ACCEPTED) return result;
  const EstimatePart& part = parts[1];
  std::vector<std::string> labels;
  if (!part.firstStar.empty()) labels.push_back(comparisonLabel(part.firstMagnitude));
  // A single blank read as the second star names none.
  if (!part.secondStar.empty() && part.secondStar != " ")
    labels.push_back(comparisonLabel(part.secondMagnitude));
  // Labels fill up in the order found, so a text that names only its second star still gives
  // COMP1.
  if (labels.size() > 0) result.first = labels[0];
  if (labels.size() > 1) result.second = labels[1];
  return result;
}

}  // namespace

bool isPlainAscii(const std::string& text) {
  for (unsigned char c : text)
    if (c < FIRST_PRINTABLE || c > LAST_PRINTABLE) return false;
  return true;
}

std::string comparisonLabel(float magnitude) {
  const float m = applyTenthsRule(magnitude);
  // NaN, infinity, zero and negatives must leave before lround, which has no defined result for
  // NaN or infinity. A half rounds away from zero: 3.45 becomes 34.5, then "35".
  if (!std::isfinite(m) || m <= 0) return NOT_AVAILABLE;
  return std::to_string(std::lround(m * 10));
}

LineConversion observationFromLine(const OutputLineFields& line, const StarCatalogue& catalogue,
                                   const std::string& chart) {
  if (line.brightnessKind == LineBrightness::NONE)
    return {std::nullopt,
            "no brightness: a CCD observation, or an extended format that was never finished"};

  const std::vector<std::string> texts = estimateTexts(line.estimates);
  const bool uncertain = isUncertain(line);

  VisualObservation o;
  o.name = line.star;
  o.date = line.julianDate;
  o.magnitude =
      (line.brightnessKind == LineBrightness::FAINTER_THAN ? "<" : "") + line.brightness;
  o.commentCode = uncertain ? ": K" : "K";
  o.comp1 = NOT_AVAILABLE;
  o.comp2 = NOT_AVAILABLE;
  o.chart = chart;
  o.notes = line.estimates.empty() ? NOT_AVAILABLE : line.estimates;

  // A fainter-than line skips the parse, so it keeps "na" twice and is reported even when the
  // catalogue lacks its star.
  if (line.brightnessKind == LineBrightness::ESTIMATED && !texts.empty()) {
    const Comparisons comparisons = comparisonsOf(texts[0], line.star, catalogue);
    if (comparisons.starUnlisted)
      return {std::nullopt, "the star \"" + line.star +
                                "\" is not in the catalogue, so the comparison stars of \"" +
                                texts[0] + "\" cannot be read"};
    o.comp1 = comparisons.first;
    o.comp2 = comparisons.second;
  }

  // The check covers the finished fields, chart included, and names the first bad one; FIELD_NAMES
  // must keep the order of fields() for that name to be right.
  const std::array<std::string, 8> fields = o.fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!isPlainAscii(fields[i]))
      return {std::nullopt, std::string("the ") + FIELD_NAMES[i] +
                                " holds a character that is not plain ASCII"};
  }
  return {o, ""};
}

}  // namespace zorlog
