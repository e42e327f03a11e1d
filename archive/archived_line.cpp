/*
 * Turns the text of an output line and the reading already made of it into an archive line, or
 * into a fault saying why there is none. Control characters are looked for first, so their fault
 * wins over one from the reading. The fields are touched only when the reading has them.
 */
#include "archive/archived_line.h"

#include "observations/output_line_selection.h"

namespace zorlog {

namespace {

// Why the line is no line of text, if it is not.
std::optional<std::string> controlCharacterFault(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a byte such as 0xC3 would be negative without the cast, so below 32
    // and refused.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 32 || byte == 127)
      return "a control character (code " + std::to_string(byte) + ") in column " + std::to_string(i + 1) +
             ": not a line of text";
  }
  return std::nullopt;
}

// On an empty or all-blank text npos + 1 wraps to 0 and the result is empty; "ab  " keeps 1 + 1 =
// 2 characters. Tabs are not cut.
std::string_view withoutTrailingBlanks(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

LineForArchive archived(std::string_view text, std::string_view star, std::string_view observer, double julianDate,
                        std::string_view utDate) {
  ArchivedLine line;
  line.text = std::string(withoutTrailingBlanks(text));
  line.star = star;
  line.starKey = archiveKey(star);
  line.observer = observer;
  line.observerKey = archiveKey(observer);
  line.julianDate = julianDate;
  line.utDate = utDate;
  return {std::move(line), ""};
}

}  // namespace

LineForArchive lineForArchive(std::string_view text, const OutputLineReading& reading) {
  if (std::optional<std::string> fault = controlCharacterFault(text)) return {std::nullopt, std::move(*fault)};
  if (!reading.fields) return {std::nullopt, reading.fault};
  const OutputLineFields& f = *reading.fields;
  return archived(text, f.star, f.observer, julianDateValue(f), f.utDate);
}

LineForArchive lineForArchive(std::string_view text, const OutputLineViewReading& reading) {
  if (std::optional<std::string> fault = controlCharacterFault(text)) return {std::nullopt, std::move(*fault)};
  if (!reading.line) return {std::nullopt, reading.fault};
  const OutputLineView& f = *reading.line;
  return archived(text, f.star, f.observer, julianDateValue(f), f.utDate);
}

// Returns nullopt once the line is added; on a fault, lines is left untouched.
std::optional<std::string> addLineForArchive(ArchivedLines& lines, std::string_view text,
                                             const OutputLineViewReading& reading) {
  if (std::optional<std::string> fault = controlCharacterFault(text)) return fault;
  if (!reading.line) return reading.fault;
  const OutputLineView& f = *reading.line;
  lines.add(withoutTrailingBlanks(text), f.star, f.observer, julianDateValue(f), f.utDate);
  return std::nullopt;
}

}  // namespace zorlog
