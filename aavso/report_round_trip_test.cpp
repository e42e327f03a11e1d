// A whole exported night turned into a report: the observations are typed as the entry
// dialog takes them (each estimate checked by the group's rules, the brightness computed
// from them), their output lines built by the program's own builder and exported; every
// observation line of the report then has its eight fields and the Julian Date the export
// computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
// The regular expressions of the standard library set off a false "maybe uninitialized"
// inside std::function when built with the sanitizers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>
#include <string>
#include <vector>

#include "aavso/report_program.h"
#include "aavso/visual_observation.h"
#include "catalogue/star_catalogue.h"
#include "notation/argelander.h"
#include "notation/estimate_validation.h"
#include "notation/notation_context.h"
#include "notation/observation_brightness.h"
#include "observations/output_line.h"
#include "platform/virtual_disk.h"
#include "tests/fixtures/catalogue_fixture.h"

namespace zorlog {
namespace {

using K = ObservationKind;

// One observation as typed on the night of 2021 03 14 by ABC.
struct Typed {
  std::string star;
  float ut;  // hours, as the time check gives them
  ObservationKind kind;
  std::vector<std::string> texts;  // the estimate texts (Argelander: the comparisons)
  float typedMagnitude = 0;        // fainter-than and own format: the dialog's value
};

const std::vector<Typed>& night() {
  static const std::vector<Typed> typed = {
      {"SS Cyg", 19.0f + 40 / 60.0f, K::STANDARD, {"A3V5B"}},
      {"SS Cyg", 19.0f + 55 / 60.0f, K::STANDARD, {"A3V5B", "A2V6B :"}},
      // R CrB's chart labels its stars by magnitude: the line holds "6.4-2V3-7.0".
      {"R CrB", 20.0f + 10 / 60.0f, K::STANDARD, {"A2V3B"}},
      {"R CrB", 20.0f + 25 / 60.0f, K::NEGATIVE, {"C"}, 11.0f},
      {"T CrB", 20.0f + 50 / 60.0f, K::ARGELANDER, {"A3V", "V1B"}},
      {"T CrB", 21.0f + 5 / 60.0f, K::OWN_FORMAT, {"mlha, podle oka"}, 9.9f},
      {"ASASSN-13cgx", 21.5f, K::STANDARD, {"A2V3B"}},
      {"NSV 1234567", 22.0f, K::STANDARD, {"120-2V3-125"}},  // not in the catalogue
      {"SS Cyg", 22.75f, K::STANDARD, {"V3A5B"}},
      {"SS Cyg", 23.0f + 20 / 60.0f, K::STANDARD, {"ZA2V3ZB :"}},
      {"SS Cyg", 24 * 0.9999f, K::STANDARD, {"A0V"}},  // typed ".9999": rounds to the next noon
      {"R CrB", 24.0f, K::STANDARD, {"B1V4C :"}},      // 24 h: 0 h of the next day
      {"ASASSN-13cgx", 40 / 60.0f, K::STANDARD, {"A0V"}},
      {"T CrB", 1.0f + 5 / 60.0f, K::ARGELANDER, {"A2V", "V2B", "9.8-1V"}},
      {"NSV 1234567", 1.0f + 50 / 60.0f, K::NEGATIVE, {"125"}, 125.0f},
      {"SS Cyg", 2.5f, K::STANDARD, {"85-3V2-90"}},
      {"T CrB", 3.0f + 10 / 60.0f, K::CCD, {}},
      {"SS Cyg", 3.75f, K::STANDARD, {"A3V5B", "B0V"}},
      {"T CrB", 3.9f, K::EXTENDED_PENDING, {}},
  };
  return typed;
}

std::vector<std::string> catalogueRecords() {
  const char numeric = static_cast<char>(MARK_NUMERIC);
  return {catalogueRecord("SS Cyg", {{"A", "8.5", '!'},
                                     {"B", "9.3", '!'},
                                     {"ZA", "11.0", '!'},
                                     {"ZB", "11.6", '!'}}),
          catalogueRecord("R CrB", {{"A", "6.4", numeric}, {"B", "7.0", numeric}, {"C", "11.0", numeric}}),
          catalogueRecord("T CrB", {{"A", "9.5", ' '}, {"B", "9.9", ' '}}),
          catalogueRecord("ASASSN-13cgx", {{"A", "12.1", '!'}, {"B", "12.6", '!'}})};
}

struct Exported {
  std::string line;
  std::string julianDate;  // as the export computed it
  float brightness = 0;
};

// The estimates checked and the brightness computed as the entry dialog does, then the
// output line built.
Exported exportObservation(const Typed& t, const StarCatalogue& stars) {
  EstimateParts parts;
  ComparisonTable table;
  int decoded = 0;
  NotationContext context{stars, table, decoded, t.star, !findStar(stars, t.star)};
  decodeCurrentStar(context);
  std::array<std::string, ESTIMATE_PARTS + 1> estimates{};
  const int count = static_cast<int>(t.texts.size());
  for (int k = 1; k <= count; ++k) {
    estimates[k] = t.texts[k - 1];
    if (t.kind == K::STANDARD) {
      EXPECT_EQ(validateEstimate(t.texts[k - 1], k, parts, context).verdict, Verdict::ACCEPTED)
          << t.texts[k - 1];
    }
    if (t.kind == K::ARGELANDER) {
      EXPECT_EQ(parseArgelanderEntry(t.texts[k - 1], k, parts, context).verdict, Verdict::ACCEPTED)
          << t.texts[k - 1];
    }
  }
  int partCount = std::max(count, 1);
  if (t.kind == K::ARGELANDER) computeArgelanderBrightness(count, parts, partCount);
  if (t.kind == K::NEGATIVE || t.kind == K::OWN_FORMAT) parts[1].firstMagnitude = t.typedMagnitude;
  const float brightness = computeObservationBrightness(t.kind, partCount, parts, 0);
  const OutputLineInput in{t.kind, t.star, 2021, 3,          14,         t.ut,
                           "ABC",  estimates, partCount, brightness, table};
  return {buildOutputLine(in, parts).text, observationDate(2021, 3, 14, t.ut).julianDateText,
          brightness};
}

// As the AAVSO's reading software splits a line: at every match of the delimiter taken as
// a regular expression.
std::vector<std::string> split(const std::string& line, const std::string& delimiter) {
  const std::regex pattern(delimiter);
  return {std::sregex_token_iterator(line.begin(), line.end(), pattern, -1),
          std::sregex_token_iterator()};
}

TEST(AavsoRoundTrip, AWholeNightGivesEightFieldsTheExportsJulianDatesAndItsComparisonStars) {
  StarCatalogue stars;
  for (const std::string& record : catalogueRecords()) addCatalogueRecord(stars, record);
  std::string exportFile;
  std::vector<Exported> reported;  // in order, those with a brightness
  std::vector<const Typed*> reportedTyped;
  for (const Typed& t : night()) {
    SCOPED_TRACE(t.star + " at " + std::to_string(t.ut));
    const Exported e = exportObservation(t, stars);
    exportFile += e.line + "\r\n";
    if (t.kind != K::CCD && t.kind != K::EXTENDED_PENDING) {
      reported.push_back(e);
      reportedTyped.push_back(&t);
    }
  }
  // The edges of the night as the builder wrote them.
  ASSERT_EQ(reported[10].julianDate, "2459288.500");
  ASSERT_EQ(reported[11].julianDate, "2459288.500");
  ASSERT_EQ(reported[6].line.substr(0, 21), "ASASSN-13cgx59288.396");

  VirtualDisk disk("/start", "/home");
  disk.addFile("/start/prom.vlr", catalogueFileText(catalogueRecords()));
  disk.addFile("/start/odABC.dat", exportFile);

  for (const std::string delimiter : {",", ";", "!", "\t"}) {
    SCOPED_TRACE("delimiter " + delimiter);
    std::ostringstream out, messages;
    const int status = runAavsoReport({"--obscode", "XYZ", "--catalogue", "prom.vlr",
                                       "--delimiter", delimiter, "odABC.dat"},
                                      "1.0", disk, out, messages);
    EXPECT_EQ(status, REPORT_LINES_LEFT_OUT);
    EXPECT_EQ(messages.str(),
              "odABC.dat:17: left out: no brightness: a CCD observation, or an extended format "
              "that was never finished\n"
              "odABC.dat:19: left out: no brightness: a CCD observation, or an extended format "
              "that was never finished\n"
              "zorlog-aavso: 17 observations reported, 2 lines left out\n");

    std::istringstream report(out.str());
    size_t headers = 0, i = 0;
    for (std::string line; std::getline(report, line);) {
      ASSERT_FALSE(line.empty());
      ASSERT_EQ(line.back(), '\r') << "every line ends in CR LF";
      line.pop_back();
      if (line[0] == '#') {
        ++headers;
        continue;
      }
      ASSERT_LT(i, reported.size()) << line;
      const Exported& e = reported[i];
      const Typed& t = *reportedTyped[i++];
      SCOPED_TRACE(line);
      const std::vector<std::string> fields = split(line, delimiter);
      ASSERT_EQ(fields.size(), 8u);
      EXPECT_EQ(fields[0], t.star);
      EXPECT_EQ(fields[1], e.julianDate);
      std::string magnitude = fields[2];
      EXPECT_EQ(magnitude[0] == '<', t.kind == K::NEGATIVE);
      if (magnitude[0] == '<') magnitude.erase(0, 1);
      // To the nearest tenth, with its point.
      ASSERT_EQ(magnitude.find('.'), magnitude.size() - 2);
      EXPECT_NEAR(std::stod(magnitude), e.brightness, 0.0501);
      const bool uncertain =
          std::any_of(t.texts.begin(), t.texts.end(), [](const std::string& text) {
            return text.size() >= 2 && text.substr(text.size() - 2) == " :";
          });
      EXPECT_EQ(fields[3], uncertain ? "KZ" : "K");
      // The catalogue is the one the night was typed with: every estimate that names its
      // comparison stars keeps their labels.
      if (t.kind == K::STANDARD) {
        EXPECT_NE(fields[4], "na");
      } else if (t.kind == K::NEGATIVE) {
        EXPECT_EQ(fields[4], comparisonLabel(t.typedMagnitude));
      } else {
        EXPECT_EQ(fields[4], "na");
      }
      EXPECT_EQ(fields[7].find(delimiter), std::string::npos);
    }
    EXPECT_EQ(i, reported.size());
    EXPECT_EQ(headers, 6u);
  }
}

}  // namespace
}  // namespace zorlog
