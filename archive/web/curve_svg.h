// A star's light curve as inline SVG for its page: the frame, the axes, the dates and the
// legend as zorlog-plot draws them (its layout and its Cairo drawing), and over them every
// observation as an element of its own that carries its Julian Date, its magnitude and its
// observer (data-jd, data-mag, data-observer) and a tooltip (title).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "observations/output_line_reader.h"
#include "plot/drawing/plot_layout.h"

namespace zorlog {

// The picture's size in its own units; the page scales it to its width.
inline constexpr int CURVE_WIDTH = 1000;
inline constexpr int CURVE_HEIGHT = 600;

// `lines`: the fields of a star's lines with a brightness, in the order given; `range` the
// time axis asked for; `highlight` an observer (code page 437, letter case aside) whose
// points stand out, the others lighter. A failure of Cairo is a std::runtime_error.
std::string curveSvg(const std::vector<OutputLineFields>& lines, const TimeRange& range,
                     const std::optional<std::string>& highlight);

}  // namespace zorlog
