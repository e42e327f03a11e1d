/*
 * Runs the whole program through runPlot on a virtual disk, with string streams for the terminal
 * picture and the messages, and compares the exit status, both texts and the files left behind.
 * PlotBench holds the disk, so later runs on one bench see what earlier ones left. The input is
 * mostly the shared fixture, six observations of SS Cyg, written with DOS line ends.
 */
#include "plot/plot_program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/version_and_help.h"
#include "tools/output_line_files.h"
#include "platform/virtual_disk.h"
#include "plot/drawing/braille.h"
#include "plot/drawing/test_fixture.h"
#include "plot/drawing/test_font_caches.h"

namespace zorlog {
namespace {

struct Outcome {
  // -1 is none of the PLOT_ statuses, so a status that was never set cannot pass for one of them.
  int status = -1;
  std::string out;
  std::string messages;
};

struct PlotBench {
  // Plain names are looked up in /start, and drive C: is /home: "C:\zaloha.vlr" finds
  // /home/ZALOHA.VLR.
  VirtualDisk disk{"/start", "/home"};
  TerminalSize terminal{72, 21, false};

  Outcome run(const std::vector<std::string>& arguments, InputStream* standardInput = nullptr) {
    std::ostringstream out, messages;
    Outcome r;
    r.status = runPlot(arguments, disk, terminal, out, messages, standardInput);
    r.out = out.str();
    r.messages = messages.str();
    return r;
  }
};

std::string dosLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Written out here rather than taken from the program's NO_BRIGHTNESS_FAULT, so a change of
// wording there fails the test.
const char* const NO_BRIGHTNESS =
    "no brightness: a CCD observation, or an extended format that was never finished";

TEST(PlotProgram, DrawsTheStarFromEveryFileAndNamesTheLinesItSkips) {
  PlotBench bench;
  std::vector<std::string> first = fixtureLines();
  // Copied before the resize below cuts `first` to three lines; together the two files hold the
  // fixture once.
  const std::vector<std::string> second(first.begin() + 3, first.end());
  first.resize(3);
  first.push_back(handWrittenOutputLine("R CrB", "2459288.344", "6.30", "2021-03-14.844", "ABC", "A5V2B"));
  first.push_back("SS Cyg    2459288.3");
  first.push_back("   ");
  first.push_back(handWrittenOutputLine("SS Cyg", "2459288.354", "", "2021-03-14.854", "ABC", ""));
  bench.disk.addFile("/start/night.dat", dosLines(first));
  bench.disk.addFile("/home/ZALOHA.VLR", dosLines(second));

  // The star is typed in another case than in the files; the summary shows the files' spelling.
  const Outcome r = bench.run({"--star", "ss CYG", "--output", "plot.svg", "--terminal",
                               "night.dat", "C:\\zaloha.vlr"});
  EXPECT_EQ(r.status, PLOT_INCOMPLETE);
  EXPECT_EQ(r.messages,
            "night.dat:5: skipped: too short: 19 columns, the UT date ends in column 48\n"
            "night.dat:7: skipped: " + std::string(NO_BRIGHTNESS) + "\n"
            "zorlog-plot: 6 observations of SS Cyg drawn into plot.svg, 2 lines skipped\n");
  // The terminal picture is the fixture's, a line fewer than the terminal has.
  EXPECT_EQ(r.out, drawBraille(layOutLightCurve(fixtureCurve(), terminalCanvas(72, 20)), false));
  const std::optional<std::string> svg = bench.disk.file("/start/plot.svg");
  ASSERT_TRUE(svg);
  EXPECT_EQ(svg->rfind("<?xml", 0), 0u);
  // The full listing shows that no half-written file stays beside the picture.
  EXPECT_EQ(bench.disk.files(), (std::vector<std::string>{"/home/ZALOHA.VLR", "/start/night.dat",
                                                          "/start/plot.svg"}));
}

TEST(PlotProgram, EveryLineReadIsACompleteRunAndAPictureIsReplacedWhole) {
  PlotBench bench;
  bench.disk.addFile("/start/od.dat", dosLines(fixtureLines()));
  bench.disk.addFile("/start/ss.png", "an older picture");
  const Outcome r = bench.run({"--star", "SS Cyg", "--output", "ss.png", "--size", "640x480", "od.dat"});
  EXPECT_EQ(r.status, PLOT_COMPLETE);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages, "zorlog-plot: 6 observations of SS Cyg drawn into ss.png\n");
  // The eight bytes a PNG file begins with, so the older text has been replaced.
  EXPECT_EQ(bench.disk.file("/start/ss.png")->substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(bench.disk.files().size(), 2u);
}

TEST(PlotProgram, ObserversAndJulianDatesSelect) {
  PlotBench bench;
  bench.disk.addFile("/start/od.dat", dosLines(fixtureLines()));
  // Observers match whatever their case: abc finds ABC's two observations.
  Outcome r = bench.run({"--star", "SS Cyg", "--terminal", "--observer", "abc", "od.dat"});
  EXPECT_EQ(r.status, PLOT_COMPLETE);
  EXPECT_EQ(r.messages, "zorlog-plot: 2 observations of SS Cyg drawn\n");
  EXPECT_NE(r.out.find("ABC (2)"), std::string::npos);
  EXPECT_EQ(r.out.find("KLM"), std::string::npos);

  // Julian days begin at noon, so 2459290 is 2021-03-16 12h, and 2459295.458 is about 23h on
  // 2021-03-21, an hour before the 22nd begins at 2459295.5.
  r = bench.run({"--star", "SS Cyg", "--terminal", "--from", "2459290", "--to", "2459295.458",
                 "--observer", "XYZ,klm", "od.dat"});
  EXPECT_EQ(r.messages, "zorlog-plot: 3 observations of SS Cyg drawn\n");
  EXPECT_NE(r.out.find("SS Cyg, 2021-03-16 to 2021-03-21"), std::string::npos);
}

TEST(PlotProgram, NoObservationOfTheStarDrawsNothing) {
  PlotBench bench;
  bench.disk.addFile("/start/od.dat", dosLines(fixtureLines()));
  // Both destinations are asked for and neither gets anything: the empty curve ends the run before
  // any layout.
  Outcome r = bench.run({"--star", "R Leo", "--output", "r.png", "--terminal", "od.dat"});
  EXPECT_EQ(r.status, PLOT_INCOMPLETE);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.messages, "zorlog-plot: no observation of \"R Leo\" in the files: nothing drawn\n");
  EXPECT_FALSE(bench.disk.file("/start/r.png"));

  // The star is in the file this time, but the limits leave none of its lines, so the message
  // repeats them.
  r = bench.run({"--star", "SS Cyg", "--output", "r.png", "--from", "2459300", "--observer",
                 "ABC,XYZ", "od.dat"});
  EXPECT_EQ(r.status, PLOT_INCOMPLETE);
  EXPECT_EQ(r.messages,
            "zorlog-plot: no observation of \"SS Cyg\" from JD 2459300.000 by ABC, XYZ in the "
            "files: nothing drawn\n");
  EXPECT_FALSE(bench.disk.file("/start/r.png"));
}

TEST(PlotProgram, FilesThatCannotBeReadOrWritten) {
  PlotBench bench;
  bench.disk.addFile("/start/od.dat", dosLines(fixtureLines()));
  bench.disk.addFile("/start/ss.png", "the picture of yesterday");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The first case fails on its second file although od.dat is there, the other two in writing the
  // picture. Each gives exactly one message, and none may touch /start/ss.png, whose old text is
  // checked after the loop.
  const Case cases[] = {
      {{"--star", "SS Cyg", "--output", "ss.png", "od.dat", "none.dat"},
       "zorlog-plot: cannot read \"none.dat\": no such file\n"},
      {{"--star", "SS Cyg", "--output", "D:\\ss.png", "od.dat"},
       "zorlog-plot: cannot write the picture \"D:\\ss.png\": no such drive\n"},
      {{"--star", "SS Cyg", "--output", "C:\\NONE\\ss.png", "od.dat"},
       "zorlog-plot: cannot write the picture \"C:\\NONE\\ss.png\": no such directory\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = bench.run(c.arguments);
    EXPECT_EQ(r.status, PLOT_NOT_DRAWN) << c.message;
    EXPECT_EQ(r.messages, c.message);
  }
  // A disk that fills up part way leaves the older picture as it was, and nothing beside.
  bench.disk.setDiskFullAfter(1000);
  // The picture takes more than the 1000 bytes left, so the write breaks off in the middle.
  const Outcome r = bench.run({"--star", "SS Cyg", "--output", "ss.png", "od.dat"});
  EXPECT_EQ(r.status, PLOT_NOT_DRAWN);
  EXPECT_EQ(r.messages, "zorlog-plot: cannot write the picture \"ss.png\": disk full\n");
  EXPECT_EQ(bench.disk.file("/start/ss.png"), "the picture of yesterday");
  EXPECT_EQ(bench.disk.files(), (std::vector<std::string>{"/start/od.dat", "/start/ss.png"}));

  // Standard input that cannot be read to its end: nothing drawn, the older picture kept.
  PlotBench again;
  again.disk.addFile("/start/ss.png", "the picture of yesterday");
  TextInputStream endless(dosLines(fixtureLines()) + std::string(LONGEST_INPUT_LINE + 1, '\0'));
  const Outcome cut = again.run({"--star", "SS Cyg", "--output", "ss.png", "-"}, &endless);
  EXPECT_EQ(cut.status, PLOT_NOT_DRAWN);
  EXPECT_EQ(cut.messages,
            "(standard input):" + std::to_string(fixtureLines().size() + 1) +
                ": a line longer than 4096 characters: not a file of output lines, not read further\n"
                "zorlog-plot: nothing drawn: the files could not be read whole\n");
  EXPECT_EQ(again.disk.file("/start/ss.png"), "the picture of yesterday");
}

TEST(PlotProgram, DrawsFromStandardInputBesideFiles) {
  PlotBench bench;
  const std::vector<std::string> lines = fixtureLines();
  // Two lines come from the file and the rest from standard input, named "-"; the count shows that
  // both went into one curve.
  bench.disk.addFile("/start/od.dat", dosLines({lines.begin(), lines.begin() + 2}));
  TextInputStream input(dosLines({lines.begin() + 2, lines.end()}));
  const Outcome r = bench.run({"--star", "SS Cyg", "--terminal", "od.dat", "-"}, &input);
  EXPECT_EQ(r.status, PLOT_COMPLETE) << r.messages;
  EXPECT_EQ(r.messages, "zorlog-plot: " + std::to_string(lines.size()) + " observations of SS Cyg drawn\n");
}

TEST(PlotProgram, APhaseDiagramFromTheBrightestObservationOrTheEpochGiven) {
  PlotBench bench;
  bench.disk.addFile("/start/od.dat", dosLines(fixtureLines()));
  struct Case {
    std::vector<std::string> options;
    std::string title;
  };
  // An epoch given as a date means its 0h UT, so 2021-03-14 becomes 2459287.5. The last case puts
  // --epoch before --phase: their order is free.
  const Case cases[] = {
      // The brightest is KLM's 8.40 (a fainter-than limit is no observation of the brightness).
      {{"--phase", "2.5"}, "SS Cyg, period 2.5 d, epoch JD 2459297.479"},
      {{"--phase=7.1767", "--epoch", "2459288.34412"}, "SS Cyg, period 7.1767 d, epoch JD 2459288.34412"},
      {{"--epoch", "2021-03-14", "--phase", "0.5"}, "SS Cyg, period 0.5 d, epoch JD 2459287.5"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--star", "SS Cyg", "--terminal", "--output", "phase.svg"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("od.dat");
    const Outcome r = bench.run(arguments);
    EXPECT_EQ(r.status, PLOT_COMPLETE) << c.title;
    EXPECT_NE(r.out.find(c.title), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("phase\n"), std::string::npos);
    // Cutting 8 characters drops "SS Cyg, ", since the summary names the star earlier.
    EXPECT_EQ(r.messages, "zorlog-plot: 6 observations of SS Cyg drawn into phase.svg in phase, " +
                              c.title.substr(8) + "\n");
    EXPECT_TRUE(bench.disk.file("/start/phase.svg"));
  }
}

TEST(PlotProgram, HelpAndAWrongCommandLine) {
  PlotBench bench;
  Outcome r = bench.run({"--help"});
  EXPECT_EQ(r.status, PLOT_COMPLETE);
  EXPECT_EQ(r.out.rfind("Usage: zorlog-plot --star NAME", 0), 0u);
  EXPECT_EQ(r.messages, "");
  // Neither --output nor --terminal is given; the fault goes to the messages, followed by a hint
  // at --help.
  r = bench.run({"--star", "SS Cyg", "od.dat"});
  EXPECT_EQ(r.status, EXIT_USAGE);
  EXPECT_EQ(r.messages,
            "zorlog-plot: say where to draw: --output FILE (.png, .svg or .pdf), --terminal, or both\n"
            "Try 'zorlog-plot --help'.\n");
  struct Case {
    std::vector<std::string> options;
    std::string fault;
  };
  // An epoch needs a period. The period 0 lies just outside the range, "7 d" has text after its
  // number, and "nan" would slip past a check that merely refuses values at or below 0, as such
  // comparisons with NaN are false.
  const Case cases[] = {
      {{"--epoch", "2459288.5"}, "--epoch is the phase 0 of a phase diagram: give the period with --phase"},
      {{"--phase", "0"}, "--phase needs the period in days, a number above 0 such as 7.1767: '0'"},
      {{"--phase", "7 d"}, "--phase needs the period in days, a number above 0 such as 7.1767: '7 d'"},
      {{"--phase", "nan"}, "--phase needs the period in days, a number above 0 such as 7.1767: 'nan'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--star", "SS Cyg", "--terminal"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("od.dat");
    r = bench.run(arguments);
    EXPECT_EQ(r.status, EXIT_USAGE) << c.fault;
    EXPECT_EQ(r.messages, "zorlog-plot: " + c.fault + "\nTry 'zorlog-plot --help'.\n");
  }
  r = bench.run({"--star", "SS Cyg", "--terminal", "--phase", "2", "--epoch", "yesterday", "od.dat"});
  EXPECT_EQ(r.status, EXIT_USAGE);
  // Just the option's name is looked for, so this message may be reworded without breaking the
  // test.
  EXPECT_NE(r.messages.find("--epoch"), std::string::npos) << r.messages;
}

}  // namespace
}  // namespace zorlog
