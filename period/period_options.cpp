/*
 * Turns the arguments of zorlog-period into a PeriodOptions, or into a message saying what is
 * wrong with them. parsePeriodOptions hands the shared command-line reader two lists of names and
 * a callback to take, which checks a single value and stores it. After the reader come the checks
 * that need several options at once: that there is a file, that the periods are the right way
 * round, and what selectionFault finds. In take an empty string means that the value was accepted.
 */
#include "period/period_options.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace zorlog {

namespace {

// A name added here also needs a branch in take or in takeSelectionOption: take ends with the
// empty string for a name it does not know, so the value would be accepted and have no effect.
const std::vector<std::string> VALUE_OPTIONS = {"star",         "from",   "to",    "observer", "min-period",
                                                "max-period",   "method", "peaks", "format",   "oversampling",
                                                "output",       "axis"};
// For a switch take looks at the name alone and ignores the value.
const std::vector<std::string> SWITCHES = {"terminal"};

// Checks the value of one option and stores it; returns what is wrong with it.
std::string take(const std::string& name, const std::string& value, PeriodOptions& o) {
  // The names star, from and to have no branch below: takeSelectionOption answers for them. When
  // it returns a text, empty or not, that is the answer for the option; only an empty optional
  // lets the comparison of names go on here.
  if (const std::optional<std::string> fault = takeSelectionOption(name, value, o.selection)) return *fault;
  PeriodRequest& r = o.request;
  if (name == "observer") return takeObserverList(value, o.selection);
  if (name == "terminal") {
    o.terminal = true;
  } else if (name == "output") {
    // The ending is judged while the command line is read, so p.gif is refused before an estimate
    // is looked at, and output and pictureFormat are set together.
    const std::optional<PictureFormat> format = pictureFormatOf(value);
    if (!format) return "the picture file must end in .png, .svg or .pdf: \"" + value + "\"";
    o.output = value;
    o.pictureFormat = *format;
  } else if (name == "axis") {
    if (value == "period") o.againstFrequency = false;
    else if (value == "frequency") o.againstFrequency = true;
    else return "--axis must be period or frequency, not '" + value + "'";
  }
  // A second chain of names: those handled above match nothing here and reach the empty string at
  // the end.
  if (name == "min-period" || name == "max-period") {
    // Both periods share this check. The conditional expression below yields the field itself, not
    // a copy, so the number lands in minPeriod or maxPeriod according to the name.
    const std::optional<double> days = positiveNumberArgument(value);
    if (!days) return "--" + name + " needs a number of days above 0, such as 2 or 0.5: '" + value + "'";
    (name == "min-period" ? r.minPeriod : r.maxPeriod) = days;
  } else if (name == "oversampling") {
    const std::optional<double> k = positiveNumberArgument(value);
    // Both ends are allowed: 1 and 1000 pass, 0.5 does not. The message spells the limits out, so
    // a change of MOST_OVERSAMPLING has to be made there and in the help too.
    if (!k || *k < 1 || *k > MOST_OVERSAMPLING)
      return "--oversampling needs a number from 1 to 1000, such as 10: '" + value + "'";
    r.oversampling = *k;
  } else if (name == "method") {
    if (value == "gls") r.method = PeriodMethod::GLS;
    else if (value == "pdm") r.method = PeriodMethod::PDM;
    else return "--method must be gls or pdm, not '" + value + "'";
  } else if (name == "peaks") {
    int n = 0;
    // from_chars stops at the first character that does not belong to the number, so the end is
    // compared as well: "5x" leaves stop at the x and is refused. An empty text and a number too
    // large for an int come back as an error, and "0" fails the lower limit.
    const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || stop != value.data() + value.size() || n < 1 || n > MOST_PEAKS)
      return "--peaks needs a whole number from 1 to 100: '" + value + "'";
    r.peaks = n;
  } else if (name == "format") {
    if (value == "text") o.format = PeriodFormat::TEXT;
    else if (value == "tsv") o.format = PeriodFormat::TSV;
    else if (value == "json") o.format = PeriodFormat::JSON;
    else return "--format must be text, tsv or json, not '" + value + "'";
  }
  return "";
}

}  // namespace

ParsedPeriodOptions parsePeriodOptions(const std::vector<std::string>& arguments) {
  ParsedPeriodOptions parsed;
  PeriodOptions& o = parsed.options;
  const auto takeOne = [&o](const std::string& name, const std::string& value) { return take(name, value, o); };
  // When the reader returns false, parsed goes back as the reader left it and the checks below do
  // not run.
  if (!readToolCommandLine(arguments, VALUE_OPTIONS, SWITCHES, takeOne, parsed, o.files)) return parsed;
  const PeriodRequest& r = o.request;
  // These checks wait until every argument has been taken, because --min-period and --max-period
  // may come in either order. Equal periods are refused too, and a period left out is not
  // compared. Only the first fault is reported.
  if (o.files.empty()) {
    parsed.error = NO_FILES_FAULT;
  } else if (r.minPeriod && r.maxPeriod && *r.minPeriod >= *r.maxPeriod) {
    parsed.error = "--min-period must be below --max-period";
  } else {
    parsed.error = selectionFault(o.selection);
  }
  return parsed;
}

// The numbers in this text are typed by hand: 1000 and 100 repeat MOST_OVERSAMPLING and
// MOST_PEAKS, the 10 bins repeat PDM_BINS, and the exit statuses those of period_program.h.
// Whoever changes one of them has to change it here as well.
std::string periodHelp() {
  return "Usage: zorlog-period [options] FILE...\n"
         "\n"
         "Finds the period of a star from files of ZorLog output lines (export files,\n"
         "zaloha.vlr, zachrana.vlr, zorlog-archive lines): the best peaks of the\n"
         "generalised Lomb-Scargle periodogram of the estimates' brightness (a sine and a\n"
         "constant fitted at each frequency; the power astropy's LombScargle gives with\n"
         "its defaults, the DCDFT of VStar), or the best minima of phase dispersion\n"
         "(PDM, 10 bins). Each peak is refined to 1e-8 of its frequency and shown with\n"
         "the semi-amplitude of the sine fitted at its period, its false-alarm\n"
         "probability (Baluev 2008; GLS only) and the epoch: the Julian Date of that\n"
         "sine's brightest phase nearest the middle of the estimates.\n"
         "\n"
         "Options:\n"
         "  --star NAME         only estimates of this star (letter case does not\n"
         "                      matter); needed when the files hold several stars\n"
         "  --observer ABC      only these observers; several as ABC,XYZ or with\n"
         "                      --observer again\n"
         "  --from WHEN         only estimates from WHEN on: a Julian Date (2459288.5) or\n"
         "                      a UT date (2021-03-15, 2021-03-15.875)\n"
         "  --to WHEN           only estimates up to WHEN\n"
         "  --min-period DAYS   the shortest period searched (default 0.1 d, or twice the\n"
         "                      smallest spacing of the estimates when that is longer;\n"
         "                      never below twice that spacing)\n"
         "  --max-period DAYS   the longest period searched (default the time the\n"
         "                      estimates span)\n"
         "  --oversampling K    frequencies K times closer than 1/span (1 to 1000,\n"
         "                      default 10)\n"
         "  --method M          gls (default) or pdm\n"
         "  --peaks N           the best N distinct peaks (1 to 100, default 5)\n"
         "  --format F          text (default), tsv (a header row: rank period frequency\n"
         "                      power amplitude fap epoch; theta for power with pdm) or\n"
         "                      json\n"
         "  --output FILE       draw the periodogram into FILE, by its extension .png,\n"
         "                      .svg or .pdf (1000 x 600; a file of that name is\n"
         "                      replaced): the power (theta with pdm) against the\n"
         "                      period, the best peaks marked and numbered as in the\n"
         "                      table\n"
         "  --axis A            period (default; on a logarithmic axis when the periods\n"
         "                      span a factor of 10 or more) or frequency, along the\n"
         "                      bottom of the periodogram\n"
         "  --terminal          draw the periodogram on standard output too, in Braille\n"
         "                      characters as wide as the terminal, before the table\n"
         "  -h, --help          show this text\n"
         "  --version           show the version and the licence (given alone)\n"
         "\n"
         "Fainter-than estimates are left out of the search, and their number is said.\n"
         "Lines that cannot be read are named by file and line on standard error and\n"
         "skipped, and so are lines without a brightness (CCD observations, extended\n"
         "formats never finished). A FILE of - is standard input.\n"
         "\n"
         "Environment: COLUMNS, LINES, NO_COLOR and TERM for --terminal, as for\n"
         "zorlog-plot; HOME is the drive C: of file names written as zorlog writes them.\n"
         "\n"
         "Exit status: 0 found from every line; 1 found, but lines were skipped, or\n"
         "nothing found (fewer than 5 estimates, all at one time or of one brightness,\n"
         "several stars without --star, or periods these estimates cannot be searched\n"
         "for); 2 a file that cannot be read, or the picture not written; 64 a wrong\n"
         "command line.\n";
}

}  // namespace zorlog
