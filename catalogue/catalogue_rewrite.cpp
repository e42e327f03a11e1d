/*
 * Rewrites the catalogue text record by record, putting in the edited star's line and quoting a
 * record only where the loader would otherwise read it back changed.
 */
#include "catalogue/catalogue_rewrite.h"

#include "catalogue/star_catalogue.h"

namespace zorlog {

namespace {

constexpr std::string_view LINE_END = "\r\n";

bool readsBackOtherwise(const std::string& record) {
  if (record.empty()) return false;
  return record.front() == ' ' || record.front() == '"' ||
         record.find_first_of(",\r\n\t") != std::string::npos;
}

}  // namespace

std::string recordLine(const std::string& record) {
  // A quoted field ends at the next double quote, so a record that holds one cannot be wrapped.
  if (!readsBackOtherwise(record) || record.find('"') != std::string::npos) return record;
  return '"' + record + '"';
}

std::string catalogueWithStarReplaced(InputFile& old, const std::string& name, const std::string& newLine) {
  std::string text;
  while (!old.atEnd()) {
    const std::string record = old.readField();
    const bool edited = !name.empty() && isSameStarName(nameOfRecord(record), name);
    text += recordLine(edited ? newLine : record);
    text += LINE_END;
  }
  return text;
}

}  // namespace zorlog
