/*
 * Draws a finished plot layout with Cairo and returns the picture file as bytes in memory. The
 * canvas made here fixes the sizes that the layout is computed with, and the painter later gets
 * its scale back from that canvas, so lines and letters match the space laid out for them. PNG,
 * SVG and PDF differ in the surface and in how its bytes are collected; the painting is shared. A
 * Cairo error status becomes an exception.
 */
#include "plot/picture.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "plot/palette.h"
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

// Cairo calls this with successive pieces of the file; `closure` is the std::string that collects
// them.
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

class Painter {
 public:
  // Undoes the line height of pictureCanvas(): a line height of 36 gives 36 / 18 = scale 2. The
  // 1.5 here and there must stay equal. The layout is kept by reference and must outlive the
  // painter.
  Painter(cairo_t* cr, const PlotLayout& layout)
      : cr_(cr), l_(layout), scale_(layout.canvas.lineHeight / (FONT_SIZE * 1.5)) {}

  // Later steps cover earlier ones: the white ground first, then the grid, the frame over the
  // grid, the markers over both, and the texts last.
  void paint() {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    grid();
    frameAndTicks();
    for (const Marker& m : l_.markers) marker(m);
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
      // A date tick may have no position (NaN). It gets no mark here, but texts() still draws its
      // label if it has one.
      if (std::isnan(t.position)) continue;
      cairo_move_to(cr_, t.position, f.bottom());
      cairo_line_to(cr_, t.position, f.bottom() - 1.5 * tick);
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, scale_);
    cairo_stroke(cr_);
  }

  // Adds a closed outline to the current path, its corners given as offsets from (x, y) with y
  // growing downwards. Filling or stroking it is left to the caller.
  void polygon(double x, double y, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [dx, dy] : points) {
      if (first) cairo_move_to(cr_, x + dx, y + dy);
      else cairo_line_to(cr_, x + dx, y + dy);
      first = false;
    }
    cairo_close_path(cr_);
  }

  // One path for each marker, filled, or only its outline when hollow.
  void marker(const Marker& m) {
    const double r = l_.canvas.markerSize / 2;
    cairo_new_path(cr_);
    if (m.arrow) {
      // From the limit straight down, the head at the end.
      const double length = l_.canvas.arrowLength;
      // Half the width of the stem; the minimum keeps it at least one unit wide. With a marker
      // size of 10, r is 5 and the stem 2.5 wide.
      const double stem = std::max(0.5, r / 4);
      // With r = 5 the head is 8 long, so an arrow of length 20 has its stem from 0 to 12 and its
      // tip at 20, measured from the limit.
      const double head = r * 1.6;
      polygon(m.x, m.y,
              {{-stem, 0}, {stem, 0}, {stem, length - head}, {r, length - head}, {0, length},
               {-r, length - head}, {-stem, length - head}});
    } else {
      switch (m.style.shape) {
        case MarkerShape::CIRCLE: cairo_arc(cr_, m.x, m.y, r, 0, 2 * PI); cairo_close_path(cr_); break;
        case MarkerShape::SQUARE: {
          // A square reaching r on each side would look larger than the circle; with r = 5 the
          // half side is 4.25.
          const double h = r * 0.85;
          polygon(m.x, m.y, {{-h, -h}, {h, -h}, {h, h}, {-h, h}});
          break;
        }
        case MarkerShape::DIAMOND: polygon(m.x, m.y, {{0, -r}, {r, 0}, {0, r}, {-r, 0}}); break;
        case MarkerShape::TRIANGLE: polygon(m.x, m.y, {{0, -r}, {r, r}, {-r, r}}); break;
        case MarkerShape::HEXAGON: {
          // Half the height of a regular hexagon whose corners lie at distance r: for r = 5, s is
          // 4.33, and 2.5² + 4.33² is about 5².
          const double s = r * std::sqrt(3.0) / 2;
          polygon(m.x, m.y, {{r, 0}, {r / 2, s}, {-r / 2, s}, {-r, 0}, {-r / 2, -s}, {r / 2, -s}});
          break;
        }
        case MarkerShape::CROSS: {
          // Half the width of an arm, so the arms are a third of the marker wide. The twelve
          // corners run once round the outline, which lets the cross be hollow like the other
          // shapes.
          const double a = r / 3;
          polygon(m.x, m.y, {{-a, -r}, {a, -r}, {a, -a}, {r, -a}, {r, a}, {a, a}, {a, r}, {-a, r},
                             {-a, a}, {-r, a}, {-r, -a}, {-a, -a}});
          break;
        }
      }
    }
    setColour(cr_, rgbOf(m.style.colour));
    if (m.hollow) {
      cairo_set_line_width(cr_, 1.5 * scale_);
      cairo_stroke(cr_);
    } else {
      cairo_fill(cr_);
    }
  }

  // t.x is where the text starts and t.y its vertical middle, while Cairo places text by its
  // baseline. With ascent 11 and descent 3 the baseline goes 4 below t.y, and the text reaches 7
  // to either side.
  void text(const Text& t, bool bold = false) {
    if (t.text.empty()) return;
    cairo_select_font_face(cr_, FONT, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, FONT_SIZE * scale_);
    cairo_font_extents_t e;
    cairo_font_extents(cr_, &e);
    cairo_move_to(cr_, t.x, t.y + (e.ascent - e.descent) / 2);
    // cairo_show_text takes UTF-8, so the text is converted from code page 437 first.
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
  }

  cairo_t* cr_;
  const PlotLayout& l_;
  double scale_;
};

// A Cairo context keeps its first error and ignores later drawing, so one check after painting
// covers the drawing calls.
void paintOn(cairo_surface_t* surface, const PlotLayout& layout) {
  check(cairo_surface_status(surface));
  Context cr(cairo_create(surface));
  check(cairo_status(cr.get()));
  Painter(cr.get(), layout).paint();
  check(cairo_status(cr.get()));
}

}  // namespace

std::optional<PictureFormat> pictureFormatOf(const std::string& fileName) {
  const size_t dot = fileName.find_last_of('.');
  const size_t separator = fileName.find_last_of("/\\:");
  // A dot before the last separator belongs to a directory: "plots.png/mira" has no extension,
  // while "mira.old.PNG" is a PNG.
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
  // The tighter side decides: 2000 x 900 gives min(2, 1.5) = 1.5. Below 1000 x 600 the scale stays
  // 1, so letters do not shrink with the picture.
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

std::string drawPicture(const PlotLayout& layout, PictureFormat format) {
  std::string bytes;
  const double w = layout.canvas.width, h = layout.canvas.height;
  if (format == PictureFormat::PNG) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w),
                                               static_cast<int>(h)));
    paintOn(surface.get(), layout);
    check(cairo_surface_write_to_png_stream(surface.get(), appendBytes, &bytes));
    return bytes;
  }
  // `bytes` is declared before the surface and so outlives it, as the surface may write to it
  // until destroyed.
  Surface surface(format == PictureFormat::SVG
                      ? cairo_svg_surface_create_for_stream(appendBytes, &bytes, w, h)
                      : cairo_pdf_surface_create_for_stream(appendBytes, &bytes, w, h));
  paintOn(surface.get(), layout);
  // SVG and PDF surfaces write their remaining output when finished; without this the returned
  // bytes could be incomplete. The status is read afterwards to catch errors of that last writing.
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()));
  return bytes;
}

}  // namespace zorlog
