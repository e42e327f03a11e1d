// The small night the plot tests draw: three observers of SS Cyg, one fainter-than
// estimate and one uncertain estimate.
#pragma once

#include <string>
#include <vector>

#include "observations/output_line_reader.h"
#include "plot/drawing/light_curve.h"
#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {

// The output lines, in the order of a file.
inline std::vector<std::string> fixtureLines() {
  return {
      handWrittenOutputLine("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "ABC", "A3V5B"),
      handWrittenOutputLine("SS Cyg", "2459290.375", "9.10", "2021-03-16.875", "XYZ", "A2V4B"),
      handWrittenOutputLine("SS Cyg", "2459292.400", "<11.50", "2021-03-18.900", "ABC", "C"),
      handWrittenOutputLine("SS Cyg", "2459293.417", "9.60", "2021-03-19.917", "KLM", "B3V5C :"),
      handWrittenOutputLine("SS Cyg", "2459295.458", "10.30", "2021-03-21.958", "XYZ", "B5V2C"),
      handWrittenOutputLine("SS Cyg", "2459297.479", "8.40", "2021-03-23.979", "KLM", "A1V5B"),
  };
}

// The points in the same order. The observers are ABC (0), KLM (1) and XYZ (2).
inline constexpr int FIXTURE_FAINTER_THAN = 2;  // the index of the fainter-than point
inline constexpr int FIXTURE_UNCERTAIN = 3;     // and of the uncertain one

inline LightCurve fixtureCurve() {
  LightCurveBuilder builder;
  for (const std::string& line : fixtureLines()) builder.add(*readOutputLine(line).fields);
  return builder.finish();
}

}  // namespace zorlog
