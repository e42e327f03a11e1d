// The geometry of a light-curve picture, computed once for a drawing surface and then
// drawn as it stands by either back end (Cairo for PNG, SVG and PDF; Braille cells for the
// terminal): axis ranges, round ticks, the inverted magnitude axis, every marker's place,
// the legend, the title and the calendar dates under the Julian Date axis.
//
// Coordinates are those of the surface: x to the right, y downwards, in its own unit
// (pixels, points, or the dots of Braille cells). A text is given by the left end of its
// line and the middle of its height.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plot/drawing/light_curve.h"

namespace zorlog {

// What the geometry needs to know about a drawing surface.
struct Canvas {
  double width = 0;
  double height = 0;
  double charWidth = 0;     // every text is in a font of fixed width
  double lineHeight = 0;    // the height of a text line
  double markerSize = 0;    // the width and height of a marker
  double arrowLength = 0;   // from the limit down to the tip of a fainter-than arrow
  double tickLength = 0;    // ticks stand out of the frame by this much; 0: drawn within
  bool textOnGrid = false;  // texts start at whole multiples of charWidth (character cells)
  double margin = 0;        // left free all round
};

// The shapes of markers; each observer has a shape and a colour.
enum class MarkerShape { CIRCLE, SQUARE, DIAMOND, TRIANGLE, HEXAGON, CROSS };
inline constexpr int SHAPE_COUNT = 6;
inline constexpr int COLOUR_COUNT = 7;
// The colour of the explanations in the legend (no observer's).
inline constexpr int NEUTRAL_COLOUR = -1;

struct MarkerStyle {
  MarkerShape shape = MarkerShape::CIRCLE;
  int colour = 0;  // 0 .. COLOUR_COUNT - 1, or NEUTRAL_COLOUR
};
// Shapes and colours go round separately, so that 42 observers have 42 different markers.
MarkerStyle styleOfObserver(int observer);

struct Marker {
  double x = 0;             // the centre; for an arrow the limit, where it starts
  double y = 0;
  MarkerStyle style;
  bool hollow = false;      // an uncertain estimate: only the outline
  bool arrow = false;       // a fainter-than estimate: a downward arrow from its limit
  bool light = false;       // a point of a phase diagram drawn again outside 0 .. 1: lighter
  int point = -1;           // the index into LightCurve::points; -1 in the legend
};

struct Text {
  double x = 0;  // the left end
  double y = 0;  // the middle of the line
  std::string text;
};

struct Tick {
  double position = 0;  // x on the time axis, y on the magnitude axis
  Text label;           // empty text when there is no room for it
};

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// The fold of a phase diagram: each point at the phase of its Julian Date in the period,
// counted from the epoch (phase 0), from 0 up to 1.
struct PhaseFold {
  double period = 1;  // days
  double epoch = 0;   // a Julian Date
  double phaseOf(double julianDate) const;
};
// The phases a phase diagram shows: a point within 0.2 of an end is drawn again beyond the
// other end.
inline constexpr double FIRST_PHASE = -0.2;
inline constexpr double LAST_PHASE = 1.2;

// Where the points of a curve go on a surface: the frame and the values at its sides, as
// the layout computed them, and how far everything was moved after.
struct MarkerPlacement {
  Rect frame;
  double firstJulianDate = 0, lastJulianDate = 0;  // of a phase diagram the first and last phase
  double brightMagnitude = 0, faintMagnitude = 0;
  double shift = 0;  // added to x and y
  std::optional<PhaseFold> fold;  // a phase diagram's
};

// The markers of a curve's points, one for each in the order of the points, each made when
// asked for from its point and the axes: a layout of a million points holds no marker of
// its own, only the curve's points (shared, not copied). A phase diagram's markers begin
// with the points drawn again beyond 0 or 1 (lighter, so that they lie under the others),
// which it lists by number (4 bytes each).
class PointMarkers {
 public:
  using const_iterator = MadeOnDemandIterator<PointMarkers, Marker>;

  PointMarkers() = default;
  PointMarkers(CurvePoints points, const MarkerPlacement& placement);

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Marker operator[](size_t i) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }
  // None is left.
  void clear() { count_ = 0; }
  const MarkerPlacement& placement() const { return placement_; }

 private:
  CurvePoints points_;
  MarkerPlacement placement_;
  std::vector<std::uint32_t> repeated_;  // of a phase diagram: the points drawn twice
  size_t count_ = 0;
};

struct LegendEntry {
  Marker marker;
  bool hasMarker = true;  // false for the line that counts the entries left out
  Text text;
};

struct PlotLayout {
  Canvas canvas;
  Rect frame;  // the area of the curve; the axes are its left and bottom sides
  // The Julian Dates at the left and right sides of the frame, and the magnitudes at its
  // top (the brighter) and bottom.
  double firstJulianDate = 0, lastJulianDate = 0;
  double brightMagnitude = 0, faintMagnitude = 0;

  Text title;
  Text magnitudeName;     // "mag", above the magnitude labels
  Text julianDateName;    // "JD", at the end of the row of Julian Date labels ("phase")
  Text dateName;          // "UT", at the end of the row of dates (none in a phase diagram)
  std::vector<Tick> magnitudeTicks;
  std::vector<Tick> julianDateTicks;  // of a phase diagram: the phases
  std::vector<Tick> dateTicks;
  PointMarkers markers;  // one for each point, in the order of the points
  std::vector<LegendEntry> legend;
  // Of a periodogram: its curve, the corners of one line in the order drawn; the marks of
  // its peaks and their numbers beside them.
  std::vector<std::pair<double, double>> line;
  std::vector<Marker> marks;
  std::vector<Text> notes;

  double xOf(double julianDate) const;
  double yOf(double magnitude) const;
};

// The place of `value` on a side of `length` from `start`, where `first` lies at the start
// and `last` at the end.
inline double placeAlong(double start, double length, double value, double first, double last) {
  return start + (value - first) / (last - first) * length;
}

// Limits the time axis to a range asked for; each end may be left to the points.
struct TimeRange {
  std::optional<double> from;
  std::optional<double> to;
};

// The title: the star and the UT dates of its first and last point.
std::string titleOf(const LightCurve& curve);

// The layout of `curve` (at least one point) on `canvas`.
PlotLayout layOutLightCurve(const LightCurve& curve, const Canvas& canvas,
                            const TimeRange& range = {});

// The title of a phase diagram: the star, the period and the epoch
// ("SS Cyg, period 7.3 d, epoch JD 2459300.394"; `brief`: "SS Cyg, P=7.3 d, E=2459300.394").
std::string phaseTitleOf(const LightCurve& curve, const PhaseFold& fold, bool brief = false);
// The phase diagram of `curve` (at least one point) on `canvas`: the phase from FIRST_PHASE
// to LAST_PHASE along the bottom (with room for a marker beyond), the magnitude as in the
// light curve.
PlotLayout layOutPhaseDiagram(const LightCurve& curve, const Canvas& canvas, const PhaseFold& fold);

}  // namespace zorlog
