#include "archive/line_table.h"

namespace zorlog {

const std::vector<std::string> LINE_COLUMNS = {"star",     "jd",       "ut_date",  "magnitude", "fainter",
                                               "uncertain", "observer", "estimate", "line"};

std::vector<TableCell> lineRow(const std::string& text) {
  const OutputLineReading reading = readOutputLine(text);
  if (!reading.fields)  // stored once read: never so
    return {TableCell::none(), TableCell::none(), TableCell::none(), TableCell::none(), TableCell::none(),
            TableCell::none(), TableCell::none(), TableCell::none(), TableCell::file(text)};
  const OutputLineFields& f = *reading.fields;
  const bool none = f.brightnessKind == LineBrightness::NONE;
  return {TableCell::file(f.star), TableCell::number(f.julianDate), TableCell::file(utDateOf(f)),
          none ? TableCell::none() : TableCell::number(f.brightness),
          TableCell::number(f.brightnessKind == LineBrightness::FAINTER_THAN ? 1 : 0),
          TableCell::number(isUncertain(f) ? 1 : 0), TableCell::file(f.observer),
          TableCell::file(f.estimates), TableCell::file(text)};
}

}  // namespace zorlog
