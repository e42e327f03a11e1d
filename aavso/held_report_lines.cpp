#include "aavso/held_report_lines.h"

#include <algorithm>

namespace zorlog {

HeldReportLines::Part HeldReportLines::addPart(std::string_view before, std::string_view after) {
  parts_.push_back({arena_.size(), static_cast<std::uint32_t>(before.size()), static_cast<std::uint32_t>(after.size())});
  arena_.append(before);
  arena_.append(after);
  return static_cast<Part>(parts_.size() - 1);
}

HeldReportLines::Line HeldReportLines::line(std::string_view date, Part part) {
  Line held{{}, part};
  std::copy_n(date.begin(), std::min(date.size(), held.date.size()), held.date.begin());
  return held;
}

std::string_view HeldReportLines::before(Part part) const {
  const Placed& p = parts_[part];
  return std::string_view(arena_).substr(p.start, p.beforeLength);
}

std::string_view HeldReportLines::after(Part part) const {
  const Placed& p = parts_[part];
  return std::string_view(arena_).substr(p.start + p.beforeLength, p.afterLength);
}

void HeldReportLines::sortByDate(std::vector<Line>& lines) {
  // Dates of one length in digits: their order as texts is their order as numbers. The
  // lines of a file mostly come in order already.
  const auto earlier = [](const Line& x, const Line& y) { return x.date < y.date; };
  if (!std::is_sorted(lines.begin(), lines.end(), earlier)) std::stable_sort(lines.begin(), lines.end(), earlier);
}

}  // namespace zorlog
