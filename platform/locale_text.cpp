/*
 * Converts text between code page 437 and the one character set each LocaleText holds. Plain ASCII
 * comes back unchanged from each conversion, before iconv or the glyph table is touched. Other
 * text passes through UTF-8 as the middle step: the glyph table links it to code page 437, and
 * iconv links it to a locale that is not UTF-8. Towards the locale or UTF-8 a character that fails
 * becomes "?", while toCp437 refuses the whole text and names the culprit in words that
 * characterFault can put into its message.
 */
#include "platform/locale_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <utility>

#include "platform/cp437.h"

namespace zorlog {

namespace {

// Dashes and underscores are dropped and letter case is folded first, so "UTF-8", "utf8" and
// "UTF_8" all compare as "utf8".
bool isUtf8(const std::string& codeset) {
  std::string name;
  for (const char c : codeset)
    if (c != '-' && c != '_') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "utf8";
}

bool isPlainAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 128) return false;
  return true;
}

// `text` from the character set `from` into `to`; none when a character does not convert.
std::optional<std::string> converted(std::string_view text, const std::string& to, const std::string& from) {
  const iconv_t conversion = iconv_open(to.c_str(), from.c_str());
  if (conversion == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(text);
  // Four bytes for each input byte and 16 to spare: a text of 3 bytes gets 28. Were that too
  // little, iconv would fail and the text would count as one that does not convert.
  std::string out(in.size() * 4 + 16, '\0');
  char* inAt = in.data();
  size_t inLeft = in.size();
  char* outAt = out.data();
  size_t outLeft = out.size();
  const size_t done = iconv(conversion, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(conversion);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

std::string byteInWords(char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(byte));
  return std::string("the byte ") + text;
}

}  // namespace

LocaleText::LocaleText(std::string codeset) : codeset_(std::move(codeset)), utf8_(isUtf8(codeset_)) {}

LocaleText LocaleText::ofEnvironment() {
  // The character classes alone: numbers are read and written as the files hold them.
  std::setlocale(LC_CTYPE, "");
  // This answers for the locale set by the call above, so setlocale has to come first.
  const char* codeset = nl_langinfo(CODESET);
  return LocaleText(codeset && *codeset ? codeset : "ANSI_X3.4-1968");
}

std::string LocaleText::fromCp437(std::string_view text) const {
  if (isPlainAscii(text)) return std::string(text);
  const std::string utf8 = cp437TextUtf8(text);
  if (utf8_) return utf8;
  std::string out;
  // Converted one character at a time, so that one the locale lacks costs a single "?" and not the
  // whole text.
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 128) {
      out += c;
      continue;
    }
    const std::optional<std::string> one = converted(cp437Utf8(code), codeset_, "UTF-8");
    out += one ? *one : "?";
  }
  return out;
}

std::optional<std::string> LocaleText::toCp437(std::string_view text, std::string* missing) const {
  if (isPlainAscii(text)) return std::string(text);
  std::string utf8(text);
  if (!utf8_) {
    const std::optional<std::string> read = converted(text, "UTF-8", codeset_);
    if (!read) {
      // The first character that does not convert alone.
      for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 128 && !converted(std::string(1, c), "UTF-8", codeset_)) {
          if (missing) *missing = byteInWords(c);
          return std::nullopt;
        }
      }
      // Reached when each byte converts alone and only the whole fails, so no single byte can be
      // named.
      if (missing) *missing = "a character of " + codeset_;
      return std::nullopt;
    }
    utf8 = *read;
  }
  std::string character;
  std::optional<std::string> cp437 = cp437TextFromUtf8(utf8, &character);
  if (!cp437 && missing) {
    const bool oneByte = character.size() == 1;
    *missing = oneByte ? byteInWords(character[0]) : "\"" + (utf8_ ? character : converted(character, codeset_, "UTF-8").value_or("?")) + "\"";
  }
  return cp437;
}

std::string LocaleText::toUtf8(std::string_view text) const {
  if (utf8_ || isPlainAscii(text)) return std::string(text);
  // The whole text goes first, because in a multibyte set the bytes of one character do not
  // convert singly; the pass byte by byte is only for a text that fails as a whole.
  if (const std::optional<std::string> whole = converted(text, "UTF-8", codeset_)) return *whole;
  std::string out;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 128) {
      out += c;
      continue;
    }
    const std::optional<std::string> one = converted(std::string(1, c), "UTF-8", codeset_);
    out += one ? *one : "?";
  }
  return out;
}

std::string characterFault(const std::string& option, std::string_view value, const std::string& missing) {
  return option + ": \"" + std::string(value) + "\" holds " + missing +
         ", which the group's files (code page 437) cannot hold";
}

}  // namespace zorlog
