/*
 * Checks the two number conversions behind the report fields, each with a table of inputs and
 * exact expected texts. One turns a float magnitude into a comparison label, the other rounds a
 * brightness text to tenths. Neither test needs a catalogue or an output line.
 */
#include "aavso/visual_observation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace zorlog {
namespace {

TEST(ComparisonLabel, IsTheMagnitudeInTenthsWithoutAPoint) {
  struct Case {
    float magnitude;
    const char* label;
  };
  // 20.0 is the edge: it still counts as a magnitude and gives "200", while 20.6 is taken as
  // tenths.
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

TEST(MagnitudeInTenths, RoundsTheLinesTwoDecimalsToTheNearestTenthWithItsPoint) {
  struct Case {
    const char* brightness;
    std::optional<std::string> tenths;
  };
  // The refused texts include "9", since a point is required even for a whole number.
  const Case cases[] = {
      {"8.84", "8.8"},   {"8.85", "8.9"},   {"8.86", "8.9"},  {"10.95", "11.0"}, {"9.99", "10.0"},
      {"9.00", "9.0"},   {"12.30", "12.3"}, {"0.04", "0.0"},  {".50", "0.5"},    {"8.8", "8.8"},
      {"8.849", "8.8"},  {"7.", "7.0"},     {"-0.35", "-0.4"}, {"-0.04", "0.0"}, {"-1.44", "-1.4"},
      {"", std::nullopt}, {".", std::nullopt}, {"9", std::nullopt}, {"8,84", std::nullopt},
      {"8.8x", std::nullopt}, {"1e3.0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(magnitudeInTenths(c.brightness), c.tenths) << c.brightness;
}

}  // namespace
}  // namespace zorlog
