// Text between the group's files, which hold code page 437, and the user's command line,
// terminal and messages, which hold the character set of the locale (LC_ALL, LC_CTYPE,
// LANG; UTF-8 on most machines). The characters are mapped by the glyph table of the
// console (platform/cp437.h); another character set than UTF-8 goes through the C
// library's iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorlog {

class LocaleText {
 public:
  // The locale's character set as the C library names it ("UTF-8", "ISO-8859-2",
  // "ANSI_X3.4-1968" for the C locale); by default UTF-8.
  LocaleText() : LocaleText("UTF-8") {}
  explicit LocaleText(std::string codeset);
  // The character set of the process's locale, as the environment sets it.
  static LocaleText ofEnvironment();

  const std::string& codeset() const { return codeset_; }

  // A text of the files as the locale writes it: a character its character set lacks is
  // written "?".
  std::string fromCp437(std::string_view text) const;
  // A text typed in the locale's character set in code page 437; none when a character has
  // no code there or the text does not read in the locale's character set: `missing` then
  // says which, in words ("\"ř\"", "the byte 0xFF").
  std::optional<std::string> toCp437(std::string_view text, std::string* missing) const;
  // A text typed in the locale's character set (a file name) in UTF-8: a character that does
  // not read in it is written "?".
  std::string toUtf8(std::string_view text) const;

 private:
  std::string codeset_;
  bool utf8_ = true;
};

// The fault of an option whose value `toCp437` refused: "--star: "ř Ori" holds "ř", which
// the group's files (code page 437) cannot hold".
std::string characterFault(const std::string& option, std::string_view value, const std::string& missing);

}  // namespace zorlog
