/*
 * Converts numbers to text and text to numbers, with DecimalDigits as the step between a number
 * and its text. storedDigits cuts the exact decimal expansion and roundToSignificant or
 * scaledDigits then rounds it, so decimal rounding happens only once. generalForm lays out the
 * rounded digits for the numberToText overloads, which pass it their digit limit. Reading takes
 * another path: textToNumber collects the parts of the number itself and leaves the conversion to
 * std::from_chars. The functions share no mutable state.
 */
#include "common/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace zorlog {

namespace {

// Enough places to hold the whole decimal expansion of any double (at most 767
// significant digits), so that the leading digits are cut, never rounded.
constexpr int EXACT_PLACES = 800;

// Resetting the whole value when no digit is left also clears the sign and the point position, so
// zero has a single representation under the defaulted ==.
void dropTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d = DecimalDigits{};
}

// Adds one to a string of decimal digits, which may grow by a leading "1".
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string nonFiniteText(double x) {
  if (std::isnan(x)) return " NAN";
  return x < 0 ? "-INF" : " INF";
}

// The general form of finite digits shown with at most `places` significant digits.
std::string generalForm(const DecimalDigits& stored, int places) {
  // Rounding comes before the choice of layout because a carry can move the point: 999999.96875 at
  // 7 places becomes the digit "1" with pointPosition 7 and is shown as " 1000000".
  const DecimalDigits d = roundToSignificant(stored, places);
  if (d.digits.empty()) return " 0";
  std::string out = d.negative ? "-" : " ";
  const int count = static_cast<int>(d.digits.size());
  const int point = d.pointPosition;
  if (point >= 1 && point <= places) {
    if (count <= point) {
      out += d.digits;
      out.append(static_cast<std::size_t>(point - count), '0');
    } else {
      out += d.digits.substr(0, static_cast<std::size_t>(point));
      out += '.';
      out += d.digits.substr(static_cast<std::size_t>(point));
    }
    return out;
  }
  // The places needed after the point are the leading zeros plus the digits. At 7 places, "1" with
  // point -6 needs 7 and stays ".0000001", while "15" with point -6 needs 8 and falls through to
  // the exponent form.
  if (point <= 0 && count - point <= places) {
    out += '.';
    out.append(static_cast<std::size_t>(-point), '0');
    out += d.digits;
    return out;
  }
  out += d.digits[0];
  if (count > 1) {
    out += '.';
    out += d.digits.substr(1);
  }
  const int exponent = point - 1;
  out += exponent < 0 ? "E-" : "E+";
  const std::string exponentDigits = std::to_string(std::abs(exponent));
  if (exponentDigits.size() < 2) out += '0';
  out += exponentDigits;
  return out;
}

std::string twoDigits(int n) {
  n = std::abs(n) % 100;
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DecimalDigits storedDigits(double x) {
  DecimalDigits d;
  if (!std::isfinite(x) || x == 0) return d;
  // The first digit, the point, 800 decimals and an exponent such as "e-308" take at most 807
  // characters, so the conversion fits.
  std::array<char, EXACT_PLACES + 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    std::fabs(x), std::chars_format::scientific,
                                    EXACT_PLACES);
  // "d.ddd...de+XX"
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = text.find('e');
  d.negative = x < 0;
  d.digits += text[0];
  d.digits += text.substr(2, STORED_DIGITS - 1);
  int exponent = 0;
  // std::from_chars accepts a leading "-" but not a "+", so only the plus is skipped.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  d.pointPosition = exponent + 1;
  dropTrailingZeros(d);
  return d;
}

DecimalDigits storedDigits(std::int64_t n) {
  DecimalDigits d;
  if (n == 0) return d;
  d.negative = n < 0;
  // The magnitude of the most negative value does not fit the signed type.
  const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(n)
                                             : static_cast<std::uint64_t>(n);
  const std::string all = std::to_string(magnitude);
  // The position is taken from the full length before the cut, so digits dropped after the 18th
  // still count towards the size of the number.
  d.pointPosition = static_cast<int>(all.size());
  d.digits = all.substr(0, STORED_DIGITS);
  dropTrailingZeros(d);
  return d;
}

DecimalDigits roundToSignificant(const DecimalDigits& d, int count) {
  if (static_cast<int>(d.digits.size()) <= count) return d;
  DecimalDigits r = d;
  const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
  r.digits.resize(static_cast<std::size_t>(count));
  if (up) {
    incrementDigits(r.digits);
    // A carry through nothing but nines adds a digit. The last one, a zero, is dropped and the
    // point moves instead: "9999999" at 6 becomes "1000000" at 7.
    if (static_cast<int>(r.digits.size()) > count) {
      r.digits.pop_back();
      ++r.pointPosition;
    }
  }
  dropTrailingZeros(r);
  return r;
}

std::string scaledDigits(const DecimalDigits& d, int decimals) {
  if (d.digits.empty()) return "0";
  const int len = static_cast<int>(d.digits.size());
  // How many leading digits survive the rounding. 99.996f with 2 decimals has pointPosition 2, so
  // the 4 digits "9999" are kept and the 6 after them carries to "10000".
  const int kept = d.pointPosition + decimals;
  if (kept < 0) return "0";
  // No digit is kept, and the first one alone decides: 0.005f with 2 decimals is stored as
  // .00499..., so its 4 gives "0".
  if (kept == 0) return d.digits[0] >= '5' ? "1" : "0";
  std::string r = d.digits.substr(0, static_cast<std::size_t>(std::min(kept, len)));
  if (kept > len) r.append(static_cast<std::size_t>(kept - len), '0');
  if (kept < len && d.digits[static_cast<std::size_t>(kept)] >= '5') incrementDigits(r);
  return r;
}

std::string numberToText(float x) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  return generalForm(storedDigits(static_cast<double>(x)), SINGLE_DIGITS);
}

std::string numberToText(double x) {
  if (!std::isfinite(x)) return nonFiniteText(x);
  return generalForm(storedDigits(x), DOUBLE_DIGITS);
}

std::string numberToText(std::int32_t n) {
  return generalForm(storedDigits(static_cast<std::int64_t>(n)), DOUBLE_DIGITS);
}

std::string numberToText(std::int64_t n) { return generalForm(storedDigits(n), DOUBLE_DIGITS); }

std::string numberWithSpace(float x) { return numberToText(x) + ' '; }
std::string numberWithSpace(double x) { return numberToText(x) + ' '; }
std::string numberWithSpace(std::int32_t n) { return numberToText(n) + ' '; }
std::string numberWithSpace(std::int64_t n) { return numberToText(n) + ' '; }

// Requiring a digit rejects the empty text and a lone ".", while "12." and ".875" pass.
bool isPlainDecimal(std::string_view text) {
  bool digit = false;
  int points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digit && points <= 1;
}

float textToNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  std::string whole, fraction;
  while (i < s.size() && isDigit(s[i])) whole += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) fraction += s[i++];
  }
  if (whole.empty() && fraction.empty()) return 0.0f;

  // The exponent counts only when digits follow the "E" (and its sign); "5E" is 5.
  // Its size is capped far beyond any float, so that the count cannot overflow.
  long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      exponentNegative = s[j] == '-';
      ++j;
    }
    while (j < s.size() && isDigit(s[j])) {
      exponent = std::min(exponent * 10 + (s[j] - '0'), 100000L);
      ++j;
    }
    if (exponentNegative) exponent = -exponent;
  }

  const std::size_t firstSignificant = whole.find_first_not_of('0');
  const std::size_t fractionSignificant = fraction.find_first_not_of('0');
  // A zero mantissa ends here whatever its exponent, so "0e999" gives 0. Past this point at least
  // one of the two positions is valid, which the magnitude below relies on.
  if (firstSignificant == std::string::npos && fractionSignificant == std::string::npos) {
    return 0.0f;
  }
  // Decimal place of the first significant digit, 1 for the units.
  const long magnitude = firstSignificant != std::string::npos
                             ? static_cast<long>(whole.size() - firstSignificant) + exponent
                             : exponent - static_cast<long>(fractionSignificant);

  // The text is rebuilt in a form std::from_chars accepts, which excludes a leading "+": "+.5"
  // becomes "0.5e0".
  std::string normal = negative ? "-" : "";
  normal += whole.empty() ? "0" : whole;
  normal += '.';
  normal += fraction;
  normal += 'e';
  normal += std::to_string(exponent);
  float value = 0.0f;
  const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  // Overflow and underflow come back as the same error, so the magnitude tells them apart: "1e39"
  // has 40 and gives the largest float, "1e-50" has -49 and gives 0.
  if (result.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) {
      const float largest = std::numeric_limits<float>::max();
      return negative ? -largest : largest;
    }
    return 0.0f;
  }
  return value;
}

std::int16_t toInteger(float x) {
  // These checks must stay ahead of the casts, since converting a float outside the target range
  // is undefined. NaN needs its own check because it fails both comparisons.
  if (std::isnan(x)) return 0;
  if (x <= -32768.0f) return std::numeric_limits<std::int16_t>::min();
  if (x >= 32767.0f) return std::numeric_limits<std::int16_t>::max();
  float r = std::floor(x);
  const float rest = x - r;  // exact for every float
  // An exact half moves up only from an odd floor: -2.5 has floor -3 and goes to -2, while 2.5 has
  // floor 2 and stays.
  if (rest > 0.5f || (rest == 0.5f && (static_cast<int>(r) & 1) != 0)) r += 1.0f;
  return static_cast<std::int16_t>(r);
}

float floorOf(float x) { return std::floor(x); }
double floorOf(double x) { return std::floor(x); }

std::string dateText(const DateTime& t) {
  std::string year = std::to_string(std::abs(t.year) % 10000);
  year.insert(0, 4 - year.size(), '0');
  return twoDigits(t.month) + '-' + twoDigits(t.day) + '-' + year;
}

std::string timeText(const DateTime& t) {
  constexpr int DAY_SECONDS = 24 * 60 * 60;
  int seconds = t.hour * 3600 + t.minute * 60 + t.second + (t.hundredths >= 50 ? 1 : 0);
  // Adding a day before the second remainder keeps a negative sum in range. 23:59:59.50 gives
  // 86400 seconds, which wraps to 0.
  seconds = ((seconds % DAY_SECONDS) + DAY_SECONDS) % DAY_SECONDS;
  return twoDigits(seconds / 3600) + ':' + twoDigits(seconds / 60 % 60) + ':' +
         twoDigits(seconds % 60);
}

}  // namespace zorlog
