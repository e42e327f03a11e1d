// Fixed-width formatting of numbers and texts by a picture mask, as in
// formatWithMask("##.##", {brightness}) or formatWithMask("### \\  \\", {count, "odh."}).
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zorlog {

// One value for a field of a mask: a single- or double-precision number or a text.
using MaskValue = std::variant<float, double, std::string>;

// The mask is copied character by character, except for its fields, which are filled
// with the values in order:
// - A numeric field is a run of "#" with at most one "." in it, the point followed by
//   at least one "#" (".###" is a field; in "##." the point is copied as it is). The
//   value is rounded to as many decimals as there are "#" after the point, starting
//   from its first 18 significant digits (so a float 5.555, stored slightly below,
//   gives 5.55 in "#.##"), a first dropped digit of 5 or more rounding up in
//   magnitude. The whole part is right-aligned in the "#" before the point, blanks in
//   front; a zero whole part is shown as one "0" when the field has a "#" before the
//   point ("#.##" with .5 gives "0.50", ".###" gives ".500"). A negative value puts
//   "-" right before its first digit, in one of those "#" ("##.##" with -.5 gives
//   "-0.50"); the value is negative even when its rounded digits are all zero
//   ("##.##" with -.001 gives "-0.00"). When the whole part and sign do not fit they
//   are written in full after a "%", and the field grows by what it needs ("#.##"
//   with 12.3 gives "%12.30", with -.5 "%-0.50"; ".##" with -.5 gives "%-.50"). An
//   infinity or NaN gives "%INF", "%-INF" or "%NAN".
// - A string field is a backslash, any number of blanks and a backslash; its width
//   counts both backslashes ("\  \" is 4 wide). The text is cut to the width or padded
//   with blanks on the right. A backslash that does not start such a field is copied.
// - A text given for a numeric field is formatted as its textToNumber value; a number
//   given for a string field is formatted as its general form (numberToText).
// - When the values run out, the result ends just before the first field left without
//   a value; values beyond the last field are ignored.
std::string formatWithMask(std::string_view mask, std::span<const MaskValue> values);
std::string formatWithMask(std::string_view mask, std::initializer_list<MaskValue> values);

}  // namespace zorlog
