#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <map>

namespace zorlog {
namespace {

TEST(Cp437, GlyphsOfTheScreenCharacters) {
  const std::map<int, std::string> cases = {
      {0, " "},    {24, "↑"},  {25, "↓"},  {27, "←"},  {1, "☺"},   {127, "⌂"},
      {177, "▒"},  {186, "║"}, {187, "╗"}, {188, "╝"}, {196, "─"},  {200, "╚"},
      {201, "╔"},  {205, "═"}, {219, "█"}, {220, "▄"}, {254, "■"},  {173, "¡"},
      {255, "\u00A0"}, {'A', "A"}, {' ', " "}, {'~', "~"}, {128, "Ç"}, {158, "₧"},
      {224, "α"},  {249, "∙"}, {250, "·"}, {176, "░"}, {178, "▓"},
  };
  for (const auto& [code, glyph] : cases) {
    EXPECT_EQ(cp437Utf8(static_cast<std::uint8_t>(code)), glyph) << "code " << code;
  }
}

TEST(Cp437, EveryCodeHasItsOwnGlyphExceptTheTwoBlanks) {
  std::map<char32_t, int> seen;
  for (int code = 0; code < 256; ++code) {
    const char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(code));
    // Rejects 0 to 31 and 0x7F to 0x9F. The no-break space of code 255, 0xA0, lies just past the
    // second range and passes.
    EXPECT_FALSE(u < 32 || (u >= 0x7F && u < 0xA0)) << "control character for code " << code;
    // emplace keeps the first code stored for a glyph, so at code 32 the entry found is the one
    // code 0 left.
    const auto [it, fresh] = seen.emplace(u, code);
    // Code 0 shows as a blank, like the space itself.
    if (!fresh) {
      EXPECT_TRUE(it->second == 0 && code == 32) << code << " repeats " << it->second;
    }
  }
  // 256 codes less the one shared blank.
  EXPECT_EQ(seen.size(), 255u);
}

TEST(Cp437, TypedCharactersMapBackToTheirCodes) {
  // Starts at 128 because lower codes do not go by glyph: code 27 shows an arrow, yet a typed 27
  // stays 27.
  for (int code = 128; code < 256; ++code) {
    EXPECT_EQ(cp437FromUnicode(cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << code;
  }
  // Below 128 a typed character is its own code, control keys included.
  EXPECT_EQ(cp437FromUnicode(U'a'), 'a');
  EXPECT_EQ(cp437FromUnicode(27), 27);
  EXPECT_EQ(cp437FromUnicode(8), 8);
  // Letters outside the code page have no code (Czech letters with carons among them).
  EXPECT_EQ(cp437FromUnicode(U'č'), std::nullopt);
  EXPECT_EQ(cp437FromUnicode(U'€'), std::nullopt);
}

TEST(Cp437, Utf8EncodingOfEveryLength) {
  EXPECT_EQ(utf8Encode(U'A'), "A");
  EXPECT_EQ(utf8Encode(0xA0), "\xC2\xA0");
  EXPECT_EQ(utf8Encode(0x2592), "\xE2\x96\x92");
  EXPECT_EQ(utf8Encode(0x1F600), "\xF0\x9F\x98\x80");
  // The last code points of two and of three bytes, where a length limit off by one would show.
  EXPECT_EQ(utf8Encode(0x7FF), "\xDF\xBF");
  EXPECT_EQ(utf8Encode(0xFFFF), "\xEF\xBF\xBF");
}

TEST(Cp437, TextsBetweenUtf8AndCharacterCodes) {
  EXPECT_EQ(cp437TextFromUtf8("SS Cyg"), "SS Cyg");
  EXPECT_EQ(cp437TextFromUtf8("\xC3\xA9ta Aql"), "\x82ta Aql");  // é is code 130
  EXPECT_EQ(cp437TextUtf8("\x82ta Aql \xAD"), "\xC3\xA9ta Aql \xC2\xA1");
  const char* refused[] = {
      "\xC4\x8D Cyg",      // č: not in the code page
      "\xE2\x82\xAC",      // €
      "\xF0\x9F\x98\x80",  // an emoji
      "\xC3",              // cut short
      "\x82ta",            // a continuation byte first
      "\xC0\xAF",          // an overlong "/"
      "\xED\xA0\x80",      // a surrogate
  };
  for (const char* text : refused) EXPECT_EQ(cp437TextFromUtf8(text), std::nullopt) << text;
}

// The texts of the files and of a UTF-8 command line, each into the other: every code's
// glyph and back; what the code page lacks and what is no UTF-8 are refused, never guessed.
TEST(Cp437, TextsGoToUtf8AndBackByTheGlyphTable) {
  std::string every;
  for (int code = 32; code < 256; ++code) every += static_cast<char>(code);
  every.erase(every.find('\x7F'), 1);  // a control character in a text, kept as it is
  const std::string utf8 = cp437TextUtf8(every);
  EXPECT_EQ(cp437TextUtf8("\xE0 Ori"), "\xCE\xB1 Ori");  // α Ori
  std::string missing;
  EXPECT_EQ(cp437TextFromUtf8(utf8, &missing), every);
  EXPECT_EQ(cp437TextFromUtf8("B\xC3\xA4r", &missing), "B\x84r");  // Bär
  struct Refused {
    std::string text;
    std::string missing;
  };
  for (const Refused& r : {Refused{"\xC5\x99 Ori", "\xC5\x99"},  // ř: no code
                           Refused{"ab\xFF" "c", "\xFF"},             // no UTF-8 at all
                           Refused{"\xCE", "\xCE"}}) {              // cut short
    missing.clear();
    EXPECT_EQ(cp437TextFromUtf8(r.text, &missing), std::nullopt) << r.text;
    EXPECT_EQ(missing, r.missing) << r.text;
  }
}

}  // namespace
}  // namespace zorlog
