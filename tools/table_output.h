// The tables of the tools for other programs: tsv, csv (RFC 4180) or json, in UTF-8, one
// row per record under the lower-case names of the columns. The text form, for people, is
// each command's own.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale_text.h"

namespace zorlog {

enum class TableFormat { TEXT, TSV, CSV, JSON };

inline constexpr const char* TABLE_FORMAT_CHOICES = "text, tsv, csv or json";
// The format a --format value names; none for another word.
std::optional<TableFormat> tableFormatNamed(std::string_view name);

// A text (UTF-8) as a JSON string, in quotes, with its quotes, backslashes and control
// characters escaped.
std::string jsonString(const std::string& text);

// One value of a row.
struct TableCell {
  enum class Kind {
    FILE_TEXT,   // a text of the group's files (code page 437)
    TYPED_TEXT,  // a text as the user typed it (the locale's character set): a file name
    NUMBER,      // digits as they are to stand (a count, a Julian Date, a magnitude)
    NONE,        // nothing: empty in tsv and csv, null in json
  };
  Kind kind = Kind::NONE;
  std::string text;

  static TableCell file(std::string text) { return {Kind::FILE_TEXT, std::move(text)}; }
  static TableCell typed(std::string text) { return {Kind::TYPED_TEXT, std::move(text)}; }
  static TableCell number(std::string digits) { return {Kind::NUMBER, std::move(digits)}; }
  static TableCell number(long long n) { return {Kind::NUMBER, std::to_string(n)}; }
  static TableCell none() { return {}; }
};

// Writes the rows of one table as they come, never holding them: the header row first (tsv,
// csv), or the array's "[" (json); finish() ends it.
class TableWriter {
 public:
  // `format` is TSV, CSV or JSON; `columns` the names; `text` tells how typed texts are to
  // become UTF-8.
  TableWriter(std::ostream& out, TableFormat format, std::vector<std::string> columns, const LocaleText& text);
  void row(const std::vector<TableCell>& cells);
  void finish();

 private:
  std::string utf8Of(const TableCell& cell) const;

  std::ostream& out_;
  TableFormat format_;
  std::vector<std::string> columns_;
  const LocaleText& text_;
  bool firstRow_ = true;  // json: no record written yet
};

}  // namespace zorlog
