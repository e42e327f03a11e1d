/*
 * Builds a light curve in two stages. Adding a line stores a point whose observer number follows
 * the order of first appearance; finishing sorts the observers by name and renumbers the points to
 * match. The list of observers and the map of capitalised names must grow together, because a new
 * observer's number is the length of the list.
 */
#include "plot/light_curve.h"

#include <algorithm>
#include <numeric>

#include "observations/output_line_selection.h"

namespace zorlog {

namespace {

std::string capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

std::vector<int> LightCurve::countOf() const {
  std::vector<int> counts(observers.size(), 0);
  for (const CurvePoint& p : points) ++counts[static_cast<size_t>(p.observer)];
  return counts;
}

bool LightCurveBuilder::add(const OutputLineFields& fields) {
  if (fields.brightnessKind == LineBrightness::NONE) return false;
  CurvePoint point;
  point.julianDate = julianDateValue(fields);
  point.magnitude = brightnessValue(fields);
  point.kind = fields.brightnessKind == LineBrightness::FAINTER_THAN ? PointKind::FAINTER_THAN
                                                                      : PointKind::ESTIMATE;
  point.uncertain = isUncertain(fields);
  // emplace leaves an existing entry alone, so "abc" after "ABC" gets the number of "ABC" and the
  // first spelling stays.
  const auto [entry, isNew] =
      observerIndex_.emplace(capitals(fields.observer), static_cast<int>(curve_.observers.size()));
  if (isNew) curve_.observers.push_back(fields.observer);
  point.observer = entry->second;
  if (curve_.points.empty()) curve_.star = fields.star;
  curve_.points.push_back(point);
  return true;
}

LightCurve LightCurveBuilder::finish() {
  LightCurve curve = std::move(curve_);
  std::vector<int> order(curve.observers.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return capitals(curve.observers[static_cast<size_t>(a)]) <
           capitals(curve.observers[static_cast<size_t>(b)]);
  });
  // The inverse of `order`: for observers C, A, B `order` is 1, 2, 0 and `rank` is 2, 0, 1, so
  // points of C move from 0 to 2.
  std::vector<int> rank(order.size());
  std::vector<std::string> sorted;
  for (size_t i = 0; i < order.size(); ++i) {
    rank[static_cast<size_t>(order[i])] = static_cast<int>(i);
    sorted.push_back(curve.observers[static_cast<size_t>(order[i])]);
  }
  curve.observers = std::move(sorted);
  for (CurvePoint& p : curve.points) p.observer = rank[static_cast<size_t>(p.observer)];
  // A moved-from curve has no dependable content; the reset lets the builder start another.
  curve_ = LightCurve{};
  observerIndex_.clear();
  return curve;
}

}  // namespace zorlog
