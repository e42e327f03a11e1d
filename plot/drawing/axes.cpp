/*
 * Computes frame, side ticks and label steps in the canvas's own units, rounding to whole
 * character cells where text sits on a grid. The order matters: placeFrameTopAndHeight sets what
 * sideTicks scales by, and the width of the resulting labels fixes the left edge in
 * placeFrameSides.
 */
#include "plot/drawing/axes.h"

#include <algorithm>
#include <cmath>

#include "plot/drawing/ticks.h"

namespace zorlog {

double snappedToGrid(const Canvas& c, double x) {
  return c.textOnGrid ? std::floor(x / c.charWidth + 0.5) * c.charWidth : x;
}

double snappedDownToGrid(const Canvas& c, double x) {
  return c.textOnGrid ? std::floor(x / c.charWidth) * c.charWidth : x;
}

void placeFrameTopAndHeight(const Canvas& c, double below, Rect& frame) {
  const double L = c.lineHeight;
  // Title, then the line with the name of the side axis; on a free surface half a line
  // more, so that the topmost label keeps clear of that name.
  frame.top = 2 * L + (c.textOnGrid ? 0 : L / 2);
  // A low surface still gets a frame two lines high, even if that eats into the space below.
  const double bottom = std::max(c.height - below, frame.top + 2 * L);
  frame.height = c.textOnGrid ? std::floor((bottom - frame.top) / L) * L : bottom - frame.top;
}

std::vector<Tick> sideTicks(const Canvas& c, const Rect& frame, double topValue, double bottomValue) {
  // Negative when values fall downwards, which makes one position formula serve both directions:
  // height 80 from 14 to 10 gives -20, so 12 lies 40 below the top. The two values must differ.
  const double perUnit = frame.height / (bottomValue - topValue);
  const double low = std::min(topValue, bottomValue), high = std::max(topValue, bottomValue);
  double step = roundStepAtLeast(2 * c.lineHeight / std::abs(perUnit));
  if (multiplesWithin(low, high, step).size() < 2) step = roundStepAtLeast(c.lineHeight / std::abs(perUnit));
  const int decimals = decimalsOf(step);
  std::vector<Tick> ticks;
  for (double v : multiplesWithin(low, high, step)) {
    Tick t;
    t.position = frame.top + (v - topValue) * perUnit;
    t.label.text = numberLabel(v, decimals);
    t.label.y = t.position;
    ticks.push_back(t);
  }
  return ticks;
}

void placeFrameSides(const Canvas& c, double right, int legendChars, std::vector<Tick>& ticks, Rect& frame,
                     double& legendX) {
  const double cw = c.charWidth;
  size_t longest = 0;
  for (const Tick& t : ticks) longest = std::max(longest, t.label.text.size());
  frame.left = c.tickLength + (static_cast<double>(longest) + 1) * cw;
  if (c.textOnGrid) frame.left = std::ceil(frame.left / cw) * cw;
  if (legendChars > 0) {
    legendX = snappedDownToGrid(c, c.width - legendChars * cw);
    right = std::min(right, legendX - 2 * cw);
  }
  right = snappedDownToGrid(c, right);
  // Never narrower than two characters, even past `right`.
  frame.width = std::max(right - frame.left, 2 * cw);
  for (Tick& t : ticks)
    t.label.x = frame.left - c.tickLength - (static_cast<double>(t.label.text.size()) + 1) * cw;
}

double labelledStep(const Canvas& c, double perUnit, size_t wholeDigits) {
  const auto labelChars = [&](double step) {
    const int d = decimalsOf(step);
    return static_cast<double>(wholeDigits + (d > 0 ? d + 1 : 0) + LABEL_GAP);
  };
  // Label width depends on the step, as finer steps need more decimals, so the search starts at a
  // quarter of the estimate and climbs until the labels fit. It ends only for a positive
  // `perUnit`.
  double step = roundStepAtLeast(labelChars(1) * c.charWidth / perUnit / 4);
  while (step * perUnit < labelChars(step) * c.charWidth) step = nextRoundStep(step);
  return step;
}

}  // namespace zorlog
