// The charts file (tools/pairings.h) as zorlog-chart changes it: one star's line at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorlog {

// The chart that `text` names for `star` (letter case aside); none when it names none.
std::optional<std::string> chartOfStar(std::string_view text, const std::string& star);

// `text` with the star's line saying `chartId`: its first line for the star replaced (later
// ones dropped, which would refuse the file), or a line added at the end. Every other line
// stays as it was; lines end as the file's do (CR LF for a new file).
std::string chartsWithChart(std::string_view text, const std::string& star, const std::string& chartId);

}  // namespace zorlog
