// Light curves as pictures: PNG, SVG and PDF, all drawn by one Cairo drawing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "plot/drawing/plot_layout.h"

namespace zorlog {

enum class PictureFormat { PNG, SVG, PDF };

// The format a file name asks for by its extension (".png", ".svg", ".pdf", in any letter
// case); none for any other.
std::optional<PictureFormat> pictureFormatOf(const std::string& fileName);

inline constexpr int DEFAULT_PICTURE_WIDTH = 1000;
inline constexpr int DEFAULT_PICTURE_HEIGHT = 600;

// The outline of a marker around its centre (an arrow's from its limit, downwards): its
// corners in order, none for a circle (of radius canvas.markerSize / 2). The archive's web
// pages draw their markers with it too.
struct MarkerOutline {
  int count = 0;
  std::array<std::pair<double, double>, 12> corners{};
};
MarkerOutline markerOutline(const Marker& m, const Canvas& canvas);

// A picture of `width` x `height` pixels (PNG) or points (SVG, PDF). Texts, markers and
// lines grow with pictures larger than 1000 x 600.
Canvas pictureCanvas(int width, int height);

// A PNG picture of this many points or fewer draws their markers one by one, as SVG and PDF
// draw every marker; one of more stamps them: each kind of marker is drawn once for each
// sixteenth of a pixel and painted as a mask wherever it goes, within 1/32 of a pixel of its
// place, and a marker that a later one of its kind covers in the same pixel is left out.
// The two differ only in the shading of the markers' edge pixels.
inline constexpr size_t MOST_POINTS_DRAWN_ONE_BY_ONE = 2000;

// The bytes of the picture file. A failure of Cairo is a std::runtime_error. (The tests
// choose how a PNG's markers are drawn by `mostDrawnOneByOne`.)
std::string drawPicture(const PlotLayout& layout, PictureFormat format,
                        size_t mostDrawnOneByOne = MOST_POINTS_DRAWN_ONE_BY_ONE);

}  // namespace zorlog
