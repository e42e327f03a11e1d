/*
 * Tests parseReportOptions from the outside, with argument lists as a shell would pass them. The
 * first test checks where accepted values end up and in what form; the second is a table of
 * refused command lines with the full text of each message. Since whole messages are compared, a
 * change of wording in the options, codes, charts or selection code shows up here. Apart from the
 * case of piped input, the default ToolEnvironment is used, under which a missing file is a fault.
 */
#include "aavso/report_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorlog {
namespace {

// Each parse below starts from a fresh ParsedOptions, so values from one command line cannot leak
// into the next.
TEST(ReportOptions, TakesEveryOptionInBothForms) {
  // The shortest command line that is accepted: one code and one file. What follows it pins down
  // the defaults.
  ParsedOptions p = parseReportOptions({"--obscode", "XYZ", "a.dat"});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.help);
  EXPECT_EQ(p.options.observerCode, "XYZ");
  EXPECT_EQ(p.options.catalogue, "");
  EXPECT_EQ(p.options.delimiter, ',');
  EXPECT_EQ(p.options.chart, "na");
  // An option not given is nullopt, which differs from an empty star name or a date of zero.
  EXPECT_EQ(p.options.selection.star, std::nullopt);
  EXPECT_EQ(p.options.selection.fromJulianDate, std::nullopt);
  EXPECT_EQ(p.options.selection.toJulianDate, std::nullopt);
  EXPECT_EQ(p.options.output, "");
  EXPECT_EQ(p.options.files, std::vector<std::string>{"a.dat"});

  // Mixes "--name value" with "--name=value" and puts files before, between and after the options.
  // Behind "--" even "--odd.dat" and "-h" are files.
  p = parseReportOptions({"a.dat", "--obscode=XYZ", "--delimiter=;", "--chart", "C1",
                          "--catalogue", "p.vlr", "--star", "SS Cyg", "--from", "2459288.5",
                          "--to=2021-03-15.5", "--output", "r.txt", "b.dat", "--", "--odd.dat", "-h"});
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.help);
  EXPECT_EQ(p.options.observerCode, "XYZ");
  EXPECT_EQ(p.options.catalogue, "p.vlr");
  EXPECT_EQ(p.options.delimiter, ';');
  EXPECT_EQ(p.options.chart, "C1");
  EXPECT_EQ(p.options.selection.star, "SS Cyg");
  EXPECT_EQ(p.options.selection.fromJulianDate, 2459288.5);
  // A Julian Date begins at noon: 2021-03-15 at 0 h UT is 2459288.5, and half a day more gives
  // 2459289.0. Both numbers are exact in binary, so comparing them for equality is sound.
  EXPECT_EQ(p.options.selection.toJulianDate, 2459289.0);
  EXPECT_EQ(p.options.output, "r.txt");
  // Files keep the order in which they were typed, and "-h" among them is why help must be false
  // above.
  EXPECT_EQ(p.options.files, (std::vector<std::string>{"a.dat", "b.dat", "--odd.dat", "-h"}));

  // Each observer's code, and the charts of the stars.
  p = parseReportOptions({"--obscode", "abc=XYZ01", "--obscode=DEF=k1abc", "--obscodes", "c.txt",
                          "--observer", "abc", "--observer=Def", "--charts", "charts.txt",
                          "--delimiter", "tab", "--output", "R.TSV", "a.dat"});
  // In "--obscode=DEF=k1abc" the first "=" ends the option's name and the second parts the
  // pairing, giving DEF and K1ABC.
  ASSERT_EQ(p.error, "");
  // Pairings must leave the single code empty, otherwise the command line would be refused as
  // mixing both forms.
  EXPECT_EQ(p.options.observerCode, "");
  ASSERT_EQ(p.options.observerCodes.size(), 2u);
  EXPECT_EQ(p.options.observerCodes[0].key, "ABC");
  EXPECT_EQ(p.options.observerCodes[0].value, "XYZ01");
  EXPECT_EQ(p.options.observerCodes[1].key, "DEF");
  EXPECT_EQ(p.options.observerCodes[1].value, "K1ABC");
  EXPECT_EQ(p.options.observerCodesFile, "c.txt");
  // Typed as "abc" and "Def": both come out in the same upper case as the keys of the pairings.
  EXPECT_EQ(p.options.selection.observers, (std::vector<std::string>{"ABC", "DEF"}));
  EXPECT_EQ(p.options.chartsFile, "charts.txt");
  EXPECT_EQ(p.options.delimiter, '\t');
  // The extension is accepted in capitals, and the name is kept as typed.
  EXPECT_EQ(p.options.output, "R.TSV");
  // Codes in any letter case, kept in upper case.
  p = parseReportOptions({"--obscode", "xyz", "--split", "reports", "a.dat"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.observerCode, "XYZ");
  EXPECT_EQ(p.options.split, "reports");
  // No file: standard input, when it is no terminal.
  ToolEnvironment piped;
  // Set by hand so that the result does not depend on how the test itself is started.
  piped.standardInputIsTerminal = false;
  p = parseReportOptions({"--obscode", "XYZ"}, piped);
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.files, std::vector<std::string>{"-"});

  // These lines name no file, yet give no error: a request for help ends the parse before the
  // check for files.
  for (const char* help : {"--help", "-h"}) {
    p = parseReportOptions({"--obscode", "XYZ", help});
    EXPECT_TRUE(p.help) << help;
    EXPECT_EQ(p.error, "") << help;
  }
}

TEST(ReportOptions, SaysWhatIsWrongWithACommandLine) {
  // The messages used by several rows. Those ending in "not " are completed in the table with the
  // refused value in quotes.
  const std::string REQUIRED =
      "the AAVSO observer code is required: --obscode CODE, or --obscode ABC=CODE for each observer";
  // The 10 is written out, so a change to AAVSO_CODE_LIMIT fails here until the text is changed as
  // well.
  const std::string NOT_A_CODE =
      "--obscode: an AAVSO observer code is 1 to 10 letters and digits, not ";
  const std::string ONE_OR_MANY =
      "--obscode CODE reports every line under one code: give it alone, or give each observer's "
      "code (--obscode ABC=CODE, --obscodes FILE)";
  const std::string NOT_A_DELIMITER = "--delimiter must be , ; ! or tab, not ";
  const std::string NOT_A_CHART =
      "--chart: a chart identifier is plain ASCII text without \",\", \";\" or \"!\", not ";
  const std::string NOT_AN_UPLOAD =
      "--output must name a .txt, .csv or .tsv file, the only ones the AAVSO's upload takes, not ";
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // Rows with more than one fault fix which is reported: an empty command line lacks code and file
  // and is told about the code, while "--bogus" without a file is told about the option. Others
  // sit just past a limit: "ABCDEFGHIJK" has 11 letters where 10 are allowed, and "2021-03-16" is
  // 2459289.5, an eighth of a day after 2459289.375.
  const Case cases[] = {
      {{}, REQUIRED},
      {{"a.dat"}, REQUIRED},
      {{"--obscode", "XYZ"}, "name at least one file of output lines"},
      {{"a.dat", "--obscode"}, "option '--obscode' needs a value"},
      {{"--obscode", "XYZ", "--bogus", "a.dat"}, "unknown option '--bogus'"},
      {{"--obscode", "XYZ", "--bogus"}, "unknown option '--bogus'"},
      {{"--obscode", "XYZ", "-x", "a.dat"}, "unknown option '-x'"},
      {{"--obscode", "X Y", "a.dat"}, NOT_A_CODE + "\"X Y\""},
      {{"--obscode=", "a.dat"}, NOT_A_CODE + "\"\""},
      {{"--obscode", "X\xC3\xA9", "a.dat"}, NOT_A_CODE + "\"X\xC3\xA9\""},
      {{"--obscode", "a#b|c", "a.dat"}, NOT_A_CODE + "\"a#b|c\""},
      {{"--obscode", "ABCDEFGHIJK", "a.dat"}, NOT_A_CODE + "\"ABCDEFGHIJK\""},
      {{"--obscode", "ABC=", "a.dat"}, "--obscode \"ABC=\" is not GROUPCODE=AAVSOCODE"},
      {{"--obscode", "A B=XYZ", "a.dat"},
       "--obscode: an observer code of the group is letters and digits without blanks, not \"A B\""},
      {{"--obscode", "ABC=XYZ", "--obscode", "abc=DEF", "a.dat"}, "--obscode: ABC is given a code twice"},
      {{"--obscode", "XYZ", "--obscode", "DEF", "a.dat"},
       "--obscode CODE is given twice: for several observers give --obscode ABC=CODE for each"},
      {{"--obscode", "XYZ", "--obscode", "ABC=DEF", "a.dat"}, ONE_OR_MANY},
      {{"--obscode", "XYZ", "--obscodes", "codes.txt", "a.dat"}, ONE_OR_MANY},
      {{"--obscodes=", "a.dat"}, "--obscodes needs a file name"},
      {{"--obscode", "XYZ", "--observer", "", "a.dat"},
       "--observer: an observer code of the group is letters and digits without blanks, not \"\""},
      {{"--obscode", "XYZ", "--delimiter=", "a.dat"}, NOT_A_DELIMITER + "\"\""},
      {{"--obscode", "XYZ", "--delimiter", ";;", "a.dat"}, NOT_A_DELIMITER + "\";;\""},
      {{"--obscode", "XYZ", "--delimiter", "|", "a.dat"}, NOT_A_DELIMITER + "\"|\""},
      {{"--obscode", "XYZ", "--delimiter", " ", "a.dat"}, NOT_A_DELIMITER + "\" \""},
      {{"--obscode", "XYZ", "--delimiter", "#", "a.dat"}, NOT_A_DELIMITER + "\"#\""},
      {{"--obscode", "XYZ", "--delimiter", "TAB", "a.dat"}, NOT_A_DELIMITER + "\"TAB\""},
      {{"--obscode", "XYZ", "--chart=", "a.dat"}, NOT_A_CHART + "\"\""},
      {{"--obscode", "XYZ", "--chart", "mapa \xAD", "a.dat"}, NOT_A_CHART + "\"mapa \xAD\""},
      {{"--obscode", "XYZ", "--chart", "12;34", "a.dat"}, NOT_A_CHART + "\"12;34\""},
      {{"--obscode", "XYZ", "--charts=", "a.dat"}, "--charts needs a file name"},
      {{"--obscode", "XYZ", "--output", "report.dat", "a.dat"}, NOT_AN_UPLOAD + "\"report.dat\""},
      {{"--obscode", "XYZ", "--output", "report", "a.dat"}, NOT_AN_UPLOAD + "\"report\""},
      {{"--obscode", "XYZ", "--output", "a.txt/report", "a.dat"}, NOT_AN_UPLOAD + "\"a.txt/report\""},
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
    // Brackets make an empty argument or one with blanks visible when a row fails, as in "
    // [--obscode] [X Y]".
    for (const std::string& a : c.arguments) line += " [" + a + "]";
    SCOPED_TRACE(line);
    // No environment is passed, so a row without a file does not fall back on standard input.
    const ParsedOptions p = parseReportOptions(c.arguments);
    EXPECT_EQ(p.error, c.error);
    // A refused command line must not also count as a request for help.
    EXPECT_FALSE(p.help);
  }
}

}  // namespace
}  // namespace zorlog
