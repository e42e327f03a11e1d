/*
 * Turns the command line of the plot program into options, or into one error text. The shared
 * command line reader hands each option to a callback, which checks the value and stores it at
 * once; rules that involve several options wait until everything is read, so the order of the
 * options does not matter to them. An empty text means no fault throughout. The help text is kept
 * here as well, next to the options it describes.
 */
#include "plot/plot_options.h"

#include <cctype>
#include <optional>

#include "observations/date_argument.h"


namespace zorlog {

namespace {

// Names without their dashes: these take a value, those in SWITCHES do not. A new name also needs
// a branch in take(), which otherwise accepts the option and does nothing with it, and a line in
// plotHelp().
const std::vector<std::string> VALUE_OPTIONS = {"star", "from", "to", "observer", "output", "size", "phase", "epoch"};
const std::vector<std::string> SWITCHES = {"terminal"};

// "1000x600", both sides within the limits.
bool readSize(const std::string& text, int& width, int& height) {
  // The first x splits the text, and both parts must be non-empty. In "1000x600x2" the second part
  // is "600x2", which fails at its letter.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  long sides[2] = {0, 0};
  const std::string parts[2] = {text.substr(0, x), text.substr(x + 1)};
  for (int i = 0; i < 2; ++i) {
    // At most six digits, so the sum below stays within 999999 and cannot overflow a long. Leading
    // zeros count too: "0001000" is refused.
    if (parts[i].size() > 6) return false;
    for (char c : parts[i]) {
      // isdigit is undefined for negative values, which a plain char can have for characters
      // beyond ASCII, hence the cast.
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      sides[i] = sides[i] * 10 + (c - '0');
    }
    if (sides[i] < SMALLEST_PICTURE_SIDE || sides[i] > LARGEST_PICTURE_SIDE) return false;
  }
  // Written only after both sides have passed, so a refused size leaves the caller's width and
  // height as they were.
  width = static_cast<int>(sides[0]);
  height = static_cast<int>(sides[1]);
  return true;
}

// Checks the value of one option and stores it; returns what is wrong with it.
std::string take(const std::string& name, const std::string& value, PlotOptions& o, const LocaleText& text) {
  // The options that choose observations are tried first. A filled result means that the option
  // has been dealt with, even when its text is empty (no fault); an empty optional passes the name
  // on to the branches below.
  if (const std::optional<std::string> fault = takeSelectionOption(name, value, o.selection, text)) return *fault;
  if (name == "terminal") {
    o.terminal = true;
  } else if (name == "observer") {
    return takeObserverList(value, o.selection, text);
  } else if (name == "output") {
    // The format is settled with the file name, so an unknown extension is reported while the
    // command line is read, before anything is drawn.
    const std::optional<PictureFormat> format = pictureFormatOf(value);
    if (!format) return "the picture file must end in .png, .svg or .pdf: \"" + value + "\"";
    o.output = value;
    o.format = *format;
  } else if (name == "phase") {
    // The result is stored before it is tested. On a fault the period stays unset and the message
    // stops the run; `epoch` below works the same way.
    o.phasePeriod = positiveNumberArgument(value);
    if (!o.phasePeriod) return "--phase needs the period in days, a number above 0 such as 7.1767: '" + value + "'";
  } else if (name == "epoch") {
    o.epoch = julianDateArgument(value);
    if (!o.epoch) return julianDateFault(name, value);
  } else if (name == "size") {
    if (!readSize(value, o.width, o.height))
      return "--size needs WIDTHxHEIGHT, each from " + std::to_string(SMALLEST_PICTURE_SIDE) +
             " to " + std::to_string(LARGEST_PICTURE_SIDE) + ", such as 1000x600";
  }
  return "";
}

}  // namespace

ParsedPlotOptions parsePlotOptions(const std::vector<std::string>& arguments, const ToolEnvironment& environment) {
  ParsedPlotOptions parsed;
  // A reference into `parsed`, so what the callback stores through `o` is already in the result
  // that is returned.
  PlotOptions& o = parsed.options;
  const auto takeOne = [&](const std::string& name, const std::string& value) {
    return take(name, value, o, environment.text);
  };
  // When the reader says not to go on, `parsed` is returned as the reader left it, and the checks
  // below do not replace its outcome with a complaint about, say, a missing star.
  if (!readToolCommandLine(arguments, VALUE_OPTIONS, SWITCHES, takeOne, parsed, o.files)) return parsed;
  // Must come before the test for no files, since it can supply standard input when no file was
  // named.
  filesOrStandardInput(o.files, environment);
  const LineSelection& s = o.selection;
  // The first fault found is the one reported: with neither star nor output given, the message
  // asks for the star.
  if (!s.star) {
    parsed.error = "name the star to draw: --star NAME";
  } else if (o.files.empty()) {
    parsed.error = NO_FILES_FAULT;
  } else if (o.output.empty() && !o.terminal) {
    parsed.error = "say where to draw: --output FILE (.png, .svg or .pdf), --terminal, or both";
  } else if (o.epoch && !o.phasePeriod) {
    // Checked here and not in take(), so that --epoch may stand before --phase. A period without
    // an epoch is allowed.
    parsed.error = "--epoch is the phase 0 of a phase diagram: give the period with --phase";
  } else {
    parsed.error = selectionFault(s);
  }
  return parsed;
}

// The limits 200 and 10000, the default size and the exit statuses are written out in the text,
// not taken from the constants, so a change to SMALLEST_PICTURE_SIDE, LARGEST_PICTURE_SIDE or the
// defaults must be made here too. The adjacent literals join into one string, and each needs its
// own line end.
std::string plotHelp() {
  return "Usage: zorlog-plot --star NAME (--output FILE | --terminal) [options] [FILE]...\n"
         "\n"
         "Draws the light curve of one star from files of ZorLog output lines (export\n"
         "files, zaloha.vlr, zachrana.vlr): brightness against time, the magnitude axis\n"
         "inverted (brighter is higher), the time in Julian Date with the UT dates under\n"
         "it. Each observer has a colour and a marker of their own, named in the legend;\n"
         "a fainter-than estimate is an arrow pointing down from its limit, an uncertain\n"
         "estimate (\" :\") a hollow marker. With --phase, the phase diagram instead.\n"
         "\n"
         "Options:\n"
         "  --star NAME       the star to draw (required; letter case does not matter)\n"
         "  --output FILE     draw into FILE; its extension chooses the format: .png,\n"
         "                    .svg or .pdf. A file of that name is replaced.\n"
         "  --size WxH        the size of the picture in pixels (PNG) or points (SVG,\n"
         "                    PDF), from 200 to 10000 each (default 1000x600)\n"
         "  --terminal        draw on standard output in Braille characters, as wide as\n"
         "                    the terminal (COLUMNS, else the terminal's own width, else\n"
         "                    80); in colour when standard output is a terminal and\n"
         "                    NO_COLOR is not set\n"
         "  --from WHEN       only observations from WHEN on: a Julian Date (2459288.5)\n"
         "                    or a UT date, 0 h UT of that day (2021-03-15), or with the\n"
         "                    fraction of the day (2021-03-15.875 is 21 h UT)\n"
         "  --to WHEN         only observations up to WHEN (--to 2021-03-16 ends with\n"
         "                    the UT day of 15 March)\n"
         "  --observer ABC    only these observers (letter case does not matter); give\n"
         "                    several as ABC,XYZ or with --observer again\n"
         "  --phase PERIOD    the phase diagram of this period in days (such as 7.1767):\n"
         "                    each observation at its phase, from -0.2 to 1.2; those\n"
         "                    within 0.2 of either end are drawn again, lighter, beyond\n"
         "                    the other (the title names the period and the epoch)\n"
         "  --epoch WHEN      the phase 0 of --phase: a Julian Date or a UT date as for\n"
         "                    --from (default: the brightest observation drawn)\n"
         "  -h, --help        show this text\n"
         "  --version         show the version and the licence (given alone)\n"
         "\n"
         "Lines that cannot be read are named by file and line on standard error and\n"
         "skipped, and so are lines of the star without a brightness (CCD observations,\n"
         "extended formats never finished); of them the first 20 are named, then their\n"
         "count.\n"
         "\n"
         "A FILE of - is standard input, and so is no FILE when standard input is no\n"
         "terminal. The files are read line by line. Text after a character 26 (the\n"
         "end-of-file mark) is not read; a line longer than 4096 characters ends the\n"
         "reading: nothing drawn.\n"
         "\n"
         "Environment: COLUMNS, LINES, NO_COLOR and TERM for --terminal, as above; HOME\n"
         "is the drive C: of file names written as zorlog writes them; LC_ALL, LC_CTYPE\n"
         "and LANG the character set of names on the command line and in messages.\n"
         "\n"
         "Exit status: 0 drawn from every line; 1 drawn, but lines were skipped, or no\n"
         "observation of the star to draw (then nothing is drawn); 2 nothing drawn: a\n"
         "file that cannot be read or written; 64 a wrong command line (nothing drawn).\n";
}

}  // namespace zorlog
