/*
 * Turns the arguments of zorlog-aavso into ParsedOptions and holds the help text.
 * readToolCommandLine splits the arguments and calls back with one name and value at a time; take
 * checks that value and stores it in the ReportOptions inside the result. Faults travel as texts,
 * empty meaning none. Rules that join several options wait until the arguments are read, because
 * options may come in any order. Code and chart files are kept here as names only, so what they
 * contain plays no part in these checks.
 */
#include "aavso/report_options.h"

#include "aavso/visual_observation.h"
#include "aavso/visual_report.h"

namespace zorlog {

namespace {

// The options that need a value. A name added here also needs a branch in take or in
// takeSelectionOption: take returns "no fault" for a name it does not know, and the value would be
// lost without a message. --help and --version take no value and are left to readToolCommandLine.
const std::vector<std::string> VALUE_OPTIONS = {"obscode", "obscodes", "observer", "catalogue",
                                               "delimiter", "chart", "charts", "star",
                                               "from", "to", "output", "split"};

// Looks at the last point only, in any letter case: "R.TSV" passes and so does "a.b.txt", while
// "report" has no point and fails.
bool hasReportExtension(const std::string& name) {
  const size_t point = name.rfind('.');
  // A separator after the last point means the point belongs to a directory: in "a.txt/report" the
  // file itself has no extension.
  if (point == std::string::npos || name.find_first_of("/\\", point) != std::string::npos) return false;
  const std::string extension = upperCased(name.substr(point));
  return extension == ".TXT" || extension == ".CSV" || extension == ".TSV";
}

// Handles both forms of --obscode, told apart by the "=". A bare code goes to observerCode, a
// pairing to observerCodes; whether the two forms were mixed is left to parseReportOptions, which
// sees the whole command line.
std::string takeObserverCode(const std::string& value, ReportOptions& o) {
  Pairing pairing;
  // An empty value has no "=" either, so it is faulted here as a bare code and not as a broken
  // pairing.
  if (value.find('=') == std::string::npos) {
    const std::string fault = aavsoCodeFault(value);
    if (!fault.empty()) return "--obscode: " + fault;
    // A second bare code is refused even when it equals the first. The test relies on observerCode
    // being empty until a valid code is stored.
    if (!o.observerCode.empty())
      return "--obscode CODE is given twice: for several observers give --obscode ABC=CODE "
             "for each";
    o.observerCode = upperCased(value);
    return "";
  }
  // A side left empty, as in "ABC=", stops here, before either code is judged.
  if (!splitPairing(value, pairing))
    return "--obscode \"" + value + "\" is not GROUPCODE=AAVSOCODE";
  // The group's code is judged first, so when both sides are wrong the message names the left one.
  // Both are judged before the change to upper case, which lets the message quote them as typed.
  std::string fault = groupCodeFault(pairing.key);
  if (fault.empty()) fault = aavsoCodeFault(pairing.value);
  if (!fault.empty()) return "--obscode: " + fault;
  pairing.key = upperCased(pairing.key);
  pairing.value = upperCased(pairing.value);
  // Compared after the change to upper case, so "ABC=XYZ" followed by "abc=DEF" is a duplicate.
  // Only pairings from the command line are compared; those of an --obscodes file are not known
  // yet.
  for (const Pairing& p : o.observerCodes)
    if (p.key == pairing.key) return "--obscode: " + pairing.key + " is given a code twice";
  o.observerCodes.push_back(pairing);
  return "";
}

// Checks the value of one option and stores it; returns what is wrong with it.
std::string take(const std::string& name, const std::string& value, ReportOptions& o, const LocaleText& text) {
  // The options shared through LineSelection go first. No value means the name is not one of them
  // and the search goes on below; an empty text means it was taken without fault, so the optional
  // itself must be tested, not its text.
  if (const std::optional<std::string> fault = takeSelectionOption(name, value, o.selection, text)) return *fault;
  if (name == "obscode") return takeObserverCode(value, o);
  if (name == "obscodes") {
    if (value.empty()) return "--obscodes needs a file name";
    o.observerCodesFile = value;
  } else if (name == "observer") {
    const std::string fault = groupCodeFault(value);
    if (!fault.empty()) return "--observer: " + fault;
    // Each --observer adds to the list, where a second value for an option such as --catalogue
    // would replace the first. Upper case matches the form of the keys in observerCodes.
    o.selection.observers.push_back(upperCased(value));
  } else if (name == "catalogue") {
    if (value.empty()) return "--catalogue needs a file name";
    o.catalogue = value;
  } else if (name == "delimiter") {
    // The value is a name, not always the character itself: "tab" gives '\t'. Names are matched
    // exactly, so "TAB", ";;" and an empty value are refused.
    const std::optional<char> delimiter = delimiterNamed(value);
    if (!delimiter)
      return std::string("--delimiter must be ") + DELIMITER_CHOICES + ", not \"" + value + "\"";
    o.delimiter = *delimiter;
  } else if (name == "chart") {
    const std::string fault = chartFault(value);
    if (!fault.empty()) return "--chart: " + fault;
    o.chart = value;
  } else if (name == "charts") {
    if (value.empty()) return "--charts needs a file name";
    o.chartsFile = value;
  } else if (name == "output") {
    if (value.empty()) return "--output needs a file name";
    // Checked while reading the command line, so a name the upload would refuse is reported before
    // any report is made.
    if (!hasReportExtension(value))
      return std::string("--output must name a ") + REPORT_EXTENSIONS +
             " file, the only ones the AAVSO's upload takes, not \"" + value + "\"";
    o.output = value;
  } else if (name == "split") {
    if (value.empty()) return "--split needs a directory";
    o.split = value;
  }
  return "";
}

}  // namespace

ParsedOptions parseReportOptions(const std::vector<std::string>& arguments, const ToolEnvironment& environment) {
  ParsedOptions parsed;
  // A reference into the result: what take stores through it is already in place when parsed is
  // returned, also on an early return.
  ReportOptions& o = parsed.options;
  const auto takeOne = [&](const std::string& name, const std::string& value) {
    return take(name, value, o, environment.text);
  };
  // False means the answer is already settled, by a fault in one argument or by a request such as
  // --help. Returning here keeps the checks below from replacing that fault, or from asking for an
  // observer code when only the help is wanted.
  if (!readToolCommandLine(arguments, VALUE_OPTIONS, {}, takeOne, parsed, o.files)) return parsed;
  // Must come before the test for an empty file list: with no file named and standard input not a
  // terminal, it puts "-" in the list.
  filesOrStandardInput(o.files, environment);
  // The name of an --obscodes file is enough to count as a map of codes, even if the file should
  // turn out to hold none.
  const bool codeMap = !o.observerCodes.empty() || !o.observerCodesFile.empty();
  // One fault is reported at a time, in this order. An empty command line lacks both a code and a
  // file, and the message is about the code.
  if (o.observerCode.empty() && !codeMap) {
    parsed.error =
        "the AAVSO observer code is required: --obscode CODE, or --obscode ABC=CODE for each "
        "observer";
  } else if (!o.observerCode.empty() && codeMap) {
    parsed.error =
        "--obscode CODE reports every line under one code: give it alone, or give each "
        "observer's code (--obscode ABC=CODE, --obscodes FILE)";
  } else if (!o.split.empty() && !o.output.empty()) {
    parsed.error = "--split writes a report per observer into its directory: give it or --output, not both";
  } else if (o.files.empty()) {
    parsed.error = NO_FILES_FAULT;
  } else {
    // Limits are compared only now because --to may stand before --from. A range that runs
    // backwards is a fault: from 2459289 to 2459288.5 is refused.
    parsed.error = selectionFault(o.selection);
  }
  return parsed;
}

// What the report is made of, the first part of the help.
constexpr const char* REPORT_HELP_DESCRIPTION =
    "Usage: zorlog-aavso --obscode CODE [options] [FILE]...\n"
    "       zorlog-aavso --obscode ABC=CODE... [options] [FILE]...\n"
    "\n"
    "Turns files of ZorLog output lines (export files, zaloha.vlr, zachrana.vlr)\n"
    "into a report in the AAVSO Visual File Format 1.0, ready for upload.\n"
    "\n"
    "Every line becomes one observation: NAME the star (\"mu\" and \"nu\" spelled\n"
    "\"miu\" and \"niu\", as the AAVSO files them), DATE its Julian Date, MAGNITUDE\n"
    "its brightness to the nearest tenth (\"<\" in front for a fainter-than\n"
    "estimate), COMMENTCODE \"K\" (not an AAVSO chart; \"KZ\" when an estimate\n"
    "carries the uncertainty mark \" :\"), COMP1 and COMP2 the labels of the\n"
    "comparison stars of the first estimate (magnitude times ten: 8.5 gives 85;\n"
    "a fainter-than estimate gives COMP1 the star it names), CHART, and NOTES the\n"
    "estimates as typed. A field nothing is known for is \"na\": the comparison\n"
    "stars of Argelander and own-format estimates, and those of a line whose\n"
    "brightness the catalogue no longer gives (it changed since; the line is\n"
    "named on standard error).\n"
    "\n"
    "The observer code of each line says whose observation it is. With\n"
    "--obscode CODE alone all lines must be one observer's; lines of several\n"
    "observers go out each under their own AAVSO code with --obscode ABC=CODE\n"
    "or --obscodes FILE, or one observer's alone with --observer ABC. Each AAVSO\n"
    "code's lines form one block after its #OBSCODE line, in Julian Date order;\n"
    "the blocks come in the order of their first observation. Codes are read in\n"
    "any letter case and written in upper case.\n"
    "\n";

// The limits and choices in this text are typed out, not built from the constants. A change to
// AAVSO_CODE_LIMIT, REPORT_EXTENSIONS, the delimiters or a default must be made here by hand too.
std::string reportHelp() {
  return std::string(REPORT_HELP_DESCRIPTION) +
         "Options:\n"
         "  --obscode CODE    the AAVSO observer code of every line: 1 to 10 letters\n"
         "                    and digits\n"
         "  --obscode ABC=CODE  the AAVSO code of the group's observer ABC (repeatable;\n"
         "                    -=CODE for the lines whose observer is blank)\n"
         "  --obscodes FILE   more of them, one GROUPCODE=AAVSOCODE a line; a line of\n"
         "                    an observer without a code is left out\n"
         "  --observer ABC    report only the lines of observer ABC (repeatable)\n"
         "  --catalogue FILE  the comparison-star catalogue that turns the letters of\n"
         "                    the estimates into magnitudes (default: prom.vlr in the\n"
         "                    program directory, ZORLOG_DIR or the one named on the\n"
         "                    first line of zorlog.cfg in the current directory)\n"
         "  --delimiter C     the character between the fields: , (the default) ; !\n"
         "                    or the word tab. In NOTES the delimiter is written \"/\"\n"
         "                    (a tab as a blank); no other field can hold it.\n"
         "  --chart ID        the chart identifier of a star without its own\n"
         "                    (default na)\n"
         "  --charts FILE     the chart of each star, one STAR=CHARTID a line (star\n"
         "                    names in any letter case); by default charts.txt beside\n"
         "                    the catalogue, when it is there\n"
         "  --star NAME       report only this star (letter case does not matter)\n"
         "  --from WHEN       report only observations from WHEN on: a Julian Date\n"
         "                    (2459288.5) or a UT date, 0 h UT of that day (2021-03-15),\n"
         "                    or with the fraction of the day (2021-03-15.875 is 21 h UT)\n"
         "  --to WHEN         report only observations up to WHEN (--to 2021-03-16 ends\n"
         "                    with the UT day of 15 March)\n"
         "  --output FILE     write the report into FILE, a new .txt, .csv or .tsv\n"
         "                    file (default: standard output)\n"
         "  --split DIR       write one report per AAVSO code instead, DIR/CODE.txt\n"
         "                    (new files), as WebObs takes one observer's file at a time\n"
         "  -h, --help        show this text\n"
         "  --version         show the version and the licence (given alone)\n"
         "\n"
         "Lines that cannot be reported are named by file and line on standard error and\n"
         "left out: lines not in the group's format, CCD observations and extended\n"
         "formats never finished (no brightness), letters for a star the catalogue lacks,\n"
         "a star name with a character outside plain ASCII or holding the delimiter.\n"
         "Such a character in NOTES is written \"?\".\n"
         "\n"
         "A FILE of - is standard input, and so is no FILE when standard input is no\n"
         "terminal. The files are read line by line; the report is written once they are\n"
         "read. Text after a character 26 (the end-of-file mark) is not read; a line\n"
         "longer than 4096 characters ends the reading: no report. Of the lines left\n"
         "out the first 20 are named, then their count.\n"
         "\n"
         "Environment: ZORLOG_DIR names the program directory (its prom.vlr is the\n"
         "catalogue) when --catalogue does not; HOME is the drive C: of file names\n"
         "written as zorlog writes them; LC_ALL, LC_CTYPE and LANG the character set\n"
         "of names on the command line and in messages.\n"
         "\n"
         "Exit status: 0 every line reported; 1 the report was written but lines were\n"
         "left out or lost their comparison labels, or no line was selected (nothing\n"
         "written); 2 no report (a file that cannot be read or written, lines of\n"
         "several observers under one code); 64 a wrong command line (no report).\n";
}

}  // namespace zorlog
