#include "aavso/report_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorlog {
namespace {

TEST(ReportOptions, TakesEveryOptionInBothForms) {
  ParsedOptions p = parseReportOptions({"--obscode", "XYZ", "a.dat"});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.help);
  EXPECT_EQ(p.options.observerCode, "XYZ");
  EXPECT_EQ(p.options.catalogue, "");
  EXPECT_EQ(p.options.delimiter, '|');
  EXPECT_EQ(p.options.chart, "na");
  EXPECT_EQ(p.options.star, std::nullopt);
  EXPECT_EQ(p.options.fromJulianDate, std::nullopt);
  EXPECT_EQ(p.options.toJulianDate, std::nullopt);
  EXPECT_EQ(p.options.output, "");
  EXPECT_EQ(p.options.files, std::vector<std::string>{"a.dat"});

  p = parseReportOptions({"a.dat", "--obscode=XYZ", "--delimiter=;", "--chart", "C1",
                          "--catalogue", "p.vlr", "--star", "SS Cyg", "--from", "2459288.5",
                          "--to=2021-03-15.5", "--output", "r.txt", "b.dat", "--", "--odd.dat", "-h"});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.help);
  EXPECT_EQ(p.options.observerCode, "XYZ");
  EXPECT_EQ(p.options.catalogue, "p.vlr");
  EXPECT_EQ(p.options.delimiter, ';');
  EXPECT_EQ(p.options.chart, "C1");
  EXPECT_EQ(p.options.star, "SS Cyg");
  EXPECT_EQ(p.options.fromJulianDate, 2459288.5);
  EXPECT_EQ(p.options.toJulianDate, 2459289.0);
  EXPECT_EQ(p.options.output, "r.txt");
  EXPECT_EQ(p.options.files, (std::vector<std::string>{"a.dat", "b.dat", "--odd.dat", "-h"}));

  for (const char* help : {"--help", "-h"}) {
    p = parseReportOptions({"--obscode", "XYZ", help});
    EXPECT_TRUE(p.help) << help;
    EXPECT_EQ(p.error, "") << help;
  }
}

TEST(ReportOptions, SaysWhatIsWrongWithACommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{}, "the AAVSO observer code is required: --obscode CODE"},
      {{"a.dat"}, "the AAVSO observer code is required: --obscode CODE"},
      {{"--obscode", "XYZ"}, "name at least one file of output lines"},
      {{"a.dat", "--obscode"}, "option '--obscode' needs a value"},
      {{"--obscode", "XYZ", "--bogus", "a.dat"}, "unknown option '--bogus'"},
      {{"--obscode", "XYZ", "--bogus"}, "unknown option '--bogus'"},
      {{"--obscode", "XYZ", "-x", "a.dat"}, "unknown option '-x'"},
      {{"--obscode", "X Y", "a.dat"}, "the observer code must be letters and digits without blanks"},
      {{"--obscode=", "a.dat"}, "the observer code must be letters and digits without blanks"},
      {{"--obscode", "X\xC3\xA9", "a.dat"}, "the observer code must be letters and digits without blanks"},
      {{"--obscode", "XYZ", "--delimiter=", "a.dat"}, "the delimiter must be one character"},
      {{"--obscode", "XYZ", "--delimiter", ";;", "a.dat"}, "the delimiter must be one character"},
      {{"--obscode", "XYZ", "--delimiter", " ", "a.dat"}, "the delimiter cannot be the blank"},
      {{"--obscode", "XYZ", "--delimiter", "#", "a.dat"},
       "the delimiter cannot be \"#\", which begins the header lines"},
      {{"--obscode", "XYZ", "--delimiter", "\t", "a.dat"},
       "the delimiter must be a printable ASCII character"},
      {{"--obscode", "XYZ", "--delimiter", "\x7f", "a.dat"},
       "the delimiter must be a printable ASCII character"},
      {{"--obscode", "XYZ", "--delimiter", "\xA6", "a.dat"},
       "the delimiter must be a printable ASCII character"},
      {{"--obscode", "XYZ", "--chart=", "a.dat"}, "the chart identifier must be plain ASCII text"},
      {{"--obscode", "XYZ", "--chart", "mapa \xAD", "a.dat"},
       "the chart identifier must be plain ASCII text"},
      {{"--obscode", "XYZ", "--star=", "a.dat"}, "--star needs a star name"},
      {{"--obscode", "XYZ", "--catalogue=", "a.dat"}, "--catalogue needs a file name"},
      {{"--obscode", "XYZ", "--output=", "a.dat"}, "--output needs a file name"},
      {{"--obscode", "XYZ", "--from", "abc", "a.dat"},
       "--from needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: 'abc'"},
      {{"--obscode", "XYZ", "--from", "2021-02-30", "a.dat"},
       "--from needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: '2021-02-30'"},
      {{"--obscode", "XYZ", "--to", "inf", "a.dat"},
       "--to needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: 'inf'"},
      {{"--obscode", "XYZ", "--to", "", "a.dat"},
       "--to needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: ''"},
      {{"--obscode", "XYZ", "--from", "2459289", "--to", "2459288.5", "a.dat"},
       "--from lies after --to"},
      {{"--obscode", "XYZ", "--from", "2021-03-16", "--to", "2459289.375", "a.dat"},
       "--from lies after --to"},
      {{"--obscode", "XYZ", "--version", "a.dat"}, "--version takes no other arguments"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += " [" + a + "]";
    SCOPED_TRACE(line);
    const ParsedOptions p = parseReportOptions(c.arguments);
    EXPECT_EQ(p.error, c.error);
    EXPECT_FALSE(p.help);
  }
}

}  // namespace
}  // namespace zorlog
