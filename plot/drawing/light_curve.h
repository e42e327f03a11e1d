// The observations of one star as points of brightness against time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "observations/output_line_reader.h"

namespace zorlog {

enum class PointKind {
  ESTIMATE,      // the brightness seen
  FAINTER_THAN,  // not seen: fainter than this limit
};

struct CurvePoint {
  double julianDate = 0;
  double magnitude = 0;   // for FAINTER_THAN the limit
  PointKind kind = PointKind::ESTIMATE;
  bool uncertain = false;  // an estimate text carries the mark " :"
  int observer = 0;        // the index into LightCurve::observers
};

// The iterator of a sequence whose elements are made when asked for (`view[i]` gives one by
// value): the points of a curve, the markers of a layout.
template <class View, class Value>
class MadeOnDemandIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = Value;
  using difference_type = std::ptrdiff_t;
  using reference = Value;
  using pointer = void;

  MadeOnDemandIterator(const View* view, size_t index) : view_(view), index_(index) {}
  Value operator*() const { return (*view_)[index_]; }
  MadeOnDemandIterator& operator++() {
    ++index_;
    return *this;
  }
  MadeOnDemandIterator operator++(int) {
    MadeOnDemandIterator before = *this;
    ++index_;
    return before;
  }
  bool operator==(const MadeOnDemandIterator& other) const { return index_ == other.index_; }

 private:
  const View* view_;
  size_t index_;
};

// The points of a curve, held in 12 bytes each: the Julian Date as thousandths of a day from
// the first point's, the magnitude in ten-thousandths, the observer and the kind. The
// columns of the group's lines give every point so (a Julian Date of three decimals, a
// brightness of two); any other point is kept whole beside them. Each point reads back as
// the very number it was given. Copies share the points until one of them is changed.
class CurvePoints {
 public:
  using const_iterator = MadeOnDemandIterator<CurvePoints, CurvePoint>;

  CurvePoints() = default;
  CurvePoints(std::initializer_list<CurvePoint> points);
  CurvePoints(const std::vector<CurvePoint>& points);  // NOLINT: a list of points is a curve's points

  size_t size() const { return storage_ ? storage_->packed.size() : 0; }
  bool empty() const { return size() == 0; }
  CurvePoint operator[](size_t i) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void push_back(const CurvePoint& point);
  void set(size_t i, const CurvePoint& point);

 private:
  struct Packed {
    std::int32_t time;       // thousandths of a day after `base`; with UNUSUAL the index into `unusual`
    std::int32_t magnitude;  // ten-thousandths of a magnitude
    std::uint16_t observer;
    std::uint8_t flags;
  };
  struct Storage {
    std::int64_t base = 0;  // the thousandths of the first packed point's Julian Date
    bool based = false;
    std::vector<Packed> packed;
    std::vector<CurvePoint> unusual;  // the points a packed one cannot give back exactly
  };
  Storage& own();
  // `point` packed; one that cannot be goes into `unusual`, at `slot` when it names one.
  static Packed packed(Storage& s, const CurvePoint& point, std::optional<size_t> slot = std::nullopt);

  std::shared_ptr<Storage> storage_;
};

struct LightCurve {
  std::string star;                    // spelt as its first line spells it
  std::vector<std::string> observers;  // in alphabetical order
  CurvePoints points;                  // in the order they were read
  // Points of each observer, in the order of `observers`.
  std::vector<int> countOf() const;
};

// Gathers the points from the lines of one star.
class LightCurveBuilder {
 public:
  // False when the line holds no brightness (a CCD observation, an extended format never
  // finished): nothing to draw.
  bool add(const OutputLineFields& fields);
  // The observers are put in alphabetical order; letter case does not tell two apart.
  LightCurve finish();

 private:
  LightCurve curve_;
  std::map<std::string, int> observerIndex_;  // by the name in capitals
};

}  // namespace zorlog
