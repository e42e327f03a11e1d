/*
 * Checks the layouts by rules that must hold on any surface instead of by fixed coordinates: most
 * tests lay out the fixture curve on pictures and terminals of several sizes and compare the
 * frame, markers, ticks, texts and legend with each other. Values are often worked back from
 * positions through the frame and the ends of the axes, so a marker or label that disagrees with
 * its axis fails. Special cases (one point, a single night, a given range, too many observers, a
 * narrow terminal) have curves or surfaces of their own, and the last test folds the fixture into
 * a phase diagram.
 */
#include "plot/drawing/plot_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "plot/drawing/braille.h"
#include "plot/drawing/calendar.h"
#include "plot/drawing/picture.h"
#include "plot/drawing/test_fixture.h"
#include "plot/drawing/ticks.h"

namespace zorlog {
namespace {

struct Surface {
  // Passed to SCOPED_TRACE, so that a failure inside a loop over the surfaces says which one it
  // was.
  const char* name;
  Canvas canvas;
};

// Sizes differ widely and so do the units, so the tests measure in the canvas's own charWidth,
// markerSize and arrowLength, not in absolute numbers.
std::vector<Surface> surfaces() {
  return {{"picture 1000x600", pictureCanvas(1000, 600)},
          {"picture 400x300", pictureCanvas(400, 300)},
          {"picture 3000x1800", pictureCanvas(3000, 1800)},
          {"terminal 80x24", terminalCanvas(80, 24)},
          {"terminal 40x12", terminalCanvas(40, 12)}};
}

// Counts bytes as characters, which holds for the plain ASCII texts used here: "2021-03-14" ends
// 10 charWidths after its x.
double textEnd(const Text& t, const Canvas& c) {
  return t.x + static_cast<double>(t.text.size()) * c.charWidth;
}

// The sides belong to the rectangle, and the 1e-9 absorbs rounding for a marker that just touches
// one.
bool within(const Rect& r, double x, double y) {
  return x >= r.left - 1e-9 && x <= r.right() + 1e-9 && y >= r.top - 1e-9 && y <= r.bottom() + 1e-9;
}

TEST(PlotLayout, EveryPointIsOneMarkerAtItsPlaceOnTheAxes) {
  const LightCurve curve = fixtureCurve();
  for (const Surface& s : surfaces()) {
    SCOPED_TRACE(s.name);
    const PlotLayout l = layOutLightCurve(curve, s.canvas);
    const Rect& f = l.frame;
    // Bright at the top: the magnitude axis is inverted.
    EXPECT_LT(l.brightMagnitude, l.faintMagnitude);
    EXPECT_LT(l.firstJulianDate, l.lastJulianDate);
    // An ASSERT, because the loop below uses the same index for the markers and for the curve's
    // points.
    ASSERT_EQ(l.markers.size(), curve.points.size());
    for (size_t i = 0; i < l.markers.size(); ++i) {
      const CurvePoint& p = curve.points[i];
      // The marker is made on demand and returned by value; binding it to a const reference keeps
      // it alive until the end of this round.
      const Marker& m = l.markers[i];
      EXPECT_EQ(m.point, static_cast<int>(i));
      // The expected x is the point's share of the time axis times the frame's width: a date
      // halfway between the ends lies in the middle of the frame.
      EXPECT_NEAR(m.x, f.left + (p.julianDate - l.firstJulianDate) /
                                    (l.lastJulianDate - l.firstJulianDate) * f.width, 1e-9);
      EXPECT_NEAR(m.y, f.top + (p.magnitude - l.brightMagnitude) /
                                   (l.faintMagnitude - l.brightMagnitude) * f.height, 1e-9);
      EXPECT_EQ(m.arrow, p.kind == PointKind::FAINTER_THAN) << i;
      EXPECT_EQ(m.hollow, p.uncertain) << i;
      EXPECT_EQ(m.style.colour, styleOfObserver(p.observer).colour);
      EXPECT_EQ(m.style.shape, styleOfObserver(p.observer).shape);
      // Whole markers, and whole arrows below their limits, fit in the frame.
      const double r = s.canvas.markerSize / 2;
      // Two opposite corners of the marker's square are enough: when both are in the frame, so is
      // everything between them.
      EXPECT_TRUE(within(f, m.x - r, m.y - r) && within(f, m.x + r, m.y + r)) << i;
      if (m.arrow) {
        EXPECT_TRUE(within(f, m.x, m.y + s.canvas.arrowLength)) << i;
      }
    }
    // 8.40 (point 5) is the brightest, so the highest; the limit 11.50 (point 2) the lowest.
    for (size_t i = 0; i < l.markers.size(); ++i) {
      // Point 5 is left out because a strict comparison with itself would fail; the same goes for
      // point 2 below.
      if (i != 5) {
        EXPECT_LT(l.markers[5].y, l.markers[i].y) << i;
      }
      if (i != 2) {
        EXPECT_GT(l.markers[2].y, l.markers[i].y) << i;
      }
    }
    // The dates are those of the first and last point: 2459288.344 is 2021-03-14.844 and
    // 2459297.479 is 2021-03-23.979.
    EXPECT_EQ(l.title.text, "SS Cyg, 2021-03-14 to 2021-03-23");
  }
}

TEST(PlotLayout, RoundTicksTheirLabelsAndTheDatesUnderTheJulianDates) {
  const LightCurve curve = fixtureCurve();
  for (const Surface& s : surfaces()) {
    SCOPED_TRACE(s.name);
    const Canvas& c = s.canvas;
    const PlotLayout l = layOutLightCurve(curve, c);
    const Rect& f = l.frame;

    // Magnitudes: at least two, evenly spaced by a round step, growing downwards, the labels
    // right of nothing and left of the frame.
    ASSERT_GE(l.magnitudeTicks.size(), 2u);
    const double perMagnitude = f.height / (l.faintMagnitude - l.brightMagnitude);
    // The distance between two neighbouring ticks, turned back into magnitudes: 40 units apart at
    // 80 units per magnitude is a step of 0.5.
    const double step = (l.magnitudeTicks[1].position - l.magnitudeTicks[0].position) / perMagnitude;
    // Asking for slightly less than a round step must give that step again. For 0.5 the question
    // is 0.4995 and the answer 0.5; a step of 0.4 would ask for 0.3996, also get 0.5, and fail.
    EXPECT_NEAR(roundStepAtLeast(step * 0.999), step, 1e-9);
    for (const Tick& t : l.magnitudeTicks) {
      const double value = l.brightMagnitude + (t.position - f.top) / perMagnitude;
      // Each tick has to be a whole multiple of the step, not merely one step away from its
      // neighbour.
      EXPECT_NEAR(value / step, std::round(value / step), 1e-6);
      EXPECT_EQ(t.label.text, numberLabel(value, decimalsOf(step)));
      EXPECT_GE(t.label.x, 0);
      EXPECT_LE(textEnd(t.label, c), f.left);
      EXPECT_NEAR(t.label.y, t.position, 1e-9);
    }

    // Julian Dates and dates: round values and midnights, labels whole under the frame and
    // apart from each other.
    for (const std::vector<Tick>* row : {&l.julianDateTicks, &l.dateTicks}) {
      double lastEnd = -1;
      size_t labels = 0;
      for (const Tick& t : *row) {
        // A tick without room for its label keeps its place in the row with an empty text, so it
        // takes no part in the spacing check.
        if (t.label.text.empty()) continue;
        ++labels;
        EXPECT_GE(t.label.x, f.left - 1e-9);
        EXPECT_LE(textEnd(t.label, c), f.right() + 1e-9);
        // At least one character's width stays free after the label before. This also requires the
        // ticks to run from left to right.
        EXPECT_GT(t.label.x, lastEnd + c.charWidth - 1e-9) << t.label.text;
        EXPECT_GT(t.label.y, f.bottom());
        lastEnd = textEnd(t.label, c);
      }
      EXPECT_GE(labels, 1u);
    }
    for (const Tick& t : l.julianDateTicks) {
      if (t.label.text.empty()) continue;
      const double jd = l.firstJulianDate + (t.position - f.left) / f.width *
                                                (l.lastJulianDate - l.firstJulianDate);
      // The label is read back as a number and compared with the date at its tick, so a label
      // rounded to too few decimals fails.
      EXPECT_NEAR(std::stod(t.label.text), jd, 1e-6);
    }
    for (const Tick& t : l.dateTicks) {
      // A date named without a tick has NaN as its position, which cannot be turned back into a
      // Julian Date.
      if (std::isnan(t.position)) continue;
      const double jd = l.firstJulianDate + (t.position - f.left) / f.width *
                                                (l.lastJulianDate - l.firstJulianDate);
      // A midnight, and the label its date (or its first characters: month or year).
      EXPECT_NEAR(jd - 0.5, std::round(jd - 0.5), 1e-6);
      // The 1e-6 of a day keeps a midnight that rounding put slightly too early from counting as
      // the day before. Only as many characters as the label has are compared: 7 for "2021-03".
      EXPECT_EQ(dateText(utDateOf(jd + 1e-6)).substr(0, t.label.text.size()), t.label.text);
    }
    EXPECT_EQ(l.magnitudeName.text, "mag");
    EXPECT_EQ(l.julianDateName.text, "JD");
    EXPECT_EQ(l.dateName.text, "UT");
    EXPECT_GE(l.julianDateName.x, f.right());
    EXPECT_LE(textEnd(l.dateName, c), c.width);
  }
}

TEST(PlotLayout, TheLegendNamesEachObserverWithItsMarkerAndExplainsTheSymbols) {
  const LightCurve curve = fixtureCurve();
  for (const Surface& s : surfaces()) {
    SCOPED_TRACE(s.name);
    const PlotLayout l = layOutLightCurve(curve, s.canvas);
    std::vector<std::string> texts;
    // Shape and colour together; two observers with the same marker would leave fewer than three
    // entries in the set.
    std::set<std::pair<int, int>> styles;
    for (const LegendEntry& e : l.legend) {
      texts.push_back(e.text.text);
      EXPECT_TRUE(e.hasMarker);
      EXPECT_LE(textEnd(e.text, s.canvas), s.canvas.width + 1e-9);
      EXPECT_GE(e.marker.x - s.canvas.markerSize / 2, 0);
      // Never over the curve.
      EXPECT_FALSE(within(l.frame, e.text.x, e.text.y) &&
                   e.text.x < l.frame.right() - 1e-9);
    }
    // The observers come first, in the order of their numbers, each with its count of points: ABC
    // has points 0 and 2. The two symbols follow, as the curve has a point of either kind.
    EXPECT_EQ(texts, (std::vector<std::string>{"ABC (2)", "KLM (2)", "XYZ (2)", "fainter than",
                                               "uncertain"}));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(l.legend[i].marker.style.colour, styleOfObserver(i).colour);
      styles.insert({static_cast<int>(l.legend[i].marker.style.shape), l.legend[i].marker.style.colour});
      EXPECT_FALSE(l.legend[i].marker.hollow || l.legend[i].marker.arrow);
    }
    EXPECT_EQ(styles.size(), 3u);
    EXPECT_TRUE(l.legend[3].marker.arrow);
    EXPECT_TRUE(l.legend[4].marker.hollow);
    EXPECT_EQ(l.legend[3].marker.style.colour, NEUTRAL_COLOUR);
  }
}

TEST(PlotLayout, TextsOfTheTerminalStartInCharacterCells) {
  const Canvas c = terminalCanvas(80, 24);
  const PlotLayout l = layOutLightCurve(fixtureCurve(), c);
  std::vector<Text> texts = {l.title, l.magnitudeName, l.julianDateName, l.dateName};
  for (const auto* ticks : {&l.magnitudeTicks, &l.julianDateTicks, &l.dateTicks})
    for (const Tick& t : *ticks) texts.push_back(t.label);
  for (const LegendEntry& e : l.legend) texts.push_back(e.text);
  // On this surface x is in dots, so a remainder would place the text between two character cells.
  // Labels left empty are held to the same rule.
  for (const Text& t : texts) EXPECT_DOUBLE_EQ(std::fmod(t.x, DOTS_ACROSS), 0) << t.text;
  EXPECT_DOUBLE_EQ(std::fmod(l.frame.left, DOTS_ACROSS), 0);
  EXPECT_DOUBLE_EQ(std::fmod(l.frame.top, DOTS_DOWN), 0);
  EXPECT_DOUBLE_EQ(std::fmod(l.frame.height, DOTS_DOWN), 0);
}

// Fills the curve directly instead of through LightCurveBuilder. The observer numbers in `points`
// refer to the names made here, so they must be below `observers`.
LightCurve curveOf(const std::vector<CurvePoint>& points, int observers) {
  LightCurve curve;
  curve.star = "R CrB";
  for (int i = 0; i < observers; ++i) curve.observers.push_back("O" + std::to_string(i));
  curve.points = points;
  return curve;
}

TEST(PlotLayout, OnePointARangeAskedForAndALongLegend) {
  const Canvas c = pictureCanvas(1000, 600);
  // One point: the axes still span something, the point in the middle.
  const PlotLayout one = layOutLightCurve(curveOf({{2459288.344, 6.0, PointKind::ESTIMATE, false, 0}}, 1), c);
  EXPECT_NEAR(one.markers[0].x, one.frame.left + one.frame.width / 2, 1e-9);
  // With a single point the smallest and largest values coincide, and placeAlong would divide by
  // zero if they were the ends of an axis. Both axes are therefore widened, here to at least half
  // a magnitude and one day.
  EXPECT_GE(one.faintMagnitude - one.brightMagnitude, 0.5);
  EXPECT_GE(one.lastJulianDate - one.firstJulianDate, 1.0);
  EXPECT_EQ(one.title.text, "R CrB, 2021-03-14");
  // Within one night, where no midnight falls, the date is named at the left end, without
  // a tick.
  const PlotLayout night = layOutLightCurve(
      curveOf({{2459288.30, 6.0, PointKind::ESTIMATE, false, 0},
               {2459288.45, 6.2, PointKind::ESTIMATE, false, 0}}, 1), c);
  // Both points lie between the midnights 2459287.5 and 2459288.5, so the only entry is the date
  // named at the left end.
  ASSERT_EQ(night.dateTicks.size(), 1u);
  EXPECT_TRUE(std::isnan(night.dateTicks[0].position));
  EXPECT_EQ(night.dateTicks[0].label.text, "2021-03-14");
  EXPECT_DOUBLE_EQ(night.dateTicks[0].label.x, night.frame.left);
  // Julian Dates in the night need decimals.
  size_t labelled = 0;
  for (const Tick& t : night.julianDateTicks) {
    if (t.label.text.empty()) continue;
    ++labelled;
    EXPECT_NE(t.label.text.find('.'), std::string::npos) << t.label.text;
  }
  EXPECT_GE(labelled, 2u);

  // The range asked for is the time axis.
  const LightCurve curve = fixtureCurve();
  const PlotLayout asked = layOutLightCurve(curve, c, {2459280.0, 2459300.0});
  EXPECT_DOUBLE_EQ(asked.firstJulianDate, 2459280.0);
  EXPECT_DOUBLE_EQ(asked.lastJulianDate, 2459300.0);
  // 2459290 is 10 of the 20 days into the range, hence half the frame's width.
  EXPECT_NEAR(asked.xOf(2459290.0), asked.frame.left + asked.frame.width / 2, 1e-9);
  const PlotLayout from = layOutLightCurve(curve, c, {2459280.0, std::nullopt});
  EXPECT_DOUBLE_EQ(from.firstJulianDate, 2459280.0);
  // The open end is left to the points, and lies beyond the last one at 2459297.479.
  EXPECT_GT(from.lastJulianDate, 2459297.479);

  // More observers than lines beside the frame: the last line counts the rest.
  std::vector<CurvePoint> many;
  // One point for each of 40 observers, so that every observer claims a legend line of its own.
  for (int i = 0; i < 40; ++i) many.push_back({2459288.0 + i, 8.0 + i * 0.01, PointKind::ESTIMATE, false, i});
  const PlotLayout crowded = layOutLightCurve(curveOf(many, 40), terminalCanvas(80, 24));
  ASSERT_FALSE(crowded.legend.empty());
  const LegendEntry& last = crowded.legend.back();
  EXPECT_FALSE(last.hasMarker);
  // The last line is not an observer, so the legend names one fewer than its size: with 15 lines,
  // 14 are named and the last reads "+26 more".
  EXPECT_EQ(last.text.text, "+" + std::to_string(40 - (crowded.legend.size() - 1)) + " more");
  EXPECT_LE(last.text.y, crowded.frame.bottom());
}

TEST(PlotLayout, ANarrowSurfaceHasTheLegendBelowTheCurve) {
  LightCurve curve = fixtureCurve();
  // With its count the long name takes 24 of the 40 columns, too many to put the legend beside the
  // curve and keep a usable frame.
  curve.observers = {"A LONG OBSERVER NAME", "KLM", "XYZ"};
  const Canvas c = terminalCanvas(40, 20);
  const PlotLayout l = layOutLightCurve(curve, c);
  ASSERT_EQ(l.legend.size(), 5u);
  for (const LegendEntry& e : l.legend) {
    // As y grows downwards, a greater y than that of the row of dates means below it.
    EXPECT_GT(e.text.y, l.dateName.y) << e.text.text;
    EXPECT_LT(e.text.y, c.height) << e.text.text;
    EXPECT_LE(textEnd(e.text, c), c.width) << e.text.text;
  }
  // The frame keeps most of the width.
  EXPECT_GT(l.frame.width, c.width * 0.7);
}

// The phase diagram: each point at its phase from the epoch, those within 0.2 of 0 or 1
// again beyond the other end (lighter, first, so that they lie under the rest), the
// magnitudes as in the light curve.
TEST(PlotLayout, APhaseDiagramFoldsThePointsOnThePeriod) {
  const LightCurve curve = fixtureCurve();
  // The epoch is the date of point 5, which gives it phase exactly 0 and so tests the edge of the
  // fold.
  const PhaseFold fold{2.5, 2459297.479};
  for (const Surface& s : surfaces()) {
    SCOPED_TRACE(s.name);
    const PlotLayout l = layOutPhaseDiagram(curve, s.canvas, fold);
    const PlotLayout light = layOutLightCurve(curve, s.canvas);
    // From -0.2 to 1.2, and room for whole markers at the ends.
    EXPECT_LT(l.xOf(FIRST_PHASE) - l.frame.left, s.canvas.markerSize * 3);
    // Half a marker is the least that keeps one centred on the first phase whole; the bound of
    // three markers above keeps the spare room small.
    EXPECT_GE(l.xOf(FIRST_PHASE) - l.frame.left, s.canvas.markerSize / 2);
    EXPECT_LT(l.frame.right() - l.xOf(LAST_PHASE), s.canvas.markerSize * 3);
    EXPECT_GE(l.frame.right() - l.xOf(LAST_PHASE), s.canvas.markerSize / 2);
    // The full title has 42 characters and the brief one 30, so only the full one is too long for
    // 40 columns.
    EXPECT_EQ(l.title.text, s.canvas.width / s.canvas.charWidth < 45 ? "SS Cyg, P=2.5 d, E=2459297.479"
                                                                      : "SS Cyg, period 2.5 d, epoch JD 2459297.479");
    EXPECT_EQ(l.julianDateName.text, "phase");
    EXPECT_TRUE(l.dateTicks.empty());
    EXPECT_EQ(l.dateName.text, "");
    // Phases of the points: (JD - epoch) / 2.5 less whole cycles.
    const double phases[] = {0.346, 0.1584, 0.9684, 0.3752, 0.1916, 0};
    std::vector<Marker> again, once;
    for (const Marker& m : l.markers) (m.light ? again : once).push_back(m);
    ASSERT_EQ(once.size(), curve.points.size());
    for (size_t i = 0; i < once.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(once[i].point, static_cast<int>(i));
      // For point 0, (2459288.344 - 2459297.479) / 2.5 is -3.654; less -4 whole cycles that leaves
      // 0.346.
      EXPECT_NEAR(once[i].x, l.xOf(phases[i]), 1e-6);
      EXPECT_NEAR(once[i].y, l.yOf(curve.points[i].magnitude), 1e-6);
      EXPECT_EQ(once[i].arrow, curve.points[i].kind == PointKind::FAINTER_THAN);
    }
    // Points 1, 2, 4 and 5 again beyond the other end, before the others.
    ASSERT_EQ(again.size(), 4u);
    // Points 0 and 3, at 0.346 and 0.3752, are more than 0.2 from both ends and appear once.
    const int repeated[] = {1, 2, 4, 5};
    // A phase near 0 is drawn again one higher and a phase near 1 one lower: 0.1584 gives 1.1584,
    // 0.9684 gives -0.0316.
    const double beyond[] = {1.1584, -0.0316, 1.1916, 1};
    for (size_t k = 0; k < again.size(); ++k) {
      // Indexes all markers, not just the light ones, and so proves that the repeated points come
      // first.
      EXPECT_TRUE(l.markers[k].light) << k;
      EXPECT_EQ(again[k].point, repeated[k]) << k;
      EXPECT_NEAR(again[k].x, l.xOf(beyond[k]), 1e-6) << k;
      EXPECT_DOUBLE_EQ(again[k].y, once[static_cast<size_t>(repeated[k])].y) << k;
      EXPECT_EQ(again[k].style.colour, once[static_cast<size_t>(repeated[k])].style.colour) << k;
    }
    // Labels at phase 0 and 1, where the ticks are.
    std::set<double> labelled;
    for (const Tick& t : l.julianDateTicks)
      if (!t.label.text.empty()) {
        labelled.insert(std::stod(t.label.text));
        EXPECT_NEAR(t.position, l.xOf(std::stod(t.label.text)), 1e-6);
      }
    EXPECT_TRUE(labelled.count(0.0) && labelled.count(1.0));
  }
  // A point late in its cycle comes again before 0.
  const PlotLayout late = layOutPhaseDiagram(curve, pictureCanvas(1000, 600), {2.5, 2459288.344 + 0.2});
  // Point 0 lies 0.2 days before this epoch, at -0.08 cycles: its phase is 0.92, and it is drawn
  // again at -0.08.
  bool before = false;
  for (const Marker& m : late.markers) before = before || (m.light && m.x < late.xOf(0));
  EXPECT_TRUE(before);
}

}  // namespace
}  // namespace zorlog
