/*
 * Converts between code page 437 bytes and Unicode, the latter as code points or UTF-8. One table
 * of 128 glyphs serves both directions for the codes from 128 up: indexed by code on the way out,
 * searched by glyph on the way back. Below 128 the directions differ: cp437ToUnicode gives the
 * control codes their glyphs, while the text functions and cp437FromUnicode keep those values as
 * they are. Text coming in is decoded strictly and refused as a whole at the first character that
 * has no code.
 */
#include "platform/cp437.h"

#include <array>
#include <utility>

namespace zorlog {

namespace {

// The glyphs of codes 0..31 (0 is a blank), then 127 and 128..255.
constexpr std::array<char16_t, 32> LOW_GLYPHS = {
    u' ',    u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};

constexpr char16_t HOUSE = u'\u2302';  // code 127

// The position is the code less 128, so the order must not change: an entry out of place would
// break output and input alike.
constexpr std::array<char16_t, 128> HIGH_GLYPHS = {
    // 128..143
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    // 144..159
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    // 160..175
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    // 176..191: shades and line drawing
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    // 192..207
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    // 208..223: line drawing and blocks
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    // 224..239: Greek letters and mathematics
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    // 240..255
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0',
};

}  // namespace

char32_t cp437ToUnicode(std::uint8_t code) {
  if (code < 32) return LOW_GLYPHS[code];
  if (code == 127) return HOUSE;
  if (code < 128) return code;
  return HIGH_GLYPHS[code - 128];
}

// The leading byte tells the length and each further byte carries six bits. U+2500, the glyph of
// code 196, becomes E2 94 80.
std::string utf8Encode(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

std::string cp437Utf8(std::uint8_t code) { return utf8Encode(cp437ToUnicode(code)); }

std::string cp437TextUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a byte such as 0xC4 would be negative and pass the test for less than
    // 128.
    const auto code = static_cast<std::uint8_t>(c);
    // Codes below 128 are copied, so a line feed stays a line feed; cp437Utf8 would turn code 10
    // into the glyph U+25D9.
    if (code < 128)
      out += c;
    else
      out += cp437Utf8(code);
  }
  return out;
}

namespace {

// The code point that begins at `text[at]` and its length in bytes; none for bytes that
// are no UTF-8 (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, beyond U+10FFFF).
std::optional<std::pair<char32_t, size_t>> utf8Decode(std::string_view text, size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  size_t length = 0;
  char32_t ch = 0;
  if (lead < 0x80) return std::pair<char32_t, size_t>{lead, 1};
  // The mask tests the length bits of the leading byte, and the bits left over start the code
  // point. For E2 94 80 that is 2, then 0x94, then 0x2500.
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    ch = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // Has to come before the loop, which reads length - 1 further bytes.
  if (at + length > text.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3F);
  }
  // Indexed by length: the smallest code point that needs so many bytes. C0 80 decodes to 0, below
  // 0x80, and is refused as overlong. The upper bound is needed too, since four bytes can hold
  // values up to 0x1FFFFF.
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (ch < SMALLEST[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
  return std::pair<char32_t, size_t>{ch, length};
}

}  // namespace

// On refusal `missing`, unless null, receives what could not be converted; on success it is left
// untouched.
std::optional<std::string> cp437TextFromUtf8(std::string_view text, std::string* missing) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto decoded = utf8Decode(text, at);
    if (!decoded) {
      // Without a valid sequence there is no length to go by, so just the one byte is reported.
      if (missing) *missing = std::string(1, text[at]);
      return std::nullopt;
    }
    const auto [ch, length] = *decoded;
    const std::optional<std::uint8_t> code = cp437FromUnicode(ch);
    if (!code) {
      if (missing) *missing = std::string(text.substr(at, length));
      return std::nullopt;
    }
    out += static_cast<char>(*code);
    at += length;
  }
  return out;
}

// Searches the upper table only. The glyphs shown for codes 1 to 31 and 127, such as U+263A or
// U+2302, therefore have no code here.
std::optional<std::uint8_t> cp437FromUnicode(char32_t ch) {
  if (ch < 128) return static_cast<std::uint8_t>(ch);
  for (int code = 128; code < 256; ++code) {
    if (HIGH_GLYPHS[code - 128] == ch) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

}  // namespace zorlog
