#include "aavso/report_options.h"

#include "aavso/visual_observation.h"
#include "aavso/visual_report.h"
#include "common/command_line.h"
#include "files/date_argument.h"

namespace zorlog {

namespace {

const std::vector<std::string> VALUE_OPTIONS = {"obscode", "catalogue", "delimiter", "chart",
                                               "star",    "from",      "to",        "output"};

bool holdsBlank(const std::string& text) { return text.find(' ') != std::string::npos; }

// Checks the value of one option and stores it; returns what is wrong with it.
std::string take(const std::string& name, const std::string& value, ReportOptions& o) {
  if (name == "obscode") {
    if (value.empty() || holdsBlank(value) || !isPlainAscii(value))
      return "the observer code must be letters and digits without blanks";
    o.observerCode = value;
  } else if (name == "catalogue") {
    if (value.empty()) return "--catalogue needs a file name";
    o.catalogue = value;
  } else if (name == "delimiter") {
    const std::string fault = delimiterFault(value);
    if (!fault.empty()) return fault;
    o.delimiter = value[0];
  } else if (name == "chart") {
    if (value.empty() || !isPlainAscii(value))
      return "the chart identifier must be plain ASCII text";
    o.chart = value;
  } else if (name == "star") {
    if (value.empty()) return "--star needs a star name";
    o.star = value;
  } else if (name == "from" || name == "to") {
    const std::optional<double> jd = julianDateArgument(value);
    if (!jd) return julianDateFault(name, value);
    (name == "from" ? o.fromJulianDate : o.toJulianDate) = jd;
  } else if (name == "output") {
    if (value.empty()) return "--output needs a file name";
    o.output = value;
  }
  return "";
}

}  // namespace

ParsedOptions parseReportOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  ReportOptions& o = parsed.options;
  const CommandLine line = splitCommandLine(arguments, VALUE_OPTIONS);
  parsed.help = line.help;
  parsed.version = line.version;
  parsed.error = line.error;
  if (parsed.help || parsed.version || !parsed.error.empty()) return parsed;
  for (const auto& [name, value] : line.options) {
    parsed.error = take(name, value, o);
    if (!parsed.error.empty()) return parsed;
  }
  o.files = line.operands;
  if (o.observerCode.empty()) {
    parsed.error = "the AAVSO observer code is required: --obscode CODE";
  } else if (o.files.empty()) {
    parsed.error = "name at least one file of output lines";
  } else if (o.fromJulianDate && o.toJulianDate && *o.fromJulianDate > *o.toJulianDate) {
    parsed.error = "--from lies after --to";
  }
  return parsed;
}

std::string reportHelp() {
  return std::string(
             "Usage: zorlog-aavso --obscode CODE [options] FILE...\n"
             "\n"
             "Turns files of ZorLog output lines (export files, zaloha.vlr, zachrana.vlr)\n"
             "into a report in the AAVSO Visual File Format 1.0, ready for upload.\n"
             "\n"
             "Every line becomes one observation: NAME the star, DATE its Julian Date,\n"
             "MAGNITUDE its brightness (\"<\" in front for a fainter-than estimate),\n"
             "COMMENTCODE \"K\" (not an AAVSO chart; \": K\" when an estimate carries the\n"
             "uncertainty mark \" :\"), COMP1 and COMP2 the labels of the comparison stars\n"
             "of the first estimate (magnitude times ten: 8.5 gives 85), CHART, and NOTES\n"
             "the estimates as typed. A field nothing is known for is \"na\": the\n"
             "comparison stars of Argelander, fainter-than and own-format estimates.\n"
             "Every observation goes under the one observer code given: report each\n"
             "observer's files on their own.\n"
             "\n"
             "Options:\n"
             "  --obscode CODE    your AAVSO observer code (required)\n"
             "  --catalogue FILE  the comparison-star catalogue that turns the letters of\n"
             "                    the estimates into magnitudes (default: prom.vlr in the\n"
             "                    program directory named on the first line of zorlog.cfg\n"
             "                    in the current directory)\n"
             "  --delimiter C     the character between the fields (default ") +
         DEFAULT_DELIMITER +
         "); one printable\n"
         "                    ASCII character, not the blank nor \"#\". A delimiter that\n"
         "                    occurs in a field is refused: choose another one.\n"
         "  --chart ID        the chart identifier of every observation (default na)\n"
         "  --star NAME       report only this star (letter case does not matter)\n"
         "  --from WHEN       report only observations from WHEN on: a Julian Date\n"
         "                    (2459288.5) or a UT date, 0 h UT of that day (2021-03-15),\n"
         "                    or with the fraction of the day (2021-03-15.875 is 21 h UT)\n"
         "  --to WHEN         report only observations up to WHEN (--to 2021-03-16 ends\n"
         "                    with the UT day of 15 March)\n"
         "  --output FILE     write the report into FILE, which must not exist yet\n"
         "                    (default: standard output)\n"
         "  --help            show this text\n"
         "  --version         show the version (given alone)\n"
         "\n"
         "Lines that cannot be reported are named by file and line on standard error and\n"
         "left out: lines not in the group's format, CCD observations and extended\n"
         "formats never finished (no brightness), letters for a star the catalogue lacks,\n"
         "characters outside plain ASCII.\n"
         "\n"
         "Exit status: 0 every line reported; 1 the report was written but lines were\n"
         "left out; 2 no report (a file that cannot be read or written, a delimiter that\n"
         "occurs in a field); 64 a wrong command line (no report).\n";
}

}  // namespace zorlog
