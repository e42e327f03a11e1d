/*
 * Runs the whole program through runPeriod on a virtual disk and compares the exit status, the
 * results and the messages with what is expected. The files are generated: lineAt makes a single
 * output line with matching Julian Date and UT, and sineFile strings such lines into a sine of
 * known period, amplitude and phase. The expected numbers follow from those constants, so a change
 * to either helper shifts dates, spans and frequency counts in the tests. The tests cover the
 * output formats, the refusals, the pictures and the command line.
 */
#include "period/period_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/version_and_help.h"
#include "platform/virtual_disk.h"
#include "plot/drawing/test_font_caches.h"
#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

// The status starts at -1, which is none of the program's exit statuses.
struct Outcome {
  int status = -1;
  std::string out;
  std::string messages;
};

// The disk lasts as long as the bench, so a picture written by one run can be looked at
// afterwards, while the two streams are new for each run. Relative names are looked up in /start.
// The fixed terminal size keeps the Braille picture the same wherever the tests run.
struct PeriodBench {
  VirtualDisk disk{"/start", "/home"};
  TerminalSize terminal{80, 25, false};

  Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out, messages;
    Outcome r;
    r.status = runPeriod(arguments, disk, out, messages, nullptr, terminal);
    r.out = out.str();
    r.messages = messages.str();
    return r;
  }
};

// An output line of `star` at the Julian Date of `thousandths` of a day after 2459000.5
// (2020-05-31 0 h UT), of the brightness `brightness` ("8.80", "<11.50", "" for none).
std::string lineAt(const std::string& star, long thousandths, const std::string& brightness) {
  // Expects thousandths of 0 or more: with a negative number the remainder would be negative too.
  const long day = thousandths / 1000, fraction = thousandths % 1000;
  // 2459000.5 is 2020-05-31; the days after it within June and July 2020 and on.
  int year = 2020, month = 5, dayOfMonth = 31;
  // Steps through the calendar day by day, carrying into the month and the year. February is
  // handled apart from the table, and division by 4 is enough of a leap-year rule from 1901 to
  // 2099.
  for (long d = 0; d < day; ++d) {
    static const int LENGTHS[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0;
    const int length = month == 2 ? (leap ? 29 : 28) : LENGTHS[month - 1];
    if (++dayOfMonth > length) {
      dayOfMonth = 1;
      if (++month > 12) month = 1, ++year;
    }
  }
  char jd[64], ut[64];
  // Julian Dates change at noon, so the two dates are half a day apart in their fractions. For 600
  // thousandths the UT date is 2020-05-31.600, while the Julian Date moves on to the next whole
  // number: 2459000.5 + 0.6 = 2459001.100.
  std::snprintf(jd, sizeof jd, "%ld.%03ld", 2459000 + (fraction >= 500 ? day + 1 : day), (fraction + 500) % 1000);
  std::snprintf(ut, sizeof ut, "%04d-%02d-%02d.%03ld", year, month, dayOfMonth, fraction);
  return handWrittenOutputLine(star, jd, brightness, ut, "ABC", brightness.empty() ? "" : "A3V5B");
}

// Estimates of a sine of 7.5 days, 2 a night for 60 nights, with no noise: the period to
// the digit.
std::string sineFile(const std::string& star, size_t nights = 60) {
  std::string text;
  for (size_t n = 0; n < nights; ++n)
    for (long at : {100L, 350L}) {
      // The shift of 0 to 222 thousandths, different from night to night in a cycle of seven,
      // breaks up the daily rhythm. The two estimates of a night stay 0.25 d apart, which is the
      // smallest spacing. The first falls on JD 2459000.6 and the last, with n = 59 and t = 59461,
      // on 2459059.961, a span of 59.361 d.
      const long t = static_cast<long>(n) * 1000 + at + static_cast<long>(n % 7) * 37;
      const double m = 8 + 0.7 * std::sin(2 * 3.141592653589793 * (t / 1000.0) / 7.5);
      char b[16];
      // Rounding to two decimals, as estimates are written, moves the fitted period slightly off
      // 7.5; hence the tolerances and the "7.49" in the tests.
      std::snprintf(b, sizeof b, "%.2f", m);
      text += lineAt(star, t, b) + "\r\n";
    }
  return text;
}

TEST(PeriodProgram, FindsThePeriodInEachFormat) {
  PeriodBench bench;
  bench.disk.addFile("/start/delta.dat", sineFile("del Cep") + lineAt("del Cep", 61000, "<9.50") + "\r\n" +
                                             lineAt("DEL CEP", 61500, "") + "\r\n");
  const Outcome tsv = bench.run({"--format", "tsv", "--min-period", "1", "--max-period", "30", "delta.dat"});
  EXPECT_EQ(tsv.status, PERIOD_INCOMPLETE) << "the line without a brightness skipped";
  std::istringstream rows(tsv.out);
  std::string header, best;
  std::getline(rows, header);
  std::getline(rows, best);
  EXPECT_EQ(header, "rank\tperiod\tfrequency\tpower\tamplitude\tfap\tepoch");
  double period = 0, frequency = 0, power = 0, amplitude = 0, fap = 0, epoch = 0;
  int rank = 0;
  // All seven fields must be read as numbers, so an empty false-alarm probability would fail here.
  ASSERT_EQ(std::sscanf(best.c_str(), "%d\t%lf\t%lf\t%lf\t%lf\t%lf\t%lf", &rank, &period, &frequency, &power,
                        &amplitude, &fap, &epoch),
            7)
      << best;
  EXPECT_EQ(rank, 1);
  EXPECT_NEAR(period, 7.5, 7.5e-4) << "the brightness rounded to 0.01 mag";
  EXPECT_NEAR(amplitude, 0.7, 0.01);
  EXPECT_GT(power, 0.99);
  EXPECT_LT(fap, 1e-20);
  // The brightest phase, 3/4 of the period after 2459000.5, nearest the middle (JD 2459030.7).
  const double phase = (epoch - 2459000.5) / 7.5;
  // The sine is added to the magnitude, and a smaller magnitude is brighter, so the brightest
  // phase is where the sine is -1, at three quarters of a period.
  EXPECT_NEAR(phase - std::floor(phase), 0.75, 2e-3);
  // The brightest phase meant is 2459000.5 + 5.625 + 3 x 7.5 = 2459028.625, about 2.1 d from the
  // middle; the next one is 5.4 d away, beyond half a period.
  EXPECT_LT(std::abs(epoch - 2459030.7), 7.5 / 2);
  EXPECT_EQ(std::count(tsv.out.begin(), tsv.out.end(), '\n'), 6) << "a header and 5 peaks";
  // The frequencies run from 1/30 to 1 per day in steps of 1/(10 x 59.361) = 0.0016846, about
  // 573.8 steps, which agrees with the 574 reported.
  EXPECT_EQ(tsv.messages,
            "delta.dat:122: skipped: no brightness: a CCD observation, or an extended format that was never "
            "finished\n"
            "zorlog-period: 120 estimates of del Cep (1 fainter-than estimate left out) searched over 574 "
            "frequencies, periods from 1 to 30 d, 1 line skipped\n");

  // Also tries the spelling with an equals sign. Without --max-period the longest period is the
  // span, 59.361 d, which widens the grid to 584 frequencies.
  const Outcome json = bench.run({"--format=json", "--peaks", "2", "--min-period", "1", "delta.dat"});
  // The compared text ends at "7.49", before the digits that depend on the rounding of the
  // brightness.
  EXPECT_EQ(json.out.substr(0, 172),
            "{\"star\": \"del Cep\", \"method\": \"gls\", \"estimates\": 120, \"fainter_than\": 1, \"min_period\": 1, "
            "\"max_period\": 59.361, \"frequencies\": 584, \"peaks\": [\n  {\"rank\": 1, \"period\": 7.49");
  EXPECT_NE(json.out.find("\n  {\"rank\": 2, "), std::string::npos);
  EXPECT_EQ(json.out.find("\"rank\": 3"), std::string::npos);

  const Outcome pdm = bench.run({"--method", "pdm", "--format", "tsv", "--min-period", "5", "--max-period", "10",
                                 "delta.dat"});
  EXPECT_EQ(pdm.out.substr(0, pdm.out.find('\n')), "rank\tperiod\tfrequency\ttheta\tamplitude\tfap\tepoch");
  // A newline, rank 1 and a tab can only begin the first row after the header.
  EXPECT_NE(pdm.out.find("\n1\t7.5"), std::string::npos) << pdm.out;
  // Two tabs in a row mean an empty field.
  EXPECT_NE(pdm.out.find("\t\t"), std::string::npos) << "no false-alarm probability for PDM";

  const Outcome text = bench.run({"--min-period", "1", "delta.dat"});
  EXPECT_NE(text.out.find("del Cep: 120 estimates, JD 2459000.60000 to 2459059.96100; GLS over periods from 1 to "
                          "59.361 d\n\nrank      period (d)   frequency (1/d)     power  amplitude         FAP"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("\nBest period 7.49"), std::string::npos);
}

TEST(PeriodProgram, RefusesWhatHoldsNoPeriod) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> options;
    int status;
    std::string message;
  };
  // Three nights give six lines for each star, so neither would be refused for having too few.
  std::string four, fainter, oneNight, flat, twoStars = sineFile("del Cep", 3) + sineFile("eta Aql", 3);
  for (long i = 0; i < 4; ++i) four += lineAt("del Cep", i * 1000 + 100, "8.10") + "\r\n";
  for (long i = 0; i < 6; ++i) fainter += lineAt("del Cep", i * 1000 + 100, "<9.10") + "\r\n";
  // Six different brightnesses at one time, so that only the missing span is at fault; flat is the
  // reverse, six dates with one brightness. Both have more than the 5 estimates needed and so get
  // past the check of their number.
  for (long i = 0; i < 6; ++i) oneNight += lineAt("del Cep", 100, "8.1" + std::to_string(i)) + "\r\n";
  for (long i = 0; i < 6; ++i) flat += lineAt("del Cep", i * 1000 + 100, "8.10") + "\r\n";
  // The message about twice the spacing says 0.5 d because the two estimates of a night in
  // sineFile are 0.25 d apart.
  const Case cases[] = {
      {"four estimates", four, {}, PERIOD_INCOMPLETE,
       "zorlog-period: only 4 estimates of del Cep in the files: at least 5 are needed to search for a period\n"},
      {"fainter-than estimates alone", fainter, {}, PERIOD_INCOMPLETE,
       "zorlog-period: all 6 estimates of del Cep are fainter-than estimates: no period to search for\n"},
      {"one Julian Date", oneNight, {}, PERIOD_INCOMPLETE,
       "zorlog-period: the 6 estimates of del Cep all have one Julian Date: no period to search for\n"},
      {"one brightness", flat, {}, PERIOD_INCOMPLETE,
       "zorlog-period: the 6 estimates of del Cep all have one brightness: no period to search for\n"},
      {"two stars", twoStars, {}, PERIOD_INCOMPLETE,
       "zorlog-period: the files hold estimates of 2 stars (del Cep, eta Aql): name one with --star\n"},
      {"below twice the spacing", sineFile("del Cep"), {"--min-period", "0.2"}, PERIOD_INCOMPLETE,
       "zorlog-period: --min-period 0.2 lies below twice the smallest spacing of the estimates, 0.5 d: give at "
       "least that\n"},
      {"none of the star", sineFile("del Cep"), {"--star", "R Leo"}, PERIOD_INCOMPLETE,
       "zorlog-period: no estimate of R Leo in the files: at least 5 are needed to search for a period\n"},
  };
  // Each case has a disk of its own, since all of them use the name f.dat.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PeriodBench bench;
    bench.disk.addFile("/start/f.dat", c.file);
    std::vector<std::string> arguments = c.options;
    arguments.push_back("f.dat");
    const Outcome r = bench.run(arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.messages, c.message);
    // A refusal leaves standard output empty, without even a table header.
    EXPECT_EQ(r.out, "");
  }
}

// The periodogram as a picture and in the terminal, before the table; a picture that cannot
// be written is the run's failure, and leaves the file as it was.
TEST(PeriodProgram, DrawsThePeriodogram) {
  PeriodBench bench;
  bench.disk.addFile("/start/delta.dat", sineFile("del Cep"));
  // Shared by the runs below, so that the table printed after the picture can be compared with one
  // printed alone.
  const std::vector<std::string> search = {"--min-period", "1", "--max-period", "30", "--peaks", "3"};
  std::vector<std::string> arguments = search;
  for (const char* more : {"--output", "gls.svg", "--terminal", "delta.dat"}) arguments.push_back(more);
  const Outcome r = bench.run(arguments);
  EXPECT_EQ(r.status, PERIOD_COMPLETE) << r.messages;
  const std::optional<std::string> svg = bench.disk.file("/start/gls.svg");
  ASSERT_TRUE(svg);
  // rfind from position 0 can match only at the very start, so this asks whether the file begins
  // with the XML declaration.
  EXPECT_EQ(svg->rfind("<?xml", 0), 0u);
  // The Braille picture, 24 lines of the terminal's 25, then the table as without it.
  std::vector<std::string> tableArguments = search;
  tableArguments.push_back("delta.dat");
  const Outcome table = bench.run(tableArguments);
  // The first blank line is the one written after the Braille picture; the table has blank lines
  // as well, but further on.
  const size_t pictureEnd = r.out.find("\n\n");
  ASSERT_NE(pictureEnd, std::string::npos);
  EXPECT_EQ(r.out.substr(pictureEnd + 2), table.out);
  // Keeps the newline of the last picture line, so that the count of newlines is the count of
  // lines.
  const std::string picture = r.out.substr(0, pictureEnd + 1);
  EXPECT_EQ(std::count(picture.begin(), picture.end(), '\n'), 24);
  EXPECT_NE(picture.find("del Cep: GLS of 120 estimates"), std::string::npos);
  EXPECT_NE(picture.find("1  7.49"), std::string::npos) << picture;  // the legend, the best peak
  EXPECT_NE(picture.find("period (d)"), std::string::npos);

  arguments = search;
  for (const char* more : {"--method", "pdm", "--axis", "frequency", "--output", "pdm.png", "delta.dat"})
    arguments.push_back(more);
  EXPECT_EQ(bench.run(arguments).status, PERIOD_COMPLETE);
  // The eight bytes with which every PNG file begins.
  EXPECT_EQ(bench.disk.file("/start/pdm.png")->substr(0, 8), "\x89PNG\r\n\x1a\n");

  // The old picture is put in place before the disk is limited, so that the failed run has
  // something it could have damaged.
  bench.disk.addFile("/start/old.png", "yesterday's");
  bench.disk.setDiskFullAfter(1000);
  arguments = search;
  for (const char* more : {"--output", "old.png", "delta.dat"}) arguments.push_back(more);
  const Outcome full = bench.run(arguments);
  EXPECT_EQ(full.status, PERIOD_NOT_READ);
  EXPECT_EQ(full.messages, "zorlog-period: cannot write the picture \"old.png\": disk full\n");
  // The picture is written before the table, so its failure leaves nothing on standard output.
  EXPECT_EQ(full.out, "");
  EXPECT_EQ(bench.disk.file("/start/old.png"), "yesterday's");
}

TEST(PeriodProgram, CommandLineFaultsAndFiles) {
  PeriodBench bench;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string firstMessage;
  };
  // The file a.dat does not exist. The usage status in these cases therefore also shows that the
  // command line is judged before any file is opened.
  const Case cases[] = {
      {{}, EXIT_USAGE, "zorlog-period: name at least one file of output lines\n"},
      {{"--min-period", "5", "--max-period", "2", "a.dat"}, EXIT_USAGE,
       "zorlog-period: --min-period must be below --max-period\n"},
      {{"--min-period", "-1", "a.dat"}, EXIT_USAGE,
       "zorlog-period: --min-period needs a number of days above 0, such as 2 or 0.5: '-1'\n"},
      {{"--max-period", "nan", "a.dat"}, EXIT_USAGE,
       "zorlog-period: --max-period needs a number of days above 0, such as 2 or 0.5: 'nan'\n"},
      {{"--oversampling", "0.5", "a.dat"}, EXIT_USAGE,
       "zorlog-period: --oversampling needs a number from 1 to 1000, such as 10: '0.5'\n"},
      {{"--method", "dcdft", "a.dat"}, EXIT_USAGE, "zorlog-period: --method must be gls or pdm, not 'dcdft'\n"},
      {{"--peaks", "0", "a.dat"}, EXIT_USAGE, "zorlog-period: --peaks needs a whole number from 1 to 100: '0'\n"},
      {{"--format", "csv", "a.dat"}, EXIT_USAGE, "zorlog-period: --format must be text, tsv or json, not 'csv'\n"},
      {{"--output", "p.gif", "a.dat"}, EXIT_USAGE,
       "zorlog-period: the picture file must end in .png, .svg or .pdf: \"p.gif\"\n"},
      {{"--axis", "log", "a.dat"}, EXIT_USAGE, "zorlog-period: --axis must be period or frequency, not 'log'\n"},
      {{"missing.dat"}, PERIOD_NOT_READ, "zorlog-period: cannot read \"missing.dat\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments[0]);
    const Outcome r = bench.run(c.arguments);
    EXPECT_EQ(r.status, c.status);
    // Only the beginning is compared, because the message about the missing file goes on after its
    // name.
    EXPECT_EQ(r.messages.substr(0, c.firstMessage.size()), c.firstMessage);
  }
  // Help needs no file and counts as success; the 38 characters compared are the whole first line.
  const Outcome help = bench.run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.substr(0, 38), "Usage: zorlog-period [options] FILE...");
}

}  // namespace
}  // namespace zorlog
