/*
 * Checks how a chart answer becomes a catalogue record and how that record survives the trip to
 * its text line. Each test builds service JSON with the helpers of test_chart_answers.h, reads it
 * through answerOf, and passes the result to chartRecord. The two tests of accepted charts also
 * feed chartRecordLine's output to the catalogue's own decoder, so writer and reader have to agree
 * on columns and marks. The remaining tests cover the star name and the refusals, whose fault
 * texts are compared word for word.
 */
#include "chart/chart_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/star_catalogue.h"
#include "chart/test_chart_answers.h"

namespace zorlog {
namespace {

// A failed reading is reported with its fault, but EXPECT_TRUE does not stop the test; value_or
// then supplies an empty answer, so that an empty optional is never dereferenced.
ChartAnswer answerOf(const std::string& text) {
  const ChartReading reading = readChartAnswer(text);
  EXPECT_TRUE(reading.answer) << reading.fault;
  return reading.answer.value_or(ChartAnswer{});
}

// The record line as the catalogue's own decoder reads it back.
ComparisonTable decoded(const std::string& line) {
  // The catalogue starts empty, so the line just added is its record 1.
  StarCatalogue catalogue;
  EXPECT_TRUE(addCatalogueRecord(catalogue, line));
  ComparisonTable table;
  decodeComparisonStars(catalogue.comparisonText(1), table);
  return table;
}

TEST(ChartRecord, BrightestFirstWithTheLabelMagnitudesAndTheNumericMark) {
  const RecordBuilding building = chartRecord(answerOf(ssCygAnswer()));
  ASSERT_TRUE(building.record) << building.fault;
  // Refers into `building`, which therefore has to stay a named variable for as long as `r` is
  // used.
  const ChartRecord& r = *building.record;
  EXPECT_EQ(r.name, "SS Cyg");
  EXPECT_FALSE(r.nameCut);
  // The star labelled 120 has only B and Ic bands, so five of the six stars remain.
  EXPECT_EQ(r.withoutV, 1u);
  EXPECT_EQ(r.faintestLeftOut, 0u);
  // Fatal on purpose: the loop below indexes r.stars by the expected rows and would run past the
  // end of a shorter list.
  ASSERT_EQ(r.stars.size(), 5u);
  const std::vector<std::vector<std::string>> expected = {
      {"A", "85", "8.5", "000-BCP-001"},  {"B", "93", "9.3", "000-BCP-002"},
      {"C", "101", "10.1", "000-BCP-003"},  // the same label twice: both kept
      {"D", "101", "10.1", "000-BCP-005"}, {"E", "112", "11.2", "000-BCP-004"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(r.stars[i].identifier, expected[i][0]);
    EXPECT_EQ(r.stars[i].label, expected[i][1]);
    EXPECT_EQ(r.stars[i].magnitudeText, expected[i][2]);
    EXPECT_EQ(r.stars[i].auid, expected[i][3]);
  }
  const std::string line = chartRecordLine(r.name, r);
  const ComparisonTable table = decoded(line);
  // The decoded text is padded with blanks to five columns, unlike magnitudeText in the record.
  const char* magnitudes[] = {"8.5  ", "9.3  ", "10.1 ", "10.1 ", "11.2 "};
  for (int e = 1; e <= 5; ++e) {
    EXPECT_EQ(table[e].magnitudeText, magnitudes[e - 1]) << e;
    EXPECT_EQ(table[e].mark, MARK_NUMERIC) << e;
  }
  // Entry 6 would be F; with five stars written it has to stay unset.
  EXPECT_EQ(table[6].mark, MARK_UNSET);
}

TEST(ChartRecord, ThirtyFourStarsUnderTheEditorsIdentifiersTheFaintestLeftOut) {
  std::vector<TestComparison> stars;
  // 40 stars, 6.0 to 9.9, given faintest first.
  for (int i = 39; i >= 0; --i) stars.push_back({std::to_string(60 + i), 6.0 + i / 10.0, ""});
  // The limit of 34 keeps 6.0 up to 6.0 + 33 × 0.1 = 9.3, and the six from 9.4 to 9.9 are dropped.
  // Since the input runs from faint to bright, cutting before sorting would keep the wrong end.
  const RecordBuilding building = chartRecord(answerOf(testAnswer("X9", "RS Oph", stars)));
  ASSERT_TRUE(building.record) << building.fault;
  const ChartRecord& r = *building.record;
  EXPECT_EQ(r.faintestLeftOut, 6u);
  ASSERT_EQ(r.stars.size(), RECORD_STARS_LIMIT);
  std::string identifiers;
  for (const RecordStar& s : r.stars) identifiers += s.identifier + " ";
  EXPECT_EQ(identifiers, "A B C D E F G H I J K L M N P Q R S T U W X Y Z ZA ZB ZC ZD ZE AA AB AC AD AE ");
  EXPECT_EQ(r.stars.front().magnitudeText, "6.0");
  EXPECT_EQ(r.stars.back().magnitudeText, "9.3");
  // The table is indexed by the alphabet with O and V included, so positions shift against the
  // star list: P is entry 16 but the 15th star, 6.0 + 14 × 0.1 = 7.4, and AE, the 34th star, is
  // entry 36.
  const ComparisonTable table = decoded(chartRecordLine(r.name, r));
  EXPECT_EQ(table[15].mark, MARK_UNSET);  // O
  EXPECT_EQ(table[22].mark, MARK_UNSET);  // V
  EXPECT_EQ(table[16].magnitudeText, "7.4  ");  // P, the 15th brightest
  EXPECT_EQ(table[36].magnitudeText, "9.3  ");  // AE
  EXPECT_EQ(table[36].mark, MARK_NUMERIC);
}

TEST(ChartRecord, TheNameInTheCataloguesCodePageAndTwelveColumns) {
  const ChartAnswer answer = answerOf(ssCygAnswer());
  const RecordBuilding longName = chartRecord(answer, "V1500 Cygni Nova");
  ASSERT_TRUE(longName.record) << longName.fault;
  EXPECT_EQ(longName.record->name, "V1500 Cygni");  // 12 columns, the trailing blank off
  EXPECT_TRUE(longName.record->nameCut);
  EXPECT_EQ(longName.record->nameGiven, "V1500 Cygni Nova");
  // The two UTF-8 bytes of the accented letter become the single code 0x82.
  const RecordBuilding accented = chartRecord(answer, "\xC3\xA9ta Aql");
  ASSERT_TRUE(accented.record) << accented.fault;
  EXPECT_EQ(accented.record->name, "\x82ta Aql");
  struct Refused {
    std::string name;
    std::string fault;
  };
  // The last name is blanks, not an empty string: an empty one would select the answer's own star
  // name, while blanks count as a name that was asked for and are refused.
  const Refused refused[] = {
      {"\xC4\x8D Cyg", "the star name \"\xC4\x8D Cyg\" holds characters the catalogue cannot hold"},
      {"SS=Cyg", "the star name \"SS=Cyg\" holds a control character, a double quote, a comma or \"=\", which the "
                 "catalogue and the charts file cannot hold"},
      {"SS\tCyg", "the star name \"SS\tCyg\" holds a control character, a double quote, a comma or \"=\", which "
                  "the catalogue and the charts file cannot hold"},
      {"   ", "the star has no name"},
  };
  for (const Refused& r : refused) {
    const RecordBuilding building = chartRecord(answer, r.name);
    EXPECT_FALSE(building.record) << r.name;
    EXPECT_EQ(building.fault, r.fault);
  }
}

TEST(ChartRecord, AChartIdentifierTheChartsFileCannotHoldIsRefused) {
  // The one star has a V magnitude and the name is acceptable, which leaves the comma in the
  // identifier as the reason for the refusal.
  const RecordBuilding building = chartRecord(answerOf(testAnswer("X1,2", "SS Cyg", {{"85", 8.5, ""}})));
  EXPECT_FALSE(building.record);
  EXPECT_EQ(building.fault, "a chart identifier is plain ASCII text without \",\", \";\" or \"!\", not \"X1,2\"");
}

TEST(ChartRecord, AChartWithoutAStarWithVIsRefused) {
  const RecordBuilding building =
      chartRecord(answerOf(testAnswer("X2", "SS Cyg", {{"85", std::nullopt, ""}, {"93", std::nullopt, ""}})));
  // Both stars still carry B and Ic magnitudes, so other bands do not stand in for a missing V.
  EXPECT_FALSE(building.record);
  EXPECT_EQ(building.fault, "chart X2 has no comparison star with a V magnitude");
}

}  // namespace
}  // namespace zorlog
