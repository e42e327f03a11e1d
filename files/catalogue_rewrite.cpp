/*
 * Builds the catalogue's text anew, record by record, with the new line in place of each record
 * that bears the edited star's name and quotes around records that need them to read back
 * unchanged.
 */
#include "files/catalogue_rewrite.h"

#include <stdexcept>

#include "common/text_file.h"
#include "files/star_catalogue.h"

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
  // The record A,B becomes "A,B"; one that holds a quote anywhere is returned as it is.
  if (!readsBackOtherwise(record) || record.find('"') != std::string::npos) return record;
  return '"' + record + '"';
}

std::string catalogueWithStarReplaced(std::string_view oldText, const std::string& name,
                                      const std::string& newLine) {
  // The loop reads only while something is left, so no read can fail.
  InputFile file(oldText, [](int errorNumber) {
    throw std::logic_error("catalogue text read failed with " + std::to_string(errorNumber));
  });
  std::string text;
  text.reserve(oldText.size() + newLine.size() + LINE_END.size());
  while (!file.atEnd()) {
    const std::string record = file.readField();
    // An empty name matches no record, so every record is then kept.
    const bool edited = !name.empty() && isSameStarName(nameOfRecord(record), name);
    text += recordLine(edited ? newLine : record);
    // The last record gets its line end too, even if the old text ended without one.
    text += LINE_END;
  }
  return text;
}

}  // namespace zorlog
