#include "chart/chart_answer.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/test_chart_answers.h"

namespace zorlog {
namespace {

TEST(ChartAnswer, ReadsTheDocumentedShapeAndPassesOverFieldsItDoesNotUse) {
  const ChartReading reading = readChartAnswer(ssCygAnswer());
  ASSERT_TRUE(reading.answer) << reading.fault;
  const ChartAnswer& a = *reading.answer;
  EXPECT_EQ(a.chartId, "X28147ABC");
  EXPECT_EQ(a.star, "SS Cyg");
  ASSERT_EQ(a.photometry.size(), 6u);
  EXPECT_EQ(a.photometry[0].auid, "000-BCP-004");
  EXPECT_EQ(a.photometry[0].label, "112");
  EXPECT_EQ(a.photometry[0].ra, "21:42:11.00");
  // V among B and Ic.
  ASSERT_TRUE(a.photometry[0].v);
  EXPECT_DOUBLE_EQ(*a.photometry[0].v, 11.21);
  EXPECT_FALSE(a.photometry[2].v);
}

TEST(ChartAnswer, ALabelGivenAsANumberReadsAsItsDigits) {
  const ChartReading reading = readChartAnswer(
      R"({"chartid": "X1", "star": "R CrB", "photometry": [{"auid": "000-A", "label": 64,
          "bands": [{"mag": 6.4, "band": "V", "error": 0.1}]}]})");
  ASSERT_TRUE(reading.answer) << reading.fault;
  EXPECT_EQ(reading.answer->photometry[0].label, "64");
}

TEST(ChartAnswer, RefusesWhatIsNoChartWithOneLineSayingWhy) {
  struct Case {
    std::string text;
    std::string fault;
  };
  const std::string whole = ssCygAnswer();
  const Case cases[] = {
      {"<html>Service Unavailable</html>", "the answer is not JSON (at byte 1)"},
      {whole.substr(0, whole.size() / 2), "the answer is cut short (its JSON ends too soon)"},
      {"", "the answer is cut short (its JSON ends too soon)"},
      {"[1, 2]", "not a chart answer: a JSON object was expected"},
      {R"({"chartid": "X1", "fov": 1e999})", "the answer holds a number too large for any computer (1e999)"},
      {R"({"errors": ["Star \"XX Xxx\" could not be found"]})",
       "the chart service says: Star \"XX Xxx\" could not be found"},
      {R"({"errors": {"fov": ["Ensure this value is less than or equal to 1200."]}})",
       "the chart service says: fov: Ensure this value is less than or equal to 1200."},
      {R"({"detail": "Not found."})", "the chart service says: Not found."},
      {R"({"star": "SS Cyg", "photometry": []})", "the answer names no chart (no \"chartid\")"},
      {R"({"chartid": "X1", "photometry": []})", "the answer names no star (no \"star\")"},
      {R"({"chartid": "X1", "star": "SS Cyg"})", "chart X1 of SS Cyg has no photometry: no comparison star to import"},
      {R"({"chartid": "X1", "star": "SS Cyg", "photometry": []})",
       "chart X1 of SS Cyg has no photometry: no comparison star to import"},
      {testAnswer("X1", "SS Cyg", {{"85", 8.5, "000-A"}, {"8.5", 8.5, "000-B"}}),
       "the comparison star 000-B has the label \"8.5\", not a magnitude in tenths (\"85\" for 8.5)"},
      {testAnswer("X1", "SS Cyg", {{"A", 8.5, "000-A"}}),
       "the comparison star 000-A has the label \"A\", not a magnitude in tenths (\"85\" for 8.5)"},
      {R"({"chartid": "X1", "star": "SS Cyg", "photometry": [{"auid": "000-A", "bands": []}]})",
       "the comparison star 000-A has the label (none), not a magnitude in tenths (\"85\" for 8.5)"},
      {R"({"chartid": "X1", "star": "SS Cyg", "photometry": [7]})",
       "the photometry holds something that is not a comparison star"},
  };
  for (const Case& c : cases) {
    const ChartReading reading = readChartAnswer(c.text);
    EXPECT_FALSE(reading.answer) << c.text;
    EXPECT_EQ(reading.fault, c.fault) << c.text;
  }
}

TEST(ChartAnswer, LabelsAreMagnitudesInTenths) {
  EXPECT_EQ(labelMagnitude("85"), "8.5");
  EXPECT_EQ(labelMagnitude("103"), "10.3");
  EXPECT_EQ(labelMagnitude("110"), "11.0");
  EXPECT_EQ(labelMagnitude("7"), "0.7");
  EXPECT_EQ(labelMagnitude("085"), "8.5");
  for (const char* refused : {"", "0", "00", "1000", "8.5", "-5", " 85", "85a"})
    EXPECT_EQ(labelMagnitude(refused), std::nullopt) << refused;
}

}  // namespace
}  // namespace zorlog
