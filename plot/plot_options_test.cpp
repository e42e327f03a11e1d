/*
 * Checks parsePlotOptions by handing it argument lists directly, with no disk or terminal. One
 * test reads accepted command lines back field by field, defaults included; the other runs a table
 * of faulty ones and compares the whole error text. An empty error marks an accepted command line,
 * so the first test asserts that before it looks at the options.
 */
#include "plot/plot_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorlog {
namespace {

TEST(PlotOptions, TakesEveryOption) {
  ParsedPlotOptions p = parsePlotOptions({"--star", "SS Cyg", "--terminal", "a.dat"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.selection.star, "SS Cyg");
  EXPECT_TRUE(p.options.terminal);
  EXPECT_EQ(p.options.output, "");
  // Without --size the picture is 1000 by 600.
  EXPECT_EQ(p.options.width, 1000);
  EXPECT_EQ(p.options.height, 600);
  EXPECT_EQ(p.options.files, std::vector<std::string>{"a.dat"});

  // Both spellings of a value, "--star=X" and "--star X", are mixed, and file names stand before
  // and after the options. The second --observer adds to the list instead of replacing it:
  // "abc,XYZ" and then "KLM" give three entries, with the case kept as typed.
  p = parsePlotOptions({"a.dat", "--star=ss cyg", "--output", "C:\\KRIVKY\\SS.SVG", "--size",
                        "640x480", "--from", "2021-03-15", "--to=2459300", "--observer", "abc,XYZ",
                        "--observer=KLM", "b.dat"});
  ASSERT_EQ(p.error, "");
  const PlotOptions& o = p.options;
  EXPECT_EQ(o.selection.star, "ss cyg");
  EXPECT_FALSE(o.terminal);
  EXPECT_EQ(o.output, "C:\\KRIVKY\\SS.SVG");
  // The format follows from the file name's ending, whatever its case.
  EXPECT_EQ(o.format, PictureFormat::SVG);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 480);
  // A UT date stands for its 0h, and Julian Dates turn over at noon, hence the .5.
  EXPECT_EQ(o.selection.fromJulianDate, 2459288.5);
  EXPECT_EQ(o.selection.toJulianDate, 2459300.0);
  EXPECT_EQ(o.selection.observers, (std::vector<std::string>{"abc", "XYZ", "KLM"}));
  EXPECT_EQ(o.files, (std::vector<std::string>{"a.dat", "b.dat"}));
  EXPECT_TRUE(parsePlotOptions({"--star", "X", "--help"}).help);
}

TEST(PlotOptions, SaysWhatIsWrongWithACommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::string size = "--size needs WIDTHxHEIGHT, each from 200 to 10000, such as 1000x600";
  // Every command line here has a single fault, so the expected text does not hang on the order of
  // the parser's checks. The sizes try both edges, 199 just below 200 and 10001 just above 10000;
  // 99999999999 is also more than a 32-bit int holds.
  const Case cases[] = {
      {{"--terminal", "a.dat"}, "name the star to draw: --star NAME"},
      {{"--star", "X", "--terminal"}, "name at least one file of output lines"},
      {{"--star", "X", "a.dat"},
       "say where to draw: --output FILE (.png, .svg or .pdf), --terminal, or both"},
      {{"--star=", "--terminal", "a.dat"}, "--star needs a star name"},
      {{"--star", "X", "--output", "x.jpg", "a.dat"},
       "the picture file must end in .png, .svg or .pdf: \"x.jpg\""},
      {{"--star", "X", "--output=", "a.dat"}, "the picture file must end in .png, .svg or .pdf: \"\""},
      {{"--star", "X", "--terminal=1", "a.dat"}, "option '--terminal' takes no value"},
      {{"--star", "X", "--terminal", "--size", "199x600", "a.dat"}, size},
      {{"--star", "X", "--terminal", "--size", "1000x10001", "a.dat"}, size},
      {{"--star", "X", "--terminal", "--size", "1000", "a.dat"}, size},
      {{"--star", "X", "--terminal", "--size", "x600", "a.dat"}, size},
      {{"--star", "X", "--terminal", "--size", "1e3x600", "a.dat"}, size},
      {{"--star", "X", "--terminal", "--size", "99999999999x600", "a.dat"}, size},
      {{"--star", "X", "--terminal", "--from", "soon", "a.dat"},
       "--from needs a Julian Date or a UT date, such as 2459288.5 or 2021-03-15: 'soon'"},
      {{"--star", "X", "--terminal", "--from", "2459300", "--to", "2459288.5", "a.dat"},
       "--from lies after --to"},
      {{"--star", "X", "--terminal", "--observer", "ABC,", "a.dat"},
       "--observer needs observers' abbreviations, such as ABC or ABC,XYZ"},
      {{"--star", "X", "--terminal", "--colour", "a.dat"}, "unknown option '--colour'"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.arguments) line += " [" + a + "]";
    SCOPED_TRACE(line);
    const ParsedPlotOptions p = parsePlotOptions(c.arguments);
    EXPECT_EQ(p.error, c.error);
    EXPECT_FALSE(p.help);
  }
}

}  // namespace
}  // namespace zorlog
