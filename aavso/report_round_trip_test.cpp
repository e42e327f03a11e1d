// A whole exported night turned into a report: every observation line has its eight fields,
// and its Julian Date is the one the export computed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "aavso/report_program.h"
#include "files/star_catalogue.h"
#include "platform/virtual_disk.h"
#include "tests/support/catalogue_fixture.h"
#include "tests/support/output_line_fixture.h"

namespace zorlog {
namespace {

// One observation of the night of 2021-03-14 by ABC, with the Julian Date and the UT date
// of its UT. The export files hold the lines as written below by hand from the column
// layout, the star last, over the start of the Julian Date when its name is long.
struct NightObservation {
  std::string star;
  std::string julianDate;
  std::string utDate;  // with the fraction of the day
  std::string brightness;
  std::string estimates;
};

const std::vector<NightObservation>& night() {
  static const std::vector<NightObservation> observations = {
      {"SS Cyg", "2459288.319", "2021-03-14.819", "8.80", "A3V5B"},
      {"SS Cyg", "2459288.330", "2021-03-14.830", "8.73", "A3V5B, A2V6B :"},
      {"R CrB", "2459288.340", "2021-03-14.840", "6.64", "6.4-2V3-7.0"},
      {"R CrB", "2459288.351", "2021-03-14.851", "<11.00", "C"},
      {"T CrB", "2459288.368", "2021-03-14.868", "9.80", "A3V, V1B"},
      {"T CrB", "2459288.378", "2021-03-14.878", "9.90", "mlha, podle oka"},
      {"ASASSN-13cgx", "2459288.396", "2021-03-14.896", "12.30", "A2V3B"},
      {"NSV 1234567", "2459288.417", "2021-03-14.917", "12.20", "120-2V3-125"},
      {"SS Cyg", "2459288.448", "2021-03-14.948", "7.30", "V3A5B"},
      {"SS Cyg", "2459288.472", "2021-03-14.972", "11.24", "ZA2V3ZB :"},
      {"SS Cyg", "2459288.499", "2021-03-14.999", "8.50", "A0V"},
      {"R CrB", "2459288.510", "2021-03-15.010", "7.80", "7.0-1V4-11.0 :"},
      {"ASASSN-13cgx", "2459288.528", "2021-03-15.028", "12.10", "A0V"},
      {"T CrB", "2459288.545", "2021-03-15.045", "9.70", "A2V, V2B, 95-1V"},
      {"NSV 1234567", "2459288.576", "2021-03-15.076", "<12.50", "125"},
      {"SS Cyg", "2459288.604", "2021-03-15.104", "8.80", "85-3V2-90"},
      {"SS Cyg", "2459288.632", "2021-03-15.132", "8.80", "A3V5B"},
      {"SS Cyg", "2459288.656", "2021-03-15.156", "8.85", "A3V5B, B0V"},
  };
  return observations;
}

std::string catalogueText() {
  const char numeric = static_cast<char>(MARK_NUMERIC);
  return catalogueFileText({
      catalogueRecord("SS Cyg", {{"A", "8.5", '!'},
                                 {"B", "9.3", '!'},
                                 {"ZA", "11.0", '!'},
                                 {"ZB", "11.6", '!'}}),
      catalogueRecord("R CrB", {{"A", "6.4", numeric}, {"B", "7.0", numeric}, {"C", "11.0", numeric}}),
      catalogueRecord("T CrB", {{"A", "9.5", ' '}, {"B", "9.9", ' '}}),
      catalogueRecord("ASASSN-13cgx", {{"A", "12.1", '!'}, {"B", "12.6", '!'}}),
  });
}

std::vector<std::string> split(const std::string& line, char delimiter) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == delimiter)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

TEST(AavsoRoundTrip, AWholeNightGivesEightFieldsAndTheExportsJulianDates) {
  VirtualDisk disk("/start", "/home");
  disk.addFile("/start/prom.vlr", catalogueText());
  std::string exported;
  for (const NightObservation& o : night())
    exported += handWrittenOutputLine(o.star, o.julianDate, o.brightness, o.utDate, "ABC",
                                      o.estimates) +
                "\r\n";
  disk.addFile("/start/odABC.dat", exported);

  for (const char delimiter : {'|', ';', '!'}) {
    SCOPED_TRACE(std::string("delimiter ") + delimiter);
    std::ostringstream out, messages;
    const int status = runAavsoReport({"--obscode", "XYZ", "--catalogue", "prom.vlr",
                                       "--delimiter", std::string(1, delimiter), "odABC.dat"},
                                      disk, out, messages);
    EXPECT_EQ(status, REPORT_COMPLETE) << messages.str();
    EXPECT_EQ(messages.str(), "zorlog-aavso: 18 observations reported\n");

    std::istringstream report(out.str());
    std::vector<std::string> headers;
    size_t i = 0;
    for (std::string line; std::getline(report, line);) {
      ASSERT_FALSE(line.empty());
      ASSERT_EQ(line.back(), '\r') << "every line ends in CR LF";
      line.pop_back();
      if (line[0] == '#') {
        headers.push_back(line);
        continue;
      }
      ASSERT_LT(i, night().size()) << line;
      const NightObservation& o = night()[i++];
      const std::vector<std::string> fields = split(line, delimiter);
      ASSERT_EQ(fields.size(), 8u) << line;
      EXPECT_EQ(fields[0], o.star);
      EXPECT_EQ(fields[1], o.julianDate);
      EXPECT_EQ(fields[2], o.brightness);
      EXPECT_EQ(fields[7], o.estimates);
    }
    EXPECT_EQ(i, night().size());
    EXPECT_EQ(headers.size(), 6u);
  }
}

}  // namespace
}  // namespace zorlog
