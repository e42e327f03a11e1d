#include "plot/drawing/picture.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "plot/drawing/palette.h"
#include "platform/cp437.h"

namespace zorlog {

namespace {

constexpr double FONT_SIZE = 12;  // at 1000 x 600
// The advance of a character of DejaVu Sans Mono, the monospace font of the platform, in
// parts of the font size; a little more, so that a text never runs longer than laid out.
constexpr double CHARACTER_ADVANCE = 0.61;
constexpr const char* FONT = "monospace";
constexpr double PI = 3.14159265358979323846;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("the picture cannot be drawn: ") +
                             cairo_status_to_string(status));
}

void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

// The part of white in the colour of a light marker.
constexpr double LIGHTER = 0.6;

void setColourOf(cairo_t* cr, const Marker& m) {
  const Rgb c = rgbOf(m.style.colour);
  if (!m.light) {
    setColour(cr, c);
    return;
  }
  const auto lighter = [](std::uint8_t v) { return (v + (255 - v) * LIGHTER) / 255.0; };
  cairo_set_source_rgb(cr, lighter(c.red), lighter(c.green), lighter(c.blue));
}

// The outline of marker `m` at (x, y) as the path of `cr`.
void markerPath(cairo_t* cr, const Marker& m, double x, double y, const Canvas& canvas) {
  cairo_new_path(cr);
  const MarkerOutline outline = markerOutline(m, canvas);
  if (outline.count == 0) cairo_arc(cr, x, y, canvas.markerSize / 2, 0, 2 * PI);
  for (int i = 0; i < outline.count; ++i) {
    const auto [dx, dy] = outline.corners[static_cast<size_t>(i)];
    if (i == 0) cairo_move_to(cr, x + dx, y + dy);
    else cairo_line_to(cr, x + dx, y + dy);
  }
  cairo_close_path(cr);
}

// The path of a marker filled, or only its outline drawn when hollow.
void inkMarker(cairo_t* cr, const Marker& m, double scale) {
  if (m.hollow) {
    cairo_set_line_width(cr, 1.5 * scale);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

// The markers of a raster picture, stamped: each kind of marker (shape, colour, filled,
// hollow or an arrow) is drawn once into a mask of its coverage for each of PHASES x PHASES
// places within a pixel, when first needed, and that mask is painted in the marker's colour
// where the marker goes, which it meets within half of 1/PHASES of a pixel. (Cairo draws a
// path at 1/256 of a pixel; a mask is painted through other sums, so that even stamps at
// that precision would shade a few edge pixels a level or two otherwise.)
class MarkerStamps {
 public:
  static constexpr int PHASES = 16;

  MarkerStamps(const Canvas& canvas, double scale)
      : canvas_(canvas), scale_(scale), stamps_(static_cast<size_t>(KINDS * PHASES * PHASES)) {
    const double r = canvas.markerSize / 2, line = 1.5 * scale;
    // Room for the outline's half width and a pixel of its edge on every side.
    origin_ = static_cast<int>(std::ceil(r + line + 2));
    width_ = 2 * origin_ + 1;
    height_ = origin_ + static_cast<int>(std::ceil(std::max(r, canvas.arrowLength) + line + 2)) + 1;
  }

  // The pixel a marker is stamped at and its place within it.
  struct Place {
    int x, y;            // the pixel
    int phaseX, phaseY;  // in PHASES-ths of a pixel
  };
  static Place placeOf(const Marker& m) {
    const double x = std::round(m.x * PHASES), y = std::round(m.y * PHASES);
    const double px = std::floor(x / PHASES), py = std::floor(y / PHASES);
    return {static_cast<int>(px), static_cast<int>(py), static_cast<int>(x - px * PHASES),
            static_cast<int>(y - py * PHASES)};
  }

  // Markers of one kind look alike: 0 .. KINDS - 1.
  static int kindOf(const Marker& m) {
    const int form = (m.light ? 4 : 0) + (m.arrow ? 2 : 0) + (m.hollow ? 1 : 0);
    return (form * SHAPE_COUNT + static_cast<int>(m.style.shape)) * (COLOUR_COUNT + 1) + colourOf(m);
  }
  static constexpr int KINDS = 8 * SHAPE_COUNT * (COLOUR_COUNT + 1);

  void stamp(cairo_t* cr, const Marker& m) {
    const Place p = placeOf(m);
    cairo_surface_t* mask = stampOf(m, p);
    const int colour = colourOf(m) + (m.light ? COLOUR_COUNT + 1 : 0);
    if (colour != colour_) {
      setColourOf(cr, m);
      colour_ = colour;
    }
    cairo_mask_surface(cr, mask, p.x - origin_, p.y - origin_);
  }

 private:
  cairo_surface_t* stampOf(const Marker& m, const Place& p) {
    Surface& stamp =
        stamps_[static_cast<size_t>((kindOf(m) * PHASES + p.phaseY) * PHASES + p.phaseX)];
    if (!stamp) {
      stamp.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_));
      check(cairo_surface_status(stamp.get()));
      Context cr(cairo_create(stamp.get()));
      markerPath(cr.get(), m, origin_ + static_cast<double>(p.phaseX) / PHASES,
                 origin_ + static_cast<double>(p.phaseY) / PHASES, canvas_);
      inkMarker(cr.get(), m, scale_);
      check(cairo_status(cr.get()));
      cairo_surface_flush(stamp.get());
    }
    return stamp.get();
  }

  const Canvas& canvas_;
  double scale_;
  std::vector<Surface> stamps_;
  int origin_ = 0, width_ = 0, height_ = 0;
  int colour_ = -1;  // the source's colour (colourOf, past COLOUR_COUNT when light): none yet

  static int colourOf(const Marker& m) { return m.style.colour == NEUTRAL_COLOUR ? COLOUR_COUNT : m.style.colour; }
};

class Painter {
 public:
  // `stamped`: the markers of the points stamped (a raster picture).
  Painter(cairo_t* cr, const PlotLayout& layout, bool stamped)
      : cr_(cr), l_(layout), scale_(layout.canvas.lineHeight / (FONT_SIZE * 1.5)), stamped_(stamped) {}

  void paint() {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    grid();
    frameAndTicks();
    if (stamped_) stampedMarkers();
    else for (const Marker& m : l_.markers) marker(m);
    line();
    for (const Marker& m : l_.marks) marker(m);
    for (const LegendEntry& e : l_.legend)
      if (e.hasMarker) marker(e.marker);
    texts();
  }

 private:
  void grid() {
    cairo_new_path(cr_);
    const Rect& f = l_.frame;
    for (const Tick& t : l_.magnitudeTicks) {
      cairo_move_to(cr_, f.left, t.position);
      cairo_line_to(cr_, f.right(), t.position);
    }
    for (const Tick& t : l_.julianDateTicks) {
      cairo_move_to(cr_, t.position, f.top);
      cairo_line_to(cr_, t.position, f.bottom());
    }
    cairo_set_source_rgb(cr_, 0.88, 0.88, 0.88);
    cairo_set_line_width(cr_, scale_);
    cairo_stroke(cr_);
  }

  void frameAndTicks() {
    const Rect& f = l_.frame;
    const double tick = l_.canvas.tickLength;
    cairo_new_path(cr_);
    cairo_rectangle(cr_, f.left, f.top, f.width, f.height);
    for (const Tick& t : l_.magnitudeTicks) {
      cairo_move_to(cr_, f.left - tick, t.position);
      cairo_line_to(cr_, f.left, t.position);
    }
    for (const Tick& t : l_.julianDateTicks) {
      cairo_move_to(cr_, t.position, f.bottom());
      cairo_line_to(cr_, t.position, f.bottom() + tick);
    }
    // The midnights of the dates stand into the frame.
    for (const Tick& t : l_.dateTicks) {
      if (std::isnan(t.position)) continue;
      cairo_move_to(cr_, t.position, f.bottom());
      cairo_line_to(cr_, t.position, f.bottom() - 1.5 * tick);
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, scale_);
    cairo_stroke(cr_);
  }

  // A periodogram's curve, in the first observer's colour.
  void line() {
    if (l_.line.empty()) return;
    cairo_new_path(cr_);
    cairo_move_to(cr_, l_.line.front().first, l_.line.front().second);
    for (const auto& [x, y] : l_.line) cairo_line_to(cr_, x, y);
    setColour(cr_, rgbOf(0));
    cairo_set_line_width(cr_, scale_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
  }

  // One path for each marker, filled, or only its outline when hollow.
  void marker(const Marker& m) {
    markerPath(cr_, m, m.x, m.y, l_.canvas);
    setColourOf(cr_, m);
    inkMarker(cr_, m, scale_);
  }

  // The markers of the points stamped, in their order; a marker that a later one of its
  // kind covers in the same pixel is left out (the later one is drawn over it there).
  void stampedMarkers() {
    const PointMarkers& markers = l_.markers;
    std::vector<bool> covered(markers.size());
    {
      const int width = static_cast<int>(l_.canvas.width), height = static_cast<int>(l_.canvas.height);
      // The kind (+ 1) of the next marker in each pixel, walking back from the last.
      std::vector<std::uint16_t> next(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
      for (size_t i = markers.size(); i-- > 0;) {
        const Marker m = markers[i];
        const MarkerStamps::Place p = MarkerStamps::placeOf(m);
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) continue;
        std::uint16_t& there = next[static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x)];
        const auto kind = static_cast<std::uint16_t>(MarkerStamps::kindOf(m) + 1);
        if (there == kind) covered[i] = true;
        else there = kind;
      }
    }
    MarkerStamps stamps(l_.canvas, scale_);
    for (size_t i = 0; i < markers.size(); ++i)
      if (!covered[i]) stamps.stamp(cr_, markers[i]);
  }

  void text(const Text& t, bool bold = false) {
    if (t.text.empty()) return;
    cairo_select_font_face(cr_, FONT, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, FONT_SIZE * scale_);
    cairo_font_extents_t e;
    cairo_font_extents(cr_, &e);
    cairo_move_to(cr_, t.x, t.y + (e.ascent - e.descent) / 2);
    cairo_show_text(cr_, cp437TextUtf8(t.text).c_str());
  }

  void texts() {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    text(l_.title, true);
    text(l_.magnitudeName);
    text(l_.julianDateName);
    text(l_.dateName);
    for (const auto* ticks : {&l_.magnitudeTicks, &l_.julianDateTicks, &l_.dateTicks})
      for (const Tick& t : *ticks) text(t.label);
    for (const LegendEntry& e : l_.legend) text(e.text);
    for (const Text& t : l_.notes) text(t);
  }

  cairo_t* cr_;
  const PlotLayout& l_;
  double scale_;
  bool stamped_;
};

void paintOn(cairo_surface_t* surface, const PlotLayout& layout, bool stamped) {
  check(cairo_surface_status(surface));
  Context cr(cairo_create(surface));
  check(cairo_status(cr.get()));
  Painter(cr.get(), layout, stamped).paint();
  check(cairo_status(cr.get()));
}

}  // namespace

MarkerOutline markerOutline(const Marker& m, const Canvas& canvas) {
  const double r = canvas.markerSize / 2;
  const auto outline = [](std::initializer_list<std::pair<double, double>> corners) {
    MarkerOutline o;
    for (const auto& corner : corners) o.corners[static_cast<size_t>(o.count++)] = corner;
    return o;
  };
  if (m.arrow) {
    // From the limit straight down, the head at the end.
    const double length = canvas.arrowLength;
    const double stem = std::max(0.5, r / 4);
    const double head = r * 1.6;
    return outline({{-stem, 0}, {stem, 0}, {stem, length - head}, {r, length - head}, {0, length},
                    {-r, length - head}, {-stem, length - head}});
  }
  switch (m.style.shape) {
    case MarkerShape::CIRCLE: return {};
    case MarkerShape::SQUARE: {
      const double h = r * 0.85;
      return outline({{-h, -h}, {h, -h}, {h, h}, {-h, h}});
    }
    case MarkerShape::DIAMOND: return outline({{0, -r}, {r, 0}, {0, r}, {-r, 0}});
    case MarkerShape::TRIANGLE: return outline({{0, -r}, {r, r}, {-r, r}});
    case MarkerShape::HEXAGON: {
      const double s = r * std::sqrt(3.0) / 2;
      return outline({{r, 0}, {r / 2, s}, {-r / 2, s}, {-r, 0}, {-r / 2, -s}, {r / 2, -s}});
    }
    case MarkerShape::CROSS: {
      const double a = r / 3;
      return outline({{-a, -r}, {a, -r}, {a, -a}, {r, -a}, {r, a}, {a, a}, {a, r}, {-a, r}, {-a, a}, {-r, a},
                      {-r, -a}, {-a, -a}});
    }
  }
  return {};
}

std::optional<PictureFormat> pictureFormatOf(const std::string& fileName) {
  const size_t dot = fileName.find_last_of('.');
  const size_t separator = fileName.find_last_of("/\\:");
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
    return std::nullopt;
  std::string extension = fileName.substr(dot + 1);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (extension == "png") return PictureFormat::PNG;
  if (extension == "svg") return PictureFormat::SVG;
  if (extension == "pdf") return PictureFormat::PDF;
  return std::nullopt;
}

Canvas pictureCanvas(int width, int height) {
  const double scale = std::max(1.0, std::min(width / 1000.0, height / 600.0));
  Canvas c;
  c.width = width;
  c.height = height;
  c.charWidth = FONT_SIZE * scale * CHARACTER_ADVANCE;
  c.lineHeight = FONT_SIZE * scale * 1.5;
  c.markerSize = 10 * scale;
  c.arrowLength = 20 * scale;
  c.tickLength = 5 * scale;
  c.margin = 8 * scale;
  return c;
}

std::string drawPicture(const PlotLayout& layout, PictureFormat format, size_t mostDrawnOneByOne) {
  std::string bytes;
  const double w = layout.canvas.width, h = layout.canvas.height;
  if (format == PictureFormat::PNG) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w),
                                               static_cast<int>(h)));
    paintOn(surface.get(), layout, layout.markers.size() > mostDrawnOneByOne);
    check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes));
    return bytes;
  }
  Surface surface(format == PictureFormat::SVG
                      ? cairo_svg_surface_create_for_stream(appendBytes, &bytes, w, h)
                      : cairo_pdf_surface_create_for_stream(appendBytes, &bytes, w, h));
  paintOn(surface.get(), layout, false);
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()));
  return bytes;
}

}  // namespace zorlog
