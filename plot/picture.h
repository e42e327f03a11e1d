// Light curves as pictures: PNG, SVG and PDF, all drawn by one Cairo drawing.
#pragma once

#include <optional>
#include <string>

#include "plot/plot_layout.h"

namespace zorlog {

enum class PictureFormat { PNG, SVG, PDF };

// The format a file name asks for by its extension (".png", ".svg", ".pdf", in any letter
// case); none for any other.
std::optional<PictureFormat> pictureFormatOf(const std::string& fileName);

// A picture of `width` x `height` pixels (PNG) or points (SVG, PDF). Texts, markers and
// lines grow with pictures larger than 1000 x 600.
Canvas pictureCanvas(int width, int height);

// The bytes of the picture file. A failure of Cairo is a std::runtime_error.
std::string drawPicture(const PlotLayout& layout, PictureFormat format);

}  // namespace zorlog
