#include "common/masks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zorlog {
namespace {

struct MaskCase {
  const char* mask;
  std::vector<MaskValue> values;
  const char* text;
};

void expectAll(const std::vector<MaskCase>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(formatWithMask(c.mask, c.values), c.text) << "mask \"" << c.mask << '"';
  }
}

TEST(FormatWithMask, NumericFieldsRoundFromTheStoredDigits) {
  expectAll({
      {"##.##", {5.5f}, " 5.50"},
      {"##.##", {5.125f}, " 5.13"},  // exactly half: up in magnitude
      {"##.##", {5.555f}, " 5.55"},  // stored slightly below 5.555
      {"#.##", {5.555f}, "5.55"},
      {"#.##", {9.5f}, "9.50"},
      {"##.##", {12.3f}, "12.30"},
      {"###", {3.5f}, "  4"},
      {"###", {2.5f}, "  3"},
      {"###", {0.0f}, "  0"},
      {"###", {-0.0f}, "  0"},
      {"#.##", {0.004f}, "0.00"},
      {"#.##", {0.005f}, "0.00"},  // stored as .00499999988...
      {"#.##", {0.125f}, "0.13"},
      {".###", {0.5f}, ".500"},
      {".###", {0.0f}, ".000"},
      {".###", {13.0f / 24.0f}, ".542"},  // 13:00 as a fraction of the day
      {".###", {(23.0f + 59.0f / 60.0f) / 24.0f}, ".999"},
      {"#######.###", {2451834.04167}, "2451834.042"},
      {"#######.###", {2451545.375}, "2451545.375"},
      {"#######.###", {2451558.5 + 23.75 / 24.0}, "2451559.490"},
      // The same Julian Date held in single precision has lost its fraction.
      {"#######.###", {2451834.04167f}, "2451834.000"},
  });
}

TEST(FormatWithMask, ZeroWholePartAndSign) {
  expectAll({
      {"#.##", {0.5f}, "0.50"},
      {"##.##", {0.5f}, " 0.50"},
      {"##.##", {-0.5f}, "-0.50"},
      {"###.#", {-12.34f}, "-12.3"},
      {"####", {-5.0f}, "  -5"},
      {"##.##", {-0.001f}, "-0.00"},
      // The sign and the zero do not fit in one place: the zero stays, after a "%".
      {"#.##", {-0.5f}, "%-0.50"},
      {"#.##", {-0.001f}, "%-0.00"},
      {"#.", {-0.35f}, "%-0."},
      {"#", {-0.4f}, "%-0"},
      {"#.##", {-1.5f}, "%-1.50"},
      {".##", {-0.5f}, "%-.50"},  // no "#" before the point: no zero
  });
}

TEST(FormatWithMask, OverflowIsMarkedAndWidensTheField) {
  expectAll({
      {"#.##", {12.3f}, "%12.30"},
      {"##.##", {-12.3f}, "%-12.30"},
      {"##.##", {99.996f}, "%100.00"},  // overflow after rounding
      {".###", {0.9996f}, "%1.000"},
      {".###", {-0.5f}, "%-.500"},
      {"###", {1234.0f}, "%1234"},
      {"### \\  \\", {1000.0f, std::string("odh.")}, "%1000 odh."},
      // Written in full from the first 18 digits of 100000002004087734272.
      {"##.##", {1e20f}, "%100000002004087734000.00"},
      {"##.##", {std::numeric_limits<float>::infinity()}, "%INF"},
      {"##.##", {-std::numeric_limits<double>::infinity()}, "%-INF"},
      {"##.##", {std::numeric_limits<float>::quiet_NaN()}, "%NAN"},
  });
}

TEST(FormatWithMask, StringFieldsCutOrPad) {
  expectAll({
      {"\\  \\", {std::string("ABCDEF")}, "ABCD"},
      {"\\  \\", {std::string("AB")}, "AB  "},
      {"\\  \\", {std::string()}, "    "},
      {"\\\\", {std::string("XYZ")}, "XY"},
      {"[\\ \\]", {std::string("abc")}, "[abc]"},
      // A number in a string field is shown in its general form.
      {"\\    \\", {2.5f}, " 2.5  "},
      {"\\   \\", {2451548.5}, " 2451"},
  });
}

TEST(FormatWithMask, MasksOfTheProgram) {
  expectAll({
      {"### \\  \\", {3.0f, "odh."}, "  3 odh."},
      {"### \\  \\", {123.0f, "odh."}, "123 odh."},
      {"### \\  \\", {0.0f, "odh."}, "  0 odh."},
      // The list line of an observation.
      {"\\        \\  ## ## ##.##  \\      \\",
       {"RR LYR", 21.0f, 5.0f, 9.5f, "A2V3B"},
       "RR LYR      21  5  9.50  A2V3B   "},
      {"\\        \\  ## ## ##.##  \\      \\",
       {"2000 01 15", 3.0f, 45.0f, 12.3f, "A12V3BC :"},
       "2000 01 15   3 45 12.30  A12V3BC "},
      {"\\        \\  ## ## ##.##  \\      \\",
       {"SS CYG LONGNAME", 0.0f, 0.0f, 0.0f, ""},
       "SS CYG LON   0  0  0.00          "},
  });
}

TEST(FormatWithMask, TakesValuesInPlace) {
  const float count = 12.0f;
  EXPECT_EQ(formatWithMask("### \\  \\", {count, "odh."}), " 12 odh.");
  EXPECT_EQ(formatWithMask("##.##", {5.5f}), " 5.50");
  EXPECT_EQ(formatWithMask("#######.###", {2451545.375, 1.0f}), "2451545.375");
}

TEST(FormatWithMask, OtherCharactersAreCopied) {
  expectAll({
      {"Cas: ##:## h", {21.0f, 3.0f}, "Cas: 21: 3 h"},
      {"##.", {12.0f}, "12."},  // a point not followed by "#" is copied
      {"a.b", {}, "a.b"},
      {"\\x\\", {std::string("A")}, "\\x\\"},
      {"", {1.0f}, ""},
  });
}

TEST(FormatWithMask, ValuesAndFieldsOutOfStep) {
  expectAll({
      // The result ends before the first field without a value.
      {"## ## ##", {1.0f}, " 1 "},
      {"Pocet: ### kusu", {}, "Pocet: "},
      {"\\  \\ ##", {"ab"}, "ab   "},
      // Values beyond the last field are ignored.
      {"##", {1.0f, 2.0f}, " 1"},
      {"x", {1.0f}, "x"},
      // A text in a numeric field counts as the number it starts with.
      {"##.#", {std::string("  7.25x")}, " 7.3"},
      {"##.#", {std::string("abc")}, " 0.0"},
  });
}

}  // namespace
}  // namespace zorlog
