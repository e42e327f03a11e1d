/*
 * Turns a star's observation lines into one inline SVG element. The builder accepts the lines that
 * can be drawn, the layout places their markers, and a copy of that layout without markers goes
 * through the shared Cairo drawing to give the frame. The markers are then written over it as path
 * elements. Each finds its line again through its point index, so the list of accepted lines has
 * to keep the builder's order.
 */
#include "archive/web/curve_svg.h"

#include <cstdio>
#include <stdexcept>

#include "archive/web/web_text.h"
#include "plot/drawing/light_curve.h"
#include "plot/drawing/palette.h"
#include "plot/drawing/picture.h"
#include "tools/pairings.h"

namespace zorlog {

namespace {

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The path of a marker, of the shapes zorlog-plot's pictures draw.
std::string markerPath(const Marker& m, const Canvas& canvas) {
  // An outline without corners stands for a circle, written as two half arcs because SVG draws
  // nothing for an arc that ends where it starts. With markerSize 6 at (100, 50) the path is
  // "M97.00 50.00 a3.00 3.00 0 1 0 6.00 0 a3.00 3.00 0 1 0 -6.00 0 Z".
  const MarkerOutline outline = markerOutline(m, canvas);
  if (outline.count == 0) {
    const std::string r = number(canvas.markerSize / 2);
    return "M" + number(m.x - canvas.markerSize / 2) + " " + number(m.y) + " a" + r + " " + r + " 0 1 0 " +
           number(canvas.markerSize) + " 0 a" + r + " " + r + " 0 1 0 " + number(-canvas.markerSize) + " 0 Z";
  }
  std::string d;
  for (int i = 0; i < outline.count; ++i) {
    // The corners are offsets from the marker's centre, not positions in the picture.
    const auto [dx, dy] = outline.corners[static_cast<size_t>(i)];
    d += (i == 0 ? "M" : " L") + number(m.x + dx) + " " + number(m.y + dy);
  }
  return d + " Z";
}

std::string colourOf(int colour) {
  const Rgb c = rgbOf(colour);
  // Room for "#", six digits and the final zero, which holds for components from 0 to 255: 255,
  // 128, 0 gives "#ff8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

// What the tooltip says of an observation.
std::string tooltipOf(const OutputLineFields& f) {
  std::string text = (f.observer.empty() ? std::string("-") : f.observer) + "  " + f.utDate + f.dayFraction +
                     " UT  JD " + f.julianDate + "  " +
                     (f.brightnessKind == LineBrightness::FAINTER_THAN ? "fainter than " : "") + f.brightness;
  if (isUncertain(f)) text += " :";
  if (!f.estimates.empty()) text += "  " + f.estimates;
  // The whole text is escaped once here, so pointElement puts it into the title as it is.
  return htmlOfFile(text);
}

std::string pointElement(const Marker& m, const Canvas& canvas, const OutputLineFields& f,
                         const std::optional<std::string>& highlight) {
  const std::string colour = colourOf(m.style.colour);
  std::string classes = "point";
  // Without a highlight no point is "chosen" or "other", so the stylesheet neither outlines nor
  // fades one.
  if (highlight) classes += upperCased(*highlight) == upperCased(f.observer) ? " chosen" : " other";
  const std::string paint = m.hollow ? "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\""
                                     : "fill=\"" + colour + "\"";
  return "<path class=\"" + classes + "\" d=\"" + markerPath(m, canvas) + "\" " + paint + " data-jd=\"" +
         html(f.julianDate) + "\" data-mag=\"" + html(f.brightness) + "\" data-observer=\"" + htmlOfFile(f.observer) +
         "\" data-fainter=\"" + (m.arrow ? "1" : "0") + "\"><title>" + tooltipOf(f) + "</title></path>\n";
}

// Cairo's SVG document as an element of the page: its own opening tag replaced by one that
// scales with the page, the XML declaration left out.
std::string inlineFrame(const std::string& document, const std::string& label) {
  const size_t open = document.find("<svg");
  // A missing start tag passes its npos on, so the check of openEnd below covers both cases.
  const size_t openEnd = open == std::string::npos ? open : document.find('>', open);
  const size_t close = document.rfind("</svg>");
  if (openEnd == std::string::npos || close == std::string::npos || close < openEnd)
    throw std::runtime_error("the picture cannot be drawn: Cairo's SVG has no svg element");
  // The closing tag is cut off as well: curveSvg appends the points and then closes the element
  // itself. The label goes in unescaped, so the caller must have escaped it.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" class=\"curve\""
         " viewBox=\"0 0 " + std::to_string(CURVE_WIDTH) + " " + std::to_string(CURVE_HEIGHT) +
         "\" role=\"img\" aria-label=\"" + label + "\">\n" + document.substr(openEnd + 1, close - openEnd - 1);
}

}  // namespace

std::string curveSvg(const std::vector<OutputLineFields>& lines, const TimeRange& range,
                     const std::optional<std::string>& highlight) {
  LightCurveBuilder builder;
  std::vector<const OutputLineFields*> drawn;
  // Only accepted lines enter `drawn`. If the second of three lines is refused, index 1 means the
  // third line. The pointers refer into `lines`, which stays unchanged meanwhile.
  for (const OutputLineFields& f : lines)
    if (builder.add(f)) drawn.push_back(&f);
  const LightCurve curve = builder.finish();
  if (curve.points.empty()) return "";
  const PlotLayout layout = layOutLightCurve(curve, pictureCanvas(CURVE_WIDTH, CURVE_HEIGHT), range);
  // The frame, the texts and the legend by zorlog-plot's drawing; the points drawn here.
  PlotLayout frame = layout;
  // Only the copy loses its markers; `layout` keeps them for the loop below. Left in, they would
  // be drawn twice.
  frame.markers.clear();
  std::string svg = inlineFrame(drawPicture(frame, PictureFormat::SVG), "Light curve of " + htmlOfFile(curve.star));
  svg += "<g class=\"points\">\n";
  for (const Marker& m : layout.markers)
    if (m.point >= 0) svg += pointElement(m, layout.canvas, *drawn[static_cast<size_t>(m.point)], highlight);
  return svg + "</g>\n</svg>\n";
}

}  // namespace zorlog
