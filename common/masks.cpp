/*
 * Fills a picture mask in one left-to-right pass: literal characters are copied, and each field
 * takes the next value from the list. A numeric field is first measured into a NumericField, then
 * its number is turned into digits, rounded and split at the point; a string field needs only its
 * width. Nothing is kept between calls, and the position in the mask and in the values moves only
 * forward.
 */
#include "common/masks.h"

#include <cmath>
#include <optional>

#include "common/numbers.h"

namespace zorlog {

namespace {

struct NumericField {
  int wholePlaces = 0;  // "#" before the point
  bool hasPoint = false;
  int decimals = 0;  // "#" after the point
};

// A float comes here widened to double, which keeps its value and so its digits.
std::string formatNumber(const NumericField& field, double x) {
  const std::string point = field.hasPoint ? "." : "";
  if (std::isnan(x)) return "%NAN";
  if (std::isinf(x)) return x < 0 ? "%-INF" : "%INF";

  const DecimalDigits stored = storedDigits(x);
  const std::string scaled = scaledDigits(stored, field.decimals);
  const std::size_t decimals = static_cast<std::size_t>(field.decimals);
  std::string whole, fraction;
  // Rounding is done before the split, so a carry reaches the whole part by itself: 99.996 with
  // two decimals becomes "10000", split into "100" and "00". Too few digits are padded with zeros
  // in front, "5" giving "05".
  if (scaled.size() > decimals) {
    whole = scaled.substr(0, scaled.size() - decimals);
    fraction = scaled.substr(scaled.size() - decimals);
  } else {
    fraction = std::string(decimals - scaled.size(), '0') + scaled;
  }
  if (whole == "0") whole.clear();

  // A zero whole part keeps its "0" whenever the field has a "#" before the point, also
  // when the sign then leaves it no room: "#.##" with -.5 overflows to "%-0.50".
  if (whole.empty() && field.wholePlaces >= 1) whole.push_back('0');
  const std::string sign = stored.negative ? "-" : "";
  const std::string front = sign + whole;
  // The sign counts as one of the whole places. Past this check front.size() is at most
  // wholePlaces, so the unsigned subtraction below cannot wrap.
  if (static_cast<int>(front.size()) > field.wholePlaces) return '%' + front + point + fraction;
  return std::string(static_cast<std::size_t>(field.wholePlaces) - front.size(), ' ') + front +
         point + fraction;
}

std::string fillNumericField(const NumericField& field, const MaskValue& value) {
  if (const auto* f = std::get_if<float>(&value)) return formatNumber(field, *f);
  if (const auto* d = std::get_if<double>(&value)) return formatNumber(field, *d);
  return formatNumber(field, textToNumber(std::get<std::string>(value)));
}

std::string fillStringField(std::size_t width, const MaskValue& value) {
  std::string text;
  if (const auto* f = std::get_if<float>(&value)) {
    text = numberToText(*f);
  } else if (const auto* d = std::get_if<double>(&value)) {
    text = numberToText(*d);
  } else {
    text = std::get<std::string>(value);
  }
  // resize both cuts a long text and pads a short one.
  text.resize(width, ' ');
  return text;
}

// The width of the string field that starts at `start` ("\", blanks, "\"), if one does.
std::optional<std::size_t> stringFieldWidth(std::string_view mask, std::size_t start) {
  if (mask[start] != '\\') return std::nullopt;
  std::size_t end = start + 1;
  while (end < mask.size() && mask[end] == ' ') ++end;
  if (end < mask.size() && mask[end] == '\\') return end - start + 1;
  return std::nullopt;
}

// A point counts only with a "#" right after it, so a field found here has at least one "#" and
// the main loop always advances.
bool startsNumericField(std::string_view mask, std::size_t i) {
  return mask[i] == '#' || (mask[i] == '.' && i + 1 < mask.size() && mask[i + 1] == '#');
}

}  // namespace

std::string formatWithMask(std::string_view mask, std::span<const MaskValue> values) {
  std::string out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < mask.size()) {
    if (startsNumericField(mask, i)) {
      NumericField field;
      while (i < mask.size() && mask[i] == '#') {
        ++field.wholePlaces;
        ++i;
      }
      // Only one point is taken: in "#.#.#" the second ".#" becomes a field of its own, with no
      // whole places.
      if (i + 1 < mask.size() && mask[i] == '.' && mask[i + 1] == '#') {
        field.hasPoint = true;
        ++i;
        while (i < mask.size() && mask[i] == '#') {
          ++field.decimals;
          ++i;
        }
      }
      // Checked only once a field is found, so literals after the last filled field are still
      // copied.
      if (next == values.size()) break;
      out += fillNumericField(field, values[next++]);
    } else if (const auto width = stringFieldWidth(mask, i)) {
      if (next == values.size()) break;
      out += fillStringField(*width, values[next++]);
      i += *width;
    } else {
      out += mask[i++];
    }
  }
  return out;
}

std::string formatWithMask(std::string_view mask, std::initializer_list<MaskValue> values) {
  // The explicit span picks the other overload; passing `values` itself would call this function
  // again without end. The list's array outlives the call.
  return formatWithMask(mask, std::span<const MaskValue>(values.begin(), values.size()));
}

}  // namespace zorlog
