/*
 * Gathers the observations of a star into a light curve and keeps its points in packed form. The
 * builder turns each line into a point and numbers observers as they first appear; finishing sorts
 * the names and rewrites every point's observer index to match. Points are packed as whole-number
 * offsets from a shared base, or stored whole when that would lose anything, and reading undoes
 * either form. Storage is shared between copies, so every change first goes through own().
 */
#include "plot/drawing/light_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "observations/output_line_selection.h"

namespace zorlog {

namespace {

// Changes ASCII letters only; other bytes, such as those of UTF-8 names, stay as they are.
std::string capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

constexpr std::uint8_t FAINTER_THAN_FLAG = 1;
constexpr std::uint8_t UNCERTAIN_FLAG = 2;
constexpr std::uint8_t UNUSUAL_FLAG = 4;  // kept whole in `unusual`

constexpr double THOUSANDTHS = 1000;
constexpr double TEN_THOUSANDTHS = 10000;

// `value` as a whole number of `parts` when it reads back exactly as value: n / parts.
bool wholeParts(double value, double parts, std::int64_t& n) {
  const double scaled = value * parts;
  if (!(std::abs(scaled) < 9e15)) return false;  // NaN and beyond what a double holds whole
  n = std::llround(scaled);
  // The same division as in operator[], so equality here means the point will read back exactly.
  // 2459288.3441 scales to about 2459288344.1, rounds to 2459288344 and reads back as 2459288.344,
  // so it fails.
  return static_cast<double>(n) / parts == value;
}

bool fitsInt32(std::int64_t n) {
  return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

CurvePoints::CurvePoints(std::initializer_list<CurvePoint> points) {
  for (const CurvePoint& p : points) push_back(p);
}

CurvePoints::CurvePoints(const std::vector<CurvePoint>& points) {
  for (const CurvePoint& p : points) push_back(p);
}

// To be called before any write: it makes the storage on first use and clones it while another
// copy still shares it, so that the other copy keeps its points.
CurvePoints::Storage& CurvePoints::own() {
  if (!storage_) storage_ = std::make_shared<Storage>();
  else if (storage_.use_count() > 1) storage_ = std::make_shared<Storage>(*storage_);
  return *storage_;
}

CurvePoints::Packed CurvePoints::packed(Storage& s, const CurvePoint& point, std::optional<size_t> slot) {
  std::int64_t thousandths = 0, magnitude = 0;
  const bool timeFits = wholeParts(point.julianDate, THOUSANDTHS, thousandths);
  // The first time in whole thousandths fixes the base, even if that point then proves unusual for
  // another reason. It must not move afterwards, since the stored offsets count from it: with base
  // 2459288344, the date 2459290.375 is held as 2031.
  if (timeFits && !s.based) {
    s.base = thousandths;
    s.based = true;
  }
  const bool fits = timeFits && fitsInt32(thousandths - s.base) &&
                    wholeParts(point.magnitude, TEN_THOUSANDTHS, magnitude) && fitsInt32(magnitude) &&
                    point.observer >= 0 && point.observer <= std::numeric_limits<std::uint16_t>::max();
  Packed p{};
  p.flags = static_cast<std::uint8_t>((point.kind == PointKind::FAINTER_THAN ? FAINTER_THAN_FLAG : 0) |
                                      (point.uncertain ? UNCERTAIN_FLAG : 0));
  if (!fits) {
    p.flags |= UNUSUAL_FLAG;
    if (slot) {
      s.unusual[*slot] = point;
    } else {
      slot = s.unusual.size();
      s.unusual.push_back(point);
    }
    // The time field now holds an index into `unusual`. Entries there are never erased, so the
    // indices of other points stay valid.
    p.time = static_cast<std::int32_t>(*slot);
    return p;
  }
  p.time = static_cast<std::int32_t>(thousandths - s.base);
  p.magnitude = static_cast<std::int32_t>(magnitude);
  p.observer = static_cast<std::uint16_t>(point.observer);
  return p;
}

void CurvePoints::push_back(const CurvePoint& point) {
  Storage& s = own();
  s.packed.push_back(packed(s, point));
}

void CurvePoints::set(size_t i, const CurvePoint& point) {
  Storage& s = own();
  const Packed old = s.packed[i];
  // An unusual point hands on its slot, so that another unusual one replaces it there instead of
  // adding an entry.
  s.packed[i] = packed(s, point, (old.flags & UNUSUAL_FLAG) ? std::optional<size_t>(static_cast<size_t>(old.time)) : std::nullopt);
}

// Needs i below size(); a curve without points may have no storage at all.
CurvePoint CurvePoints::operator[](size_t i) const {
  const Packed& p = storage_->packed[i];
  if (p.flags & UNUSUAL_FLAG) return storage_->unusual[static_cast<size_t>(p.time)];
  CurvePoint point;
  point.julianDate = static_cast<double>(storage_->base + p.time) / THOUSANDTHS;
  point.magnitude = static_cast<double>(p.magnitude) / TEN_THOUSANDTHS;
  point.kind = (p.flags & FAINTER_THAN_FLAG) ? PointKind::FAINTER_THAN : PointKind::ESTIMATE;
  point.uncertain = (p.flags & UNCERTAIN_FLAG) != 0;
  point.observer = p.observer;
  return point;
}

// Every point's observer must be an index into `observers`.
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
  // The current number of observers is the index a new name will get. A known name keeps its old
  // index and first spelling: "abc" followed by "ABC" stays one observer, "abc".
  const auto [entry, isNew] =
      observerIndex_.emplace(capitals(fields.observer), static_cast<int>(curve_.observers.size()));
  if (isNew) curve_.observers.push_back(fields.observer);
  point.observer = entry->second;
  // Must come before the push_back below, as an empty curve marks the first line that has a
  // brightness.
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
  // The inverse of `order`, from old index to new. Names read as XYZ, ABC, KLM give order {1, 2,
  // 0} and rank {2, 0, 1}, so the points of XYZ go from 0 to 2.
  std::vector<int> rank(order.size());
  std::vector<std::string> sorted;
  for (size_t i = 0; i < order.size(); ++i) {
    rank[static_cast<size_t>(order[i])] = static_cast<int>(i);
    sorted.push_back(curve.observers[static_cast<size_t>(order[i])]);
  }
  curve.observers = std::move(sorted);
  for (size_t i = 0; i < curve.points.size(); ++i) {
    // Indexing gives a point by value, so the new observer has to be written back with set().
    CurvePoint p = curve.points[i];
    p.observer = rank[static_cast<size_t>(p.observer)];
    curve.points.set(i, p);
  }
  // Leaves the builder empty, ready for the lines of another star.
  curve_ = LightCurve{};
  observerIndex_.clear();
  return curve;
}

}  // namespace zorlog
