#include "archive/archived_line.h"

#include "observations/output_line_selection.h"

namespace zorlog {

LineForArchive lineForArchive(std::string_view text, const OutputLineReading& reading) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 32 || byte == 127)
      return {std::nullopt, "a control character (code " + std::to_string(byte) + ") in column " +
                                std::to_string(i + 1) + ": not a line of text"};
  }
  if (!reading.fields) return {std::nullopt, reading.fault};
  const OutputLineFields& f = *reading.fields;
  ArchivedLine line;
  line.text = std::string(text.substr(0, text.find_last_not_of(' ') + 1));
  line.star = f.star;
  line.starKey = archiveKey(f.star);
  line.observer = f.observer;
  line.observerKey = archiveKey(f.observer);
  line.julianDate = julianDateValue(f);
  line.utDate = f.utDate;
  return {std::move(line), ""};
}

}  // namespace zorlog
