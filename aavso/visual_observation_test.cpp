#include "aavso/visual_observation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zorlog {
namespace {

TEST(ComparisonLabel, IsTheMagnitudeInTenthsWithoutAPoint) {
  struct Case {
    float magnitude;
    const char* label;
  };
  const Case cases[] = {
      {8.5f, "85"},   {11.0f, "110"}, {6.4f, "64"},  {9.0f, "90"},  {0.5f, "5"},
      {3.45f, "35"},  // a catalogue's two decimals round to the nearest tenth
      {12.04f, "120"},
      // Above 20 the magnitude is already in tenths, as the notation writes it ("85-3V2-90").
      {85.0f, "85"},  {110.0f, "110"}, {20.0f, "200"}, {20.6f, "21"},
      {0.0f, "na"},   {NAN, "na"},
  };
  for (const Case& c : cases) EXPECT_EQ(comparisonLabel(c.magnitude), c.label) << c.magnitude;
}

}  // namespace
}  // namespace zorlog
