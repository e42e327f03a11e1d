// The observations of one star as points of brightness against time.
#pragma once

#include <map>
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

struct LightCurve {
  std::string star;                    // spelt as its first line spells it
  std::vector<std::string> observers;  // in alphabetical order
  std::vector<CurvePoint> points;      // in the order they were read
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
