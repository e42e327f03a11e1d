/*
 * Turns one output line into the fields of a report observation, or into the reason it gives none.
 * observationFromLine refuses a line with no usable brightness or name, then splits the estimate
 * text and hands it to one of two helpers, chosen by the kind of brightness. Both helpers read the
 * estimate with the catalogue and compute the brightness again; labels come out only when that
 * result, written as text, equals the line's. An estimate that cannot be read leaves "na", except
 * letters for an unlisted star, which cost the whole observation.
 */
#include "aavso/visual_observation.h"

#include <cmath>
#include <vector>

#include "aavso/star_name_spelling.h"
#include "notation/estimate_part.h"
#include "notation/estimate_recheck.h"
#include "notation/estimate_validation.h"
#include "notation/notation_context.h"
#include "notation/observation_brightness.h"
#include "observations/output_line.h"

namespace zorlog {

namespace {

// A standard estimate has at most three texts.
constexpr size_t STANDARD_TEXTS = 3;

// Both labels start as "na", so a helper that returns early still leaves usable field texts.
struct Comparisons {
  std::string first = NOT_AVAILABLE;
  std::string second = NOT_AVAILABLE;
  bool starUnlisted = false;  // letters for a star the catalogue lacks
  bool leftOut = false;       // named, but they no longer give the line's brightness
};

std::string withoutBlanksAround(std::string text) {
  // A text of blanks alone returns early, since substr would throw when started at npos.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // The mask marks with "%" a whole part that did not fit its columns.
  if (!text.empty() && text[0] == '%') text.erase(0, 1);
  return text;
}

// Whether `brightness`, computed again, is the one the line was written with.
bool givesTheLinesBrightness(float brightness, const std::string& lineBrightness) {
  // Texts are compared, not floats: the new value goes through brightnessText first, so no
  // tolerance has to be chosen.
  return withoutBlanksAround(brightnessText(brightness)) == lineBrightness;
}

std::array<std::string, ESTIMATE_PARTS + 1> partTexts(const std::vector<std::string>& texts) {
  std::array<std::string, ESTIMATE_PARTS + 1> parts{};
  // Parts are numbered from 1: texts[0] lands in parts[1] and parts[0] stays empty. Texts beyond
  // ESTIMATE_PARTS are dropped.
  for (size_t k = 0; k < texts.size() && k < ESTIMATE_PARTS; ++k) parts[k + 1] = texts[k];
  return parts;
}

// The comparison stars that the first estimate text names, as the estimate rules read it,
// when all the texts of the line still give its brightness.
Comparisons standardComparisons(const std::vector<std::string>& texts, const OutputLineFields& line,
                                const StarCatalogue& catalogue) {
  Comparisons result;
  EstimateParts parts;
  ComparisonTable table;
  int decodedStar = 0;
  NotationContext context{catalogue, table, decodedStar, line.star, !findStar(catalogue, line.star)};
  const CheckResult check = validateEstimate(texts[0], 1, parts, context);
  // Tested before the general verdict, because this rejection drops the observation while the
  // others only cost the labels.
  if (check.verdict == Verdict::REJECTED && check.topic == TOPIC_UNLISTED_STAR) {
    result.starUnlisted = true;
    return result;
  }
  // More than three texts cannot be a standard estimate, even if the first reads as one. The
  // labels stay "na" and leftOut stays false, so this is not reported as a changed catalogue.
  if (check.verdict != Verdict::ACCEPTED || texts.size() > STANDARD_TEXTS) return result;
  const EstimatePart& part = parts[1];
  std::vector<std::string> labels;
  // The list closes gaps: when the first star is empty, the second one becomes COMP1.
  if (!part.firstStar.empty()) labels.push_back(comparisonLabel(part.firstMagnitude));
  // A single blank read as the second star names none.
  if (!part.secondStar.empty() && part.secondStar != " ")
    labels.push_back(comparisonLabel(part.secondMagnitude));

  // The labels come from the first text alone, but the line's brightness comes from all of them,
  // so all are read again into fresh parts.
  EstimateParts again;
  const Recheck recheck =
      recheckEstimates(ObservationKind::STANDARD, partTexts(texts), 0, again, context);
  if (recheck.result.verdict != Verdict::ACCEPTED ||
      !givesTheLinesBrightness(
          computeObservationBrightness(ObservationKind::STANDARD, recheck.partCount, again, 0),
          line.brightness)) {
    result.leftOut = true;
    return result;
  }
  if (labels.size() > 0) result.first = labels[0];
  if (labels.size() > 1) result.second = labels[1];
  return result;
}

// The comparison star a fainter-than estimate names, when it still gives the line's limit.
Comparisons fainterThanComparison(const std::vector<std::string>& texts,
                                  const OutputLineFields& line, const StarCatalogue& catalogue) {
  Comparisons result;
  EstimateParts parts;
  ComparisonTable table;
  int decodedStar = 0;
  NotationContext context{catalogue, table, decodedStar, line.star, !findStar(catalogue, line.star)};
  const Recheck recheck = recheckEstimates(ObservationKind::NEGATIVE, partTexts(texts), 0, parts, context);
  // A rejected text leaves "na" without setting leftOut, which is kept for a brightness that no
  // longer agrees.
  if (recheck.result.verdict != Verdict::ACCEPTED) return result;
  const float limit = parts[1].firstMagnitude;
  if (!givesTheLinesBrightness(
          computeObservationBrightness(ObservationKind::NEGATIVE, 1, parts, 0), line.brightness)) {
    result.leftOut = true;
    return result;
  }
  result.first = comparisonLabel(limit);
  return result;
}

std::string plainAscii(std::string text) {
  // Replaces byte by byte, so the text keeps its length.
  for (char& c : text)
    if (!isPlainAscii(std::string_view(&c, 1))) c = NOT_ASCII_STAND_IN;
  return text;
}

// True for an empty text, which lets ".50" and "7." through; the caller refuses a lone point
// itself.
bool allDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string comparisonLabel(float magnitude) {
  // The tenths rule comes first: 85 becomes 8.5 and gives "85", while 20.6 becomes 2.06 and gives
  // "21".
  const float m = applyTenthsRule(magnitude);
  // NaN and infinity must stop here, as lround has no defined result for them.
  if (!std::isfinite(m) || m <= 0) return NOT_AVAILABLE;
  return std::to_string(std::lround(m * 10));
}

// Works on the digits and not on a float, so "8.85" is an exact half and gives "8.9" whatever its
// nearest binary value.
std::optional<std::string> magnitudeInTenths(std::string_view brightness) {
  std::string sign;
  if (!brightness.empty() && brightness[0] == '-') {
    sign = "-";
    brightness.remove_prefix(1);
  }
  const size_t point = brightness.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  const std::string_view whole = brightness.substr(0, point);
  const std::string_view fraction = brightness.substr(point + 1);
  // At most six whole digits are taken, which keeps the tenths well within a long.
  if (!allDigits(whole) || !allDigits(fraction) || whole.size() > 6 || (whole.empty() && fraction.empty()))
    return std::nullopt;
  long tenths = 0;
  for (char c : whole) tenths = tenths * 10 + (c - '0');
  tenths = tenths * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
  // Only the second decimal decides, so "8.849" gives "8.8". Counting in whole tenths carries by
  // itself: "9.99" is 99, then 100, written "10.0". The sign was set aside, so "-0.35" goes from 3
  // to 4 and gives "-0.4".
  if (fraction.size() > 1 && fraction[1] >= '5') ++tenths;
  // "-0.04" comes to 0 tenths and would otherwise read "-0.0".
  if (tenths == 0) sign.clear();
  return sign + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

LineConversion observationFromLine(const OutputLineFields& line, const StarCatalogue& catalogue,
                                   const std::string& chart) {
  if (line.brightnessKind == LineBrightness::NONE)
    return {std::nullopt,
            "no brightness: a CCD observation, or an extended format that was never finished",
            false};
  if (!isPlainAscii(line.star))
    return {std::nullopt, "the NAME holds a character that is not plain ASCII", false};
  const std::optional<std::string> tenths = magnitudeInTenths(line.brightness);
  if (!tenths)
    return {std::nullopt, "the brightness \"" + line.brightness + "\" does not read as a number",
            false};

  const std::vector<std::string> texts = estimateTexts(line.estimates);
  const bool fainterThan = line.brightnessKind == LineBrightness::FAINTER_THAN;

  VisualObservation o;
  o.name = aavsoStarName(line.star);
  o.date = line.julianDate;
  o.magnitude = (fainterThan ? "<" : "") + *tenths;
  o.commentCode = std::string(NON_AAVSO_CHART_CODE) + (isUncertain(line) ? UNCERTAIN_CODE : "");
  o.chart = chart;
  o.notes = line.estimates.empty() ? NOT_AVAILABLE : plainAscii(line.estimates);

  Comparisons comparisons;
  // The helpers read texts[0], so a line without estimate texts must skip them; it keeps "na" for
  // both stars.
  if (!texts.empty()) {
    comparisons = fainterThan ? fainterThanComparison(texts, line, catalogue)
                              : standardComparisons(texts, line, catalogue);
  }
  // The flag can only be set when there was a text, so texts[0] in the message exists.
  if (comparisons.starUnlisted)
    return {std::nullopt,
            "the star \"" + line.star + "\" is not in the catalogue, so the comparison stars of \"" +
                texts[0] + "\" cannot be read",
            false};
  o.comp1 = comparisons.first;
  o.comp2 = comparisons.second;
  return {o, "", comparisons.leftOut};
}

}  // namespace zorlog
