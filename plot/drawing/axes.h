// What the layouts of the light curve, the phase diagram and the periodogram share: the
// frame's place on the surface, the round ticks of its left side, the step of the round
// labels along its bottom, and texts on the character grid of a terminal.
#pragma once

#include <cstddef>
#include <vector>

#include "plot/drawing/plot_layout.h"

namespace zorlog {

// Labels along an axis keep this many characters between them.
inline constexpr int LABEL_GAP = 2;

// A text start as the surface wants it: on the character grid (the nearest cell, or the one
// at or before), or where it is.
double snappedToGrid(const Canvas& c, double x);
double snappedDownToGrid(const Canvas& c, double x);

// The top of the frame, below the title and the name of the left axis, and its height,
// leaving `below` under it.
void placeFrameTopAndHeight(const Canvas& c, double below, Rect& frame);

// Round ticks of the left side, where the frame's top shows `topValue` and its bottom
// `bottomValue`: labels a blank line apart; on a low surface, if that leaves fewer than
// two, in every line. The labels are placed at the left by placeFrameSides.
std::vector<Tick> sideTicks(const Canvas& c, const Rect& frame, double topValue, double bottomValue);

// The frame's left side right of the side ticks' labels (which are put there), its right
// side at `right` at the most (on the grid of a terminal), and `legendChars` of legend
// beside it when not 0 (at `legendX`, which is set).
void placeFrameSides(const Canvas& c, double right, int legendChars, std::vector<Tick>& ticks, Rect& frame,
                     double& legendX);

// The round step of the labels along the bottom, `perUnit` long a unit, labels of
// `wholeDigits` before their decimals and LABEL_GAP apart.
double labelledStep(const Canvas& c, double perUnit, size_t wholeDigits);

}  // namespace zorlog
