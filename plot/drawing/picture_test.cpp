#include "plot/drawing/picture.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plot/drawing/palette.h"
#include "plot/drawing/test_fixture.h"
#include "plot/drawing/test_font_caches.h"

namespace zorlog {
namespace {

// One drawn shape of an SVG file: a <path> element of the picture (not of the glyphs in
// <defs>) with its colour and the box around the points of its outline.
struct SvgShape {
  std::optional<Rgb> fill;
  std::optional<Rgb> stroke;
  bool curved = false;  // its outline has Bezier curves (a circle)
  int points = 0;
  double left = std::numeric_limits<double>::infinity(), right = -left;
  double top = left, bottom = -left;
  double centreX() const { return (left + right) / 2; }
  double centreY() const { return (top + bottom) / 2; }
};

std::string attribute(const std::string& element, const std::string& name) {
  const std::string key = " " + name + "=\"";
  const size_t start = element.find(key);
  if (start == std::string::npos) return "";
  const size_t from = start + key.size();
  return element.substr(from, element.find('"', from) - from);
}

// "fill:rgb(0%,44.705882%,69.803922%)" and the like.
std::optional<Rgb> colourIn(const std::string& style, const std::string& property) {
  const size_t at = style.find(property + ":rgb(");
  if (at == std::string::npos) return std::nullopt;
  const char* p = style.c_str() + at + property.size() + 5;
  std::uint8_t parts[3];
  for (std::uint8_t& part : parts) {
    char* end = nullptr;
    part = static_cast<std::uint8_t>(std::lround(std::strtod(p, &end) * 255 / 100));
    p = end + 2;  // past "%," or "%)"
  }
  return Rgb{parts[0], parts[1], parts[2]};
}

std::vector<SvgShape> shapesOf(const std::string& svg) {
  std::vector<SvgShape> shapes;
  size_t at = svg.find("</defs>");
  if (at == std::string::npos) at = 0;
  while ((at = svg.find("<path", at)) != std::string::npos) {
    const std::string element = svg.substr(at, svg.find('>', at) - at);
    at += element.size();
    SvgShape s;
    const std::string style = attribute(element, "style");
    s.fill = colourIn(style, "fill");
    s.stroke = colourIn(style, "stroke");
    const std::string d = attribute(element, "d");
    std::vector<double> numbers;
    for (const char* p = d.c_str(); *p;) {
      if (*p == 'C') s.curved = true;
      char* end = nullptr;
      const double v = std::strtod(p, &end);
      if (end == p) {
        ++p;
        continue;
      }
      numbers.push_back(v);
      p = end;
    }
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
      s.left = std::min(s.left, numbers[i]);
      s.right = std::max(s.right, numbers[i]);
      s.top = std::min(s.top, numbers[i + 1]);
      s.bottom = std::max(s.bottom, numbers[i + 1]);
      ++s.points;
    }
    shapes.push_back(s);
  }
  return shapes;
}

bool ofColour(const SvgShape& s, Rgb c) { return s.fill == c || s.stroke == c; }

// Where the point of a Julian Date and a magnitude lies, from the axis ranges alone.
struct Expected {
  double x, y;
};
Expected placeOf(const PlotLayout& l, const CurvePoint& p) {
  const Rect& f = l.frame;
  return {f.left + (p.julianDate - l.firstJulianDate) / (l.lastJulianDate - l.firstJulianDate) * f.width,
          f.top + (p.magnitude - l.brightMagnitude) / (l.faintMagnitude - l.brightMagnitude) * f.height};
}

constexpr double CLOSE = 0.01;  // Cairo writes coordinates to 1/256 of a unit and better

TEST(Picture, SvgHasOneMarkerForEachObservationWhereTheAxesPutIt) {
  const LightCurve curve = fixtureCurve();
  const Canvas canvas = pictureCanvas(1000, 600);
  const PlotLayout layout = layOutLightCurve(curve, canvas);
  const std::string svg = drawPicture(layout, PictureFormat::SVG);
  EXPECT_NE(svg.find("viewBox=\"0 0 1000 600\""), std::string::npos);

  const std::vector<SvgShape> shapes = shapesOf(svg);
  // The observers' colours are the markers' alone: the observations and the legend.
  std::vector<SvgShape> coloured;
  for (const SvgShape& s : shapes)
    for (int o = 0; o < 3; ++o)
      if (ofColour(s, rgbOf(styleOfObserver(o).colour))) coloured.push_back(s);
  ASSERT_EQ(coloured.size(), curve.points.size() + 3);

  std::vector<double> ys;
  for (size_t i = 0; i < curve.points.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    const CurvePoint& p = curve.points[i];
    const Rgb colour = rgbOf(styleOfObserver(p.observer).colour);
    const Expected e = placeOf(layout, p);
    std::vector<const SvgShape*> found;
    for (const SvgShape& s : coloured) {
      const bool atPlace =
          p.kind == PointKind::FAINTER_THAN
              ? std::abs(s.centreX() - e.x) < CLOSE && std::abs(s.top - e.y) < CLOSE
              : std::abs(s.centreX() - e.x) < CLOSE && std::abs(s.centreY() - e.y) < CLOSE;
      if (atPlace) found.push_back(&s);
    }
    ASSERT_EQ(found.size(), 1u);
    const SvgShape& m = *found[0];
    EXPECT_TRUE(ofColour(m, colour));
    // Uncertain: the outline alone; every other marker filled.
    EXPECT_EQ(m.fill.has_value(), !p.uncertain);
    EXPECT_EQ(m.stroke.has_value(), p.uncertain);
    if (p.kind == PointKind::FAINTER_THAN) {
      // An arrow: straight lines from the limit down to its tip, seven corners.
      EXPECT_FALSE(m.curved);
      EXPECT_EQ(m.points, 8);  // the seven corners and the return to the first
      EXPECT_NEAR(m.bottom - m.top, canvas.arrowLength, CLOSE);
      EXPECT_LT(m.right - m.left, canvas.markerSize + CLOSE);
    } else {
      // (The box of a circle's Bezier handles is taller than the circle, not wider.)
      EXPECT_NEAR(m.right - m.left, canvas.markerSize, canvas.markerSize * 0.2);
    }
    ys.push_back(p.kind == PointKind::FAINTER_THAN ? m.top : m.centreY());
  }
  // Brighter lies higher: ordered by magnitude, the markers go down the picture.
  for (size_t i = 0; i < curve.points.size(); ++i)
    for (size_t j = 0; j < curve.points.size(); ++j)
      if (curve.points[i].magnitude < curve.points[j].magnitude) {
        EXPECT_LT(ys[i], ys[j]) << i << " " << j;
      }
}

struct PngImage {
  int width = 0, height = 0;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{nullptr,
                                                                             cairo_surface_destroy};
  Rgb at(int x, int y) const {
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::uint32_t pixel;
    std::memcpy(&pixel, data + y * stride + x * 4, 4);
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
  }
};

struct PngSource {
  const std::string* bytes;
  size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  PngSource& s = *static_cast<PngSource*>(closure);
  if (s.at + length > s.bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, s.bytes->data() + s.at, length);
  s.at += length;
  return CAIRO_STATUS_SUCCESS;
}

PngImage decodePng(const std::string& bytes) {
  PngSource source{&bytes};
  PngImage image;
  image.surface.reset(cairo_image_surface_create_from_png_stream(readBytes, &source));
  EXPECT_EQ(cairo_surface_status(image.surface.get()), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(image.surface.get());
  image.width = cairo_image_surface_get_width(image.surface.get());
  image.height = cairo_image_surface_get_height(image.surface.get());
  return image;
}

TEST(Picture, PngHasTheAskedSizeAndTheObserversColoursAtTheirObservations) {
  const LightCurve curve = fixtureCurve();
  for (const auto& [width, height] : {std::pair{1000, 600}, std::pair{640, 480}, std::pair{2400, 1200}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const PlotLayout layout = layOutLightCurve(curve, pictureCanvas(width, height));
    const std::string png = drawPicture(layout, PictureFormat::PNG);
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const PngImage image = decodePng(png);
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    // Point 0 is ABC's, point 1 XYZ's: filled markers, their middles of the full colour.
    for (int i : {0, 1}) {
      const CurvePoint& p = curve.points[static_cast<size_t>(i)];
      const Expected e = placeOf(layout, p);
      EXPECT_EQ(image.at(static_cast<int>(e.x), static_cast<int>(e.y)),
                rgbOf(styleOfObserver(p.observer).colour))
          << "point " << i;
    }
    EXPECT_NE(rgbOf(styleOfObserver(0).colour), rgbOf(styleOfObserver(2).colour));
    // The paper is white.
    EXPECT_EQ(image.at(1, height - 2), (Rgb{255, 255, 255}));
  }
}

// A curve of `count` points of five observers over a year, every seventh uncertain, every
// eleventh fainter-than, in a Mira's swing of brightness.
LightCurve denseCurve(int count) {
  LightCurve curve;
  curve.star = "R Leo";
  curve.observers = {"ABC", "DEF", "KLM", "PQR", "XYZ"};
  unsigned state = 12345;
  const auto random = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
  };
  for (int i = 0; i < count; ++i) {
    const double jd = 2459000 + std::floor(random() * 365000) / 1000;
    const double magnitude = std::round((7 + 3 * std::sin(jd / 50) + random()) * 100) / 100;
    curve.points.push_back({jd, magnitude, i % 11 == 0 ? PointKind::FAINTER_THAN : PointKind::ESTIMATE,
                            i % 7 == 0, i % 5});
  }
  return curve;
}

// The largest difference of a colour channel between two pictures of one size, and how
// many pixels differ by more than `much`.
struct PixelDifference {
  int largest = 0;
  long over = 0;
};
PixelDifference differenceOf(const PngImage& a, const PngImage& b, int much) {
  PixelDifference d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Rgb p = a.at(x, y), q = b.at(x, y);
      const int most = std::max({std::abs(p.red - q.red), std::abs(p.green - q.green), std::abs(p.blue - q.blue)});
      d.largest = std::max(d.largest, most);
      if (most > much) ++d.over;
    }
  return d;
}

constexpr size_t ALWAYS_STAMPED = 0;
constexpr size_t NEVER_STAMPED = std::numeric_limits<size_t>::max();

// The stamped markers of a large PNG are the markers drawn one by one, shaded otherwise only
// at their edges; where they are crowded, a few pixels more show another marker's edge.
TEST(Picture, StampedMarkersAreThePictureDrawnOneByOne) {
  const PlotLayout night = layOutLightCurve(fixtureCurve(), pictureCanvas(1000, 600));
  const PngImage stamped = decodePng(drawPicture(night, PictureFormat::PNG, ALWAYS_STAMPED));
  const PngImage drawn = decodePng(drawPicture(night, PictureFormat::PNG, NEVER_STAMPED));
  // The place of a marker is met within 1/32 of a pixel: its edge pixels differ a little.
  EXPECT_LE(differenceOf(stamped, drawn, 0).largest, 24);
  // Nothing differs away from the markers.
  for (int y = 0; y < stamped.height; ++y)
    for (int x = 0; x < stamped.width; ++x) {
      if (stamped.at(x, y) == drawn.at(x, y)) continue;
      bool nearMarker = false;
      for (const Marker& m : night.markers)
        nearMarker = nearMarker || (std::abs(x - m.x) <= night.canvas.markerSize &&
                                    y - m.y >= -night.canvas.markerSize &&
                                    y - m.y <= night.canvas.arrowLength + night.canvas.markerSize);
      ASSERT_TRUE(nearMarker) << x << ", " << y;
    }

  const PlotLayout crowded = layOutLightCurve(denseCurve(3000), pictureCanvas(1000, 600));
  const std::string crowdedStamped = drawPicture(crowded, PictureFormat::PNG, ALWAYS_STAMPED);
  const PixelDifference d =
      differenceOf(decodePng(crowdedStamped), decodePng(drawPicture(crowded, PictureFormat::PNG, NEVER_STAMPED)), 64);
  EXPECT_LT(d.over, 600 * 1000 / 500) << "pixels of another colour";

  // Up to 2000 points a PNG is drawn one by one, beyond that stamped.
  EXPECT_EQ(drawPicture(crowded, PictureFormat::PNG), crowdedStamped);
  const PlotLayout fewer = layOutLightCurve(denseCurve(2000), pictureCanvas(1000, 600));
  EXPECT_EQ(drawPicture(fewer, PictureFormat::PNG), drawPicture(fewer, PictureFormat::PNG, NEVER_STAMPED));
}

// Markers of one kind in one pixel are stamped once, the last of them, so that what lies
// over what stays as drawn: a marker of another observer between them is kept between them.
TEST(Picture, MarkersOfOneKindInOnePixelAreStampedOnce) {
  const CurvePoint abc{2459288.344, 8.80, PointKind::ESTIMATE, false, 0};
  const CurvePoint nearby{2459288.344, 8.8002, PointKind::ESTIMATE, false, 0};  // the same pixel
  const CurvePoint klm{2459288.344, 8.80, PointKind::ESTIMATE, false, 1};
  const CurvePoint later{2459297.479, 10.40, PointKind::ESTIMATE, false, 0};
  LightCurve curve = fixtureCurve();
  curve.points = {abc, nearby, abc, abc, klm, abc, nearby, abc, later};
  const PlotLayout layout = layOutLightCurve(curve, pictureCanvas(1000, 600));
  // The same layout with the markers that are to be left: the last ABC before KLM's, KLM's,
  // the last ABC after it.
  PlotLayout kept = layout;
  kept.markers = PointMarkers(CurvePoints{abc, klm, abc, later}, layout.markers.placement());
  // Both in one pixel, also when their places are taken to the nearest sixteenth of one.
  const auto pixelOf = [](double v) { return std::floor(std::round(v * 16) / 16); };
  ASSERT_NE(layout.markers[1].y, layout.markers[0].y);
  ASSERT_EQ(pixelOf(layout.markers[1].y), pixelOf(layout.markers[0].y));
  const PngImage expected = decodePng(drawPicture(kept, PictureFormat::PNG, ALWAYS_STAMPED));
  EXPECT_EQ(differenceOf(decodePng(drawPicture(layout, PictureFormat::PNG, ALWAYS_STAMPED)), expected, 0).over, 0);
  // Leaving out KLM's as well would be another picture.
  PlotLayout without = layout;
  without.markers = PointMarkers(CurvePoints{abc, later}, layout.markers.placement());
  EXPECT_GT(differenceOf(decodePng(drawPicture(without, PictureFormat::PNG, ALWAYS_STAMPED)), expected, 0).over, 0);
}

// The points of a phase diagram drawn again beyond 0 or 1 are lighter: their observers'
// colours with 60 % white in them, drawn before the rest so that they lie underneath.
TEST(Picture, APhaseDiagramsRepeatedPointsAreLighter) {
  const PlotLayout layout = layOutPhaseDiagram(fixtureCurve(), pictureCanvas(1000, 600), {2.5, 2459297.479});
  const std::vector<SvgShape> shapes = shapesOf(drawPicture(layout, PictureFormat::SVG));
  const auto lighter = [](Rgb c) {
    const auto mix = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v + (255 - v) * 0.6)); };
    return Rgb{mix(c.red), mix(c.green), mix(c.blue)};
  };
  std::vector<size_t> light, full;
  for (size_t i = 0; i < shapes.size(); ++i)
    for (int o = 0; o < 3; ++o) {
      if (ofColour(shapes[i], lighter(rgbOf(styleOfObserver(o).colour)))) light.push_back(i);
      if (ofColour(shapes[i], rgbOf(styleOfObserver(o).colour))) full.push_back(i);
    }
  // Points 1, 2, 4 and 5 are within 0.2 of 0 or 1; every point and each observer's legend
  // marker in its full colour.
  ASSERT_EQ(light.size(), 4u);
  EXPECT_EQ(full.size(), 6u + 3u);
  EXPECT_LT(light.back(), full.front());

  // Stamped, a lighter marker is lighter too.
  const PngImage png = decodePng(drawPicture(layout, PictureFormat::PNG, ALWAYS_STAMPED));
  const Marker again = layout.markers[0];
  ASSERT_TRUE(again.light);
  const Rgb seen = png.at(static_cast<int>(std::lround(again.x)), static_cast<int>(std::lround(again.y)));
  const Rgb meant = lighter(rgbOf(again.style.colour));
  EXPECT_LE(std::abs(seen.red - meant.red) + std::abs(seen.green - meant.green) + std::abs(seen.blue - meant.blue), 3);
}

TEST(Picture, PdfAndTheFormatsByExtension) {
  const std::string pdf =
      drawPicture(layOutLightCurve(fixtureCurve(), pictureCanvas(1000, 600)), PictureFormat::PDF);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);

  struct Case {
    const char* name;
    std::optional<PictureFormat> format;
  };
  for (const Case& c : {Case{"ss.png", PictureFormat::PNG}, Case{"C:\\KRIVKY\\SS.SVG", PictureFormat::SVG},
                        Case{"a.b/ss.Pdf", PictureFormat::PDF}, Case{"ss.dat", std::nullopt},
                        Case{"png", std::nullopt}, Case{"dir.png/ss", std::nullopt},
                        Case{"ss.png.txt", std::nullopt}, Case{"ss.", std::nullopt}})
    EXPECT_EQ(pictureFormatOf(c.name), c.format) << c.name;
}

}  // namespace
}  // namespace zorlog
