/*
 * Checks the selection on one line, built by the fixture and read by readOutputLine, against
 * selections that set one condition, several or none. Only the overloads taking OutputLineFields
 * are exercised.
 */
#include "observations/output_line_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

// EXPECT is used because ASSERT cannot stand in a function that returns a value; a refused line
// therefore yields empty fields instead of a dereferenced empty optional.
OutputLineFields fieldsOf(const std::string& star, const std::string& jd,
                          const std::string& utDate, const std::string& observer) {
  const OutputLineReading r =
      readOutputLine(handWrittenOutputLine(star, jd, "8.80", utDate, observer, "A3V5B"));
  EXPECT_TRUE(r.fields) << r.fault;
  return r.fields.value_or(OutputLineFields{});
}

TEST(LineSelection, StarDatesAndObserversLetterCaseAside) {
  const OutputLineFields line = fieldsOf("SS Cyg", "2459288.344", "2021-03-14.844", "ABC");
  EXPECT_DOUBLE_EQ(julianDateValue(line), 2459288.344);
  struct Case {
    const char* what;
    LineSelection selection;
    bool selected;
  };
  // The limits equal to the line's own 2459288.344 must select it, since both are inclusive. A
  // blank after "SS Cyg" makes another name, and "AB" does not match "ABC" by its beginning.
  const Case cases[] = {
      {"everything", {}, true},
      {"the star in other letter case", {"ss CYG", {}, {}, {}}, true},
      {"another star", {"SS Cyg ", {}, {}, {}}, false},
      {"from its own date on", {{}, 2459288.344, {}, {}}, true},
      {"from after it", {{}, 2459288.345, {}, {}}, false},
      {"up to its own date", {{}, {}, 2459288.344, {}}, true},
      {"up to before it", {{}, {}, 2459288.343, {}}, false},
      {"a range around it", {{}, 2459288.0, 2459289.0, {}}, true},
      {"its observer among others, in small letters", {{}, {}, {}, {"XYZ", "abc"}}, true},
      {"other observers only", {{}, {}, {}, {"XYZ", "AB"}}, false},
      {"all at once", {"SS CYG", 2459288.0, 2459289.0, {"ABC"}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(isSelected(c.selection, line), c.selected) << c.what;
}

}  // namespace
}  // namespace zorlog
