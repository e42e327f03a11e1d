/*
 * Writes a table row by row as JSON or as separated text. The TableWriter constructor writes the
 * opening bracket or the row of column names, row adds one record, and finish must come last,
 * since it closes the JSON array. Cells are first converted to UTF-8 according to their kind and
 * then escaped for the format.
 */
#include "tools/table_output.h"

#include <cstdio>
#include <utility>

#include "platform/cp437.h"

namespace zorlog {

namespace {

// A field of csv: in double quotes, quotes doubled, when it holds a comma, a quote or a line end.
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string field = "\"";
  for (const char c : text) {
    // A quote inside is written twice: a"b becomes "a""b".
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

// A field of tsv cannot hold a tab or a line end: each is written as a blank.
std::string tsvField(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::optional<TableFormat> tableFormatNamed(std::string_view name) {
  if (name == "text") return TableFormat::TEXT;
  if (name == "tsv") return TableFormat::TSV;
  if (name == "csv") return TableFormat::CSV;
  if (name == "json") return TableFormat::JSON;
  return std::nullopt;
}

TableWriter::TableWriter(std::ostream& out, TableFormat format, std::vector<std::string> columns,
                         const LocaleText& text)
    : out_(out), format_(format), columns_(std::move(columns)), text_(text) {
  if (format_ == TableFormat::JSON) {
    out_ << '[';
    return;
  }
  std::vector<TableCell> names;
  for (const std::string& name : columns_) names.push_back(TableCell::typed(name));
  // The heading goes through row as well, so column names are separated and quoted like any other
  // cell.
  row(names);
}

std::string TableWriter::utf8Of(const TableCell& cell) const {
  switch (cell.kind) {
    case TableCell::Kind::FILE_TEXT: return cp437TextUtf8(cell.text);
    case TableCell::Kind::TYPED_TEXT: return text_.toUtf8(cell.text);
    case TableCell::Kind::NUMBER: return cell.text;
    case TableCell::Kind::NONE: return "";
  }
  return "";
}

void TableWriter::row(const std::vector<TableCell>& cells) {
  std::string line;
  if (format_ == TableFormat::JSON) {
    // The comma is written before each row but the first, so none is left hanging before the
    // closing bracket.
    line = firstRow_ ? "\n{" : ",\n{";
    // Each JSON value needs a column name: cells beyond the columns are dropped, and columns
    // without a cell are left out of the object.
    for (size_t i = 0; i < cells.size() && i < columns_.size(); ++i) {
      const TableCell& cell = cells[i];
      line += (i == 0 ? "" : ", ") + jsonString(columns_[i]) + ": ";
      // Numbers go out unquoted and unchecked, so their text must already be a valid JSON number.
      if (cell.kind == TableCell::Kind::NONE)
        line += "null";
      else if (cell.kind == TableCell::Kind::NUMBER)
        line += cell.text;
      else
        line += jsonString(utf8Of(cell));
    }
    line += '}';
  } else {
    // TEXT is written with tabs here, just like TSV.
    const char separator = format_ == TableFormat::CSV ? ',' : '\t';
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) line += separator;
      line += format_ == TableFormat::CSV ? csvField(utf8Of(cells[i])) : tsvField(utf8Of(cells[i]));
    }
    // RFC 4180 ends the records of csv with CR LF.
    line += format_ == TableFormat::CSV ? "\r\n" : "\n";
  }
  firstRow_ = false;
  out_ << line;
}

void TableWriter::finish() {
  // A table without rows gives "[]" on one line; the separated formats need no ending.
  if (format_ == TableFormat::JSON) out_ << (firstRow_ ? "]\n" : "\n]\n");
}

}  // namespace zorlog
