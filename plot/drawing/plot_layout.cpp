#include "plot/drawing/plot_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "plot/drawing/axes.h"
#include "plot/drawing/calendar.h"
#include "plot/drawing/ticks.h"

namespace zorlog {

namespace {

// Room around the points, as parts of the axes.
constexpr double TIME_MARGIN = 0.03;
constexpr double MAGNITUDE_MARGIN = 0.06;
// A magnitude axis never spans less than this, so that a few equal estimates do not look
// like wild changes.
constexpr double SHORTEST_MAGNITUDE_SPAN = 0.5;
// The legend goes below the curve when, beside it, less than this part of the width would be
// left for the curve.
constexpr double SMALLEST_FRAME_SHARE = 0.55;

const char* const FAINTER_THAN_TEXT = "fainter than";
const char* const UNCERTAIN_TEXT = "uncertain";
const char* const PHASE_NAME = "phase";

// A number as short as it can be written and still read back as itself: "7.1767".
std::string shortest(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : numberLabel(value, 6);
}

struct Span {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void take(double v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
};

class Layouter {
 public:
  struct Entry {
    Marker marker;
    std::string text;
    bool noMarker = false;
  };


  // Everything is laid out within the margin, then moved into place. With `fold`, the
  // phase diagram.
  Layouter(const LightCurve& curve, const Canvas& canvas, const TimeRange& range,
           const std::optional<PhaseFold>& fold = std::nullopt)
      : curve_(curve), c_(inner(canvas)), range_(range), fold_(fold) {
    layout_.canvas = canvas;
  }

  PlotLayout run() {
    gatherSpans();
    buildLegendEntries();
    placeFrameVertically();
    chooseMagnitudeRange();
    chooseMagnitudeTicks();
    placeFrameHorizontally();
    chooseTimeRange();
    chooseJulianDateTicks();
    if (!fold_) chooseDateTicks();
    placeNamesAndTitle();
    placeLegend();
    placement_ = {layout_.frame, layout_.firstJulianDate, layout_.lastJulianDate,
                  layout_.brightMagnitude, layout_.faintMagnitude, 0, fold_};
    moveBy(layout_.canvas.margin);
    layout_.markers = PointMarkers(curve_.points, placement_);
    return layout_;
  }

 private:
  static Canvas inner(Canvas c) {
    c.width -= 2 * c.margin;
    c.height -= 2 * c.margin;
    return c;
  }

  void moveBy(double d) {
    if (d == 0) return;
    const auto move = [d](double& x, double& y) {
      x += d;
      y += d;
    };
    const auto moveText = [&](Text& t) { move(t.x, t.y); };
    move(layout_.frame.left, layout_.frame.top);
    for (Text* t : {&layout_.title, &layout_.magnitudeName, &layout_.julianDateName, &layout_.dateName})
      moveText(*t);
    for (Tick& t : layout_.magnitudeTicks) {
      t.position += d;
      moveText(t.label);
    }
    for (auto* ticks : {&layout_.julianDateTicks, &layout_.dateTicks}) {
      for (Tick& t : *ticks) {
        t.position += d;
        moveText(t.label);
      }
    }
    placement_.shift = d;
    for (LegendEntry& e : layout_.legend) {
      move(e.marker.x, e.marker.y);
      moveText(e.text);
    }
  }

  double textWidth(const std::string& text) const {
    return static_cast<double>(text.size()) * c_.charWidth;
  }
  double snapped(double x) const { return snappedToGrid(c_, x); }

  void gatherSpans() {
    for (const CurvePoint& p : curve_.points) {
      time_.take(p.julianDate);
      magnitude_.take(p.magnitude);
      anyArrow_ = anyArrow_ || p.kind == PointKind::FAINTER_THAN;
      anyHollow_ = anyHollow_ || (p.uncertain && p.kind == PointKind::ESTIMATE);
    }
  }

  void buildLegendEntries() {
    const std::vector<int> counts = curve_.countOf();
    for (size_t i = 0; i < curve_.observers.size(); ++i) {
      const std::string name = curve_.observers[i].empty() ? "?" : curve_.observers[i];
      Marker m;
      m.style = styleOfObserver(static_cast<int>(i));
      entries_.push_back({m, name + " (" + std::to_string(counts[i]) + ")"});
    }
    if (anyArrow_) {
      Marker m;
      m.style = {MarkerShape::CIRCLE, NEUTRAL_COLOUR};
      m.arrow = true;
      entries_.push_back({m, FAINTER_THAN_TEXT});
    }
    if (anyHollow_) {
      Marker m;
      m.style = {MarkerShape::CIRCLE, NEUTRAL_COLOUR};
      m.hollow = true;
      entries_.push_back({m, UNCERTAIN_TEXT});
    }
    size_t longest = 0;
    for (const Entry& e : entries_) longest = std::max(longest, e.text.size());
    // Two cells of marker, a blank, the text.
    legendChars_ = 3 + static_cast<int>(longest);
    // A guess at the magnitude labels ("10.5") for the choice of the legend's place.
    const double besideWidth = c_.width - (legendChars_ + 2 + 6) * c_.charWidth;
    legendBeside_ = besideWidth >= SMALLEST_FRAME_SHARE * c_.width;
    if (!legendBeside_) legendRows_ = flowRows();
  }

  // The rows of the legend laid out in lines below the curve.
  int flowRows() const {
    int rows = 1;
    double x = 0;
    for (const Entry& e : entries_) {
      const double w = (3 + e.text.size() + LABEL_GAP) * c_.charWidth;
      if (x > 0 && x + w - LABEL_GAP * c_.charWidth > c_.width) {
        ++rows;
        x = 0;
      }
      x += w;
    }
    return rows;
  }

  void placeFrameVertically() {
    const double L = c_.lineHeight;
    // The row of Julian Dates and the row of dates; a phase diagram's row of phases.
    double below = c_.tickLength + (fold_ ? 1 : 2) * L;
    if (!legendBeside_) below += (1 + legendRows_) * L;
    placeFrameTopAndHeight(c_, below, frame_);
  }

  void chooseMagnitudeRange() {
    const double H = frame_.height;
    double span = magnitude_.high - magnitude_.low;
    const double widen = std::max(0.0, SHORTEST_MAGNITUDE_SPAN - span) / 2;
    span += 2 * widen;
    // The room above the brightest and below the faintest point as parts of the axis: a
    // marker fits whole, and a fainter-than arrow fits below its limit.
    const double brightShare = std::max(MAGNITUDE_MARGIN, c_.markerSize / H);
    double faintShare = brightShare + (anyArrow_ ? c_.arrowLength / H : 0);
    faintShare = std::min(faintShare, 0.8 - brightShare);
    const double total = span / (1 - brightShare - faintShare);
    layout_.brightMagnitude = magnitude_.low - widen - brightShare * total;
    layout_.faintMagnitude = magnitude_.high + widen + faintShare * total;
  }

  void chooseMagnitudeTicks() {
    layout_.magnitudeTicks = sideTicks(c_, frame_, layout_.brightMagnitude, layout_.faintMagnitude);
  }

  void placeFrameHorizontally() {
    // Room for "JD" and "UT" (or "phase") after the frame.
    const double right = c_.width - (static_cast<double>(axisName().size()) + 1) * c_.charWidth;
    placeFrameSides(c_, right, legendBeside_ ? legendChars_ : 0, layout_.magnitudeTicks, frame_, legendX_);
    layout_.frame = frame_;
  }

  // The name of the axis along the bottom.
  std::string axisName() const { return fold_ ? PHASE_NAME : "JD"; }

  void chooseTimeRange() {
    if (fold_) {
      // Room for a whole marker at either end.
      const double share = std::max(TIME_MARGIN / 3, 1.5 * c_.markerSize / frame_.width);
      const double margin = (LAST_PHASE - FIRST_PHASE) * share / (1 - 2 * share);
      layout_.firstJulianDate = FIRST_PHASE - margin;
      layout_.lastJulianDate = LAST_PHASE + margin;
      return;
    }
    const double low = range_.from.value_or(time_.low);
    const double high = range_.to.value_or(time_.high);
    double first = low, last = high;
    const double span = high - low;
    // The room at each free end, as a part of the whole axis: a marker fits whole, clear of
    // the magnitude axis.
    const double share = std::max(TIME_MARGIN, 1.5 * c_.markerSize / frame_.width);
    const int freeEnds = (range_.from ? 0 : 1) + (range_.to ? 0 : 1);
    const double margin = span > 0 ? span * share / (1 - freeEnds * share) : 0.5;
    if (!range_.from) first -= margin;
    if (!range_.to) last += margin;
    if (last - first <= 0) {
      first -= 0.5;
      last += 0.5;
    }
    layout_.firstJulianDate = first;
    layout_.lastJulianDate = last;
  }

  // A label centred under `x`, kept only when it lies whole under the frame.
  Text centredLabel(double x, const std::string& text, double y) const {
    Text label{snapped(x - textWidth(text) / 2), y, text};
    if (label.x < frame_.left - 1e-9 || label.x + textWidth(text) > frame_.right() + 1e-9)
      label.text.clear();
    return label;
  }

  double julianDateRowY() const { return frame_.bottom() + c_.tickLength + c_.lineHeight / 2; }
  double dateRowY() const { return julianDateRowY() + c_.lineHeight; }

  void chooseJulianDateTicks() {
    const double perDay = frame_.width / (layout_.lastJulianDate - layout_.firstJulianDate);
    // (A phase diagram's labels begin with "-0.2".)
    const size_t wholeDigits = numberLabel(layout_.lastJulianDate, 0).size() + (layout_.firstJulianDate < 0 ? 1 : 0);
    const double step = labelledStep(c_, perDay, wholeDigits);
    const int decimals = decimalsOf(step);
    for (double v : multiplesWithin(layout_.firstJulianDate, layout_.lastJulianDate, step)) {
      Tick t;
      t.position = layout_.xOf(v);
      t.label = centredLabel(t.position, numberLabel(v, decimals), julianDateRowY());
      layout_.julianDateTicks.push_back(t);
    }
  }

  void chooseDateTicks() {
    const double perDay = frame_.width / (layout_.lastJulianDate - layout_.firstJulianDate);
    DateStep chosen = dateSteps().back();
    for (const DateStep& step : dateSteps()) {
      if (shortestDays(step) * perDay >= (labelLength(step) + LABEL_GAP) * c_.charWidth) {
        chosen = step;
        break;
      }
    }
    bool anyLabel = false;
    for (const DateTick& d :
         dateTicksWithin(layout_.firstJulianDate, layout_.lastJulianDate, chosen)) {
      Tick t;
      t.position = layout_.xOf(d.julianDate);
      t.label = centredLabel(t.position, d.label, dateRowY());
      anyLabel = anyLabel || !t.label.text.empty();
      layout_.dateTicks.push_back(t);
    }
    // Within one night there may be no midnight to mark: the date at the start is named
    // at the left end, without a tick.
    if (!anyLabel) {
      layout_.dateTicks.clear();
      Tick t;
      t.position = std::numeric_limits<double>::quiet_NaN();
      t.label = {frame_.left, dateRowY(), dateText(utDateOf(layout_.firstJulianDate))};
      layout_.dateTicks.push_back(t);
    }
  }

  void placeNamesAndTitle() {
    const double L = c_.lineHeight;
    layout_.magnitudeName = {0, 1.5 * L, "mag"};
    layout_.julianDateName = {snapped(frame_.right() + c_.charWidth), julianDateRowY(), axisName()};
    if (!fold_) layout_.dateName = {snapped(frame_.right() + c_.charWidth), dateRowY(), "UT"};
    std::string title = fold_ ? phaseTitleOf(curve_, *fold_) : titleOf(curve_);
    const size_t fits = static_cast<size_t>(std::max(0.0, std::floor(c_.width / c_.charWidth)));
    // The period and epoch whole rather than cut off.
    if (fold_ && title.size() > fits) title = phaseTitleOf(curve_, *fold_, true);
    if (title.size() > fits) title.resize(fits);
    layout_.title = {snapped(std::max(0.0, (c_.width - textWidth(title)) / 2)), L / 2, title};
  }

  LegendEntry entryAt(const Entry& e, double x, double y) const {
    LegendEntry entry;
    entry.marker = e.marker;
    entry.marker.x = x + c_.charWidth;
    // An arrow is centred on its line: it starts half its length above the middle.
    entry.marker.y = e.marker.arrow ? y - c_.arrowLength / 2 : y;
    entry.text = {x + 3 * c_.charWidth, y, e.text};
    return entry;
  }

  void placeLegend() {
    const double L = c_.lineHeight;
    if (legendBeside_) {
      const size_t rows = static_cast<size_t>(std::max(1.0, std::floor(frame_.height / L)));
      std::vector<Entry> shown = entries_;
      if (shown.size() > rows) {
        const size_t hidden = shown.size() - (rows - 1);
        shown.resize(rows - 1);
        shown.push_back({Marker{}, "+" + std::to_string(hidden) + " more"});
        shown.back().noMarker = true;
      }
      for (size_t i = 0; i < shown.size(); ++i) {
        LegendEntry entry = entryAt(shown[i], legendX_, frame_.top + (static_cast<double>(i) + 0.5) * L);
        if (shown[i].noMarker) entry.text.x = legendX_;
        entry.hasMarker = !shown[i].noMarker;
        layout_.legend.push_back(entry);
      }
      return;
    }
    double x = 0;
    double y = (fold_ ? julianDateRowY() : dateRowY()) + 2 * L;
    for (const Entry& e : entries_) {
      const double w = (3 + e.text.size() + LABEL_GAP) * c_.charWidth;
      if (x > 0 && x + w - LABEL_GAP * c_.charWidth > c_.width) {
        x = 0;
        y += L;
      }
      layout_.legend.push_back(entryAt(e, x, y));
      x += w;
    }
  }

  const LightCurve& curve_;
  const Canvas c_;
  const TimeRange& range_;
  const std::optional<PhaseFold> fold_;
  PlotLayout layout_;
  MarkerPlacement placement_;
  Rect frame_;
  Span time_, magnitude_;
  bool anyArrow_ = false, anyHollow_ = false;
  std::vector<Entry> entries_;
  int legendChars_ = 0;
  bool legendBeside_ = true;
  int legendRows_ = 0;
  double legendX_ = 0;
};

}  // namespace

MarkerStyle styleOfObserver(int observer) {
  return {static_cast<MarkerShape>(observer % SHAPE_COUNT), observer % COLOUR_COUNT};
}

double PlotLayout::xOf(double julianDate) const {
  return placeAlong(frame.left, frame.width, julianDate, firstJulianDate, lastJulianDate);
}

double PlotLayout::yOf(double magnitude) const {
  return placeAlong(frame.top, frame.height, magnitude, brightMagnitude, faintMagnitude);
}

double PhaseFold::phaseOf(double julianDate) const {
  const double cycles = (julianDate - epoch) / period;
  const double phase = cycles - std::floor(cycles);
  return phase < 1 ? phase : 0;
}

PointMarkers::PointMarkers(CurvePoints points, const MarkerPlacement& placement)
    : points_(std::move(points)), placement_(placement) {
  if (placement_.fold) {
    for (size_t i = 0; i < points_.size(); ++i) {
      const double phase = placement_.fold->phaseOf(points_[i].julianDate);
      if (phase + 1 <= LAST_PHASE || phase - 1 >= FIRST_PHASE) repeated_.push_back(static_cast<std::uint32_t>(i));
    }
  }
  count_ = repeated_.size() + points_.size();
}

// Where the layout put a marker before it moved everything: the same sums, so that the
// numbers come out the same to the last bit.
Marker PointMarkers::operator[](size_t k) const {
  const bool again = k < repeated_.size();
  const size_t i = again ? repeated_[k] : k - repeated_.size();
  const CurvePoint p = points_[i];
  const MarkerPlacement& at = placement_;
  double along = p.julianDate;
  if (at.fold) {
    along = at.fold->phaseOf(p.julianDate);
    if (again) along += along + 1 <= LAST_PHASE ? 1 : -1;
  }
  Marker m;
  m.x = placeAlong(at.frame.left, at.frame.width, along, at.firstJulianDate, at.lastJulianDate);
  m.y = placeAlong(at.frame.top, at.frame.height, p.magnitude, at.brightMagnitude, at.faintMagnitude);
  if (at.shift != 0) {
    m.x += at.shift;
    m.y += at.shift;
  }
  m.style = styleOfObserver(p.observer);
  m.arrow = p.kind == PointKind::FAINTER_THAN;
  m.hollow = p.uncertain;
  m.light = again;
  m.point = static_cast<int>(i);
  return m;
}

std::string titleOf(const LightCurve& curve) {
  Span time;
  for (const CurvePoint& p : curve.points) time.take(p.julianDate);
  const std::string first = dateText(utDateOf(time.low));
  const std::string last = dateText(utDateOf(time.high));
  return curve.star + ", " + (first == last ? first : first + " to " + last);
}

PlotLayout layOutLightCurve(const LightCurve& curve, const Canvas& canvas,
                            const TimeRange& range) {
  return Layouter(curve, canvas, range).run();
}

std::string phaseTitleOf(const LightCurve& curve, const PhaseFold& fold, bool brief) {
  if (brief) return curve.star + ", P=" + shortest(fold.period) + " d, E=" + shortest(fold.epoch);
  return curve.star + ", period " + shortest(fold.period) + " d, epoch JD " + shortest(fold.epoch);
}

PlotLayout layOutPhaseDiagram(const LightCurve& curve, const Canvas& canvas, const PhaseFold& fold) {
  return Layouter(curve, canvas, {}, fold).run();
}

}  // namespace zorlog
