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

// A text of the group's files (code page 437) in UTF-8: plain ASCII (below 128) as it is,
// every other byte as its glyph.
std::string cp437TextToUtf8(std::string_view text);

// A UTF-8 text in code page 437: plain ASCII as it is, every other character as the code
// with its glyph. None when a character has no code, or the text is no UTF-8: `missing`
// then holds that character (its UTF-8 bytes) or the byte that cannot begin one.
std::optional<std::string> utf8TextToCp437(std::string_view text, std::string* missing);

}  // namespace zorlog
