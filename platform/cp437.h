// Code page 437, the character set of the text screen, and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorlog {

// The Unicode code point shown for a character code. Code 0 is a blank; codes 1..31 and 127
// are the screen glyphs of the code page (smileys, card suits, arrows, the house), not
// control characters.
char32_t cp437ToUnicode(std::uint8_t code);

// The UTF-8 text of the glyph of a character code.
std::string cp437Utf8(std::uint8_t code);

// The character code of a typed Unicode character: below 128 the code itself (control
// keys included), above it the code-page letter or sign with that glyph, if there is one.
std::optional<std::uint8_t> cp437FromUnicode(char32_t ch);

// The UTF-8 encoding of a code point.
std::string utf8Encode(char32_t ch);

// A text of character codes in UTF-8: codes below 128 as they are, the others as their
// glyphs (what a terminal or a picture shows of a record, a table of the files' texts).
std::string cp437TextUtf8(std::string_view text);

// A UTF-8 text in character codes: plain ASCII as it is, every other character as the code
// with its glyph. None when it is not UTF-8 or holds a character that the code page lacks:
// `missing`, when given, then holds that character (its UTF-8 bytes) or the byte that
// cannot begin one.
std::optional<std::string> cp437TextFromUtf8(std::string_view text, std::string* missing = nullptr);

}  // namespace zorlog
