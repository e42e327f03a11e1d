// The report lines zorlog-aavso holds until every file is read (to write each observer's
// block in Julian Date order), kept compactly: the text of a line but its date, which many
// lines share (one star, one estimate, one brightness), once in one arena of bytes, and each
// line as a small fixed record of its date and the number of that text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "observations/output_line_reader.h"

namespace zorlog {

class HeldReportLines {
 public:
  // The number of a line's text but its date.
  using Part = std::uint32_t;

  // One line: 16 bytes.
  struct Line {
    std::array<char, OutputLineView::JULIAN_DATE_LENGTH> date;  // "#######.###", as given
    Part part;
  };

  // The text around the date: `before` it (NAME and the delimiter) and `after` it.
  Part addPart(std::string_view before, std::string_view after);
  // A line of `date` (JULIAN_DATE_LENGTH characters) and the text `part`.
  static Line line(std::string_view date, Part part);
  std::string_view before(Part part) const;
  std::string_view after(Part part) const;

  // Lines in the order of their dates, those of one date as they were added.
  static void sortByDate(std::vector<Line>& lines);
  static std::string_view dateOf(const Line& line) { return {line.date.data(), line.date.size()}; }

 private:
  struct Placed {
    size_t start;
    std::uint32_t beforeLength;
    std::uint32_t afterLength;
  };
  std::string arena_;
  std::vector<Placed> parts_;
};

}  // namespace zorlog
