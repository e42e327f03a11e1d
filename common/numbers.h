// How numbers become text and text becomes numbers, in one way for every screen, list
// and file of the program. All values are single precision except the Julian Date,
// which is double precision; whole numbers beyond single precision (the checkpoint
// number of the error log) have overloads of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/masks.h"
#include "platform/clock.h"

namespace zorlog {

// Significant digits a number is shown with in the general form.
constexpr int SINGLE_DIGITS = 7;
constexpr int DOUBLE_DIGITS = 15;
// Every rounding starts from this many leading digits of the exact decimal expansion
// of the stored binary value.
constexpr int STORED_DIGITS = 18;

// A finite number as sign, significant digits and the place of the decimal point:
// the value is 0.<digits> x 10^pointPosition. The digits have no leading or trailing
// zeros; zero has no digits at all (and is never negative).
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int pointPosition = 0;
  bool operator==(const DecimalDigits&) const = default;
};

// The first STORED_DIGITS significant digits of the exact value, the rest cut off.
// A float passed here is widened to double without change of value.
DecimalDigits storedDigits(double x);
DecimalDigits storedDigits(std::int64_t n);

// Rounded to `count` significant digits, a first dropped digit of 5 or more rounding
// up in magnitude.
DecimalDigits roundToSignificant(const DecimalDigits& d, int count);

// The magnitude of the value times 10^decimals, rounded to a whole number (a first
// dropped digit of 5 or more rounding up), as its decimal digits; "0" for zero.
std::string scaledDigits(const DecimalDigits& d, int decimals);

// The general form: "-" or a blank, then the digits (seven significant ones for a
// float, fifteen otherwise), no zero before the point of a value below 1, no trailing
// zeros of the fraction, and no point without a fraction: " 0", " 12.5", "-.25",
// " .3333333". A value whose plain form would need more digit places than it has
// significant digits is written in exponent form, one digit before the point and an
// exponent of at least two digits: for a float 12345678 gives " 1.234568E+07" and
// .00000015 gives " 1.5E-07", while .0000001 stays " .0000001". Infinities and NaN,
// which no value of the program reaches, give " INF", "-INF" and " NAN".
std::string numberToText(float x);
std::string numberToText(double x);
std::string numberToText(std::int32_t n);
std::string numberToText(std::int64_t n);

// What the program prints to the screen or writes to a file for a number: the general
// form followed by one blank (" 53 ").
std::string numberWithSpace(float x);
std::string numberWithSpace(double x);
std::string numberWithSpace(std::int32_t n);
std::string numberWithSpace(std::int64_t n);

// The number at the start of a text: leading blanks, tabs and line feeds are skipped,
// then an optional sign, digits, an optional point with digits and an optional
// exponent ("E" or "e", optional sign, digits) are read up to the first character that
// cannot continue the number. A text without digits gives 0. A value beyond the single
// precision range gives the largest float of its sign, one too small for it gives 0.
float textToNumber(std::string_view s);

// Whether `text` is a plain decimal as the observers type one: digits with one point at
// most ("9", "8.5", ".875"), nothing else, not even a blank. textToNumber reads such a
// text whole, and only such a text.
bool isPlainDecimal(std::string_view text);

// The nearest 16-bit whole number, a value exactly half-way going to the even
// neighbour (2.5 -> 2, 3.5 -> 4). Values beyond -32768..32767 give the nearest end of
// that range; NaN gives 0.
std::int16_t toInteger(float x);

// The largest whole number not above x, in the precision of x (-2.5 -> -3).
float floorOf(float x);
double floorOf(double x);

// "MM-DD-YYYY".
std::string dateText(const DateTime& t);
// "HH:MM:SS", rounded to the nearest second: hundredths of 50 or more add a second,
// carrying into minutes and hours, and 24:00:00 wraps to 00:00:00. The date is not
// touched: at 23:59:59.50 this gives 00:00:00 while dateText still gives the old day.
std::string timeText(const DateTime& t);

}  // namespace zorlog
