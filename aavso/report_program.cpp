#include "aavso/report_program.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "aavso/code_lists.h"
#include "aavso/report_options.h"
#include "aavso/visual_observation.h"
#include "aavso/visual_report.h"
#include "common/file_failure.h"
#include "common/file_system.h"
#include "common/run_time_error.h"
#include "common/text_file.h"
#include "common/version_and_help.h"
#include "files/output_line_reader.h"
#include "files/output_line_selection.h"
#include "files/star_catalogue.h"

namespace zorlog {

namespace {

constexpr const char* PROGRAM = "zorlog-aavso";
constexpr const char* CONFIGURATION_FILE = "zorlog.cfg";
constexpr const char* CATALOGUE_FILE = "prom.vlr";
// The report's lines end as every text file of the group's does.
constexpr const char* LINE_END = "\r\n";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A directory and a file name in it, as a DOS path.
std::string inDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  const char last = directory.back();
  if (last == '\\' || last == '/' || last == ':') return directory + name;
  return directory + "\\" + name;
}

// An observation, where it came from and whose it is.
struct Sourced {
  std::string file;
  int line = 0;
  VisualObservation observation;
  std::string observer;  // the group's code of the line, in upper case
  std::string aavsoCode;
};

std::string plural(size_t n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string checkedObserverCode(const Pairing& p) {
  const std::string fault = groupCodeFault(p.key);
  return fault.empty() ? aavsoCodeFault(p.value) : fault;
}

std::string checkedChart(const Pairing& p) { return chartFault(p.value); }

class ReportRun {
 public:
  ReportRun(const ReportOptions& options, const std::string& version, Disk& disk,
            std::ostream& messages)
      : options_(options),
        version_(version),
        selection_{options.star, options.fromJulianDate, options.toJulianDate, options.observers},
        disk_(disk),
        files_(disk),
        messages_(messages) {
    files_.setErrorHandler(&failures_);
    for (const Pairing& p : options.observerCodes) codes_[p.key] = p.value;
  }

  int run(std::ostream& out) {
    if (!outputIsFree()) return REPORT_NOT_WRITTEN;
    std::string cataloguePath = options_.catalogue;
    if (cataloguePath.empty() && !findCatalogue(cataloguePath)) return REPORT_NOT_WRITTEN;
    if (!loadCatalogue(cataloguePath)) return REPORT_NOT_WRITTEN;
    if (!options_.observerCodesFile.empty() && !loadObserverCodes()) return REPORT_NOT_WRITTEN;
    if (!options_.chartsFile.empty() && !loadCharts()) return REPORT_NOT_WRITTEN;
    for (const std::string& file : options_.files)
      if (!readFile(file)) return REPORT_NOT_WRITTEN;
    if (!oneObserverUnderOneCode()) return REPORT_NOT_WRITTEN;
    if (observations_.empty()) {
      tell(leftOut_ > 0 ? "no observation to report (" + plural(leftOut_, "line") +
                              " left out): nothing written"
                        : "no line of the files is selected: nothing written");
      return REPORT_LINES_LEFT_OUT;
    }
    if (!writeReport(out)) return REPORT_NOT_WRITTEN;
    std::string summary = plural(observations_.size(), "observation") + " reported";
    if (!options_.output.empty()) summary += " into " + options_.output;
    if (leftOut_ > 0) summary += ", " + plural(leftOut_, "line") + " left out";
    if (withoutLabels_ > 0) summary += ", " + std::to_string(withoutLabels_) + " without comparison labels";
    tell(summary);
    return leftOut_ > 0 || withoutLabels_ > 0 ? REPORT_LINES_LEFT_OUT : REPORT_COMPLETE;
  }

 private:
  void tell(const std::string& message) { messages_ << PROGRAM << ": " << message << '\n'; }
  bool refuse(const std::string& message) {
    tell(message);
    return false;
  }

  // A report file is never written over: a file of that name stays as it is.
  bool outputIsFree() {
    if (options_.output.empty()) return true;
    std::string ignored;
    const int error = disk_.readFile(options_.output, &ignored);
    if (error == 0 || error == DOS_PATH_ACCESS)
      return refuse(quoted(options_.output) + " exists already: name a new file for the report");
    return true;
  }

  // prom.vlr of the program directory, the first field of zorlog.cfg.
  bool findCatalogue(std::string& path) {
    std::unique_ptr<InputFile> configuration = files_.openForReading(CONFIGURATION_FILE);
    if (!configuration) {
      failures_.take();
      return refuse(std::string("no catalogue: ") + CONFIGURATION_FILE +
                    " is not in the current directory; name the catalogue with --catalogue FILE");
    }
    std::string directory;
    if (!configuration->atEnd()) directory = configuration->readField();
    failures_.take();
    if (directory.empty())
      return refuse(std::string("no catalogue: ") + CONFIGURATION_FILE +
                    " names no program directory; name the catalogue with --catalogue FILE");
    path = inDirectory(directory, CATALOGUE_FILE);
    return true;
  }

  bool loadCatalogue(const std::string& path) {
    std::unique_ptr<InputFile> file = files_.openForReading(path);
    if (!file)
      return refuse("cannot read the catalogue " + quoted(path) + ": " +
                    fileErrorText(failures_.take()));
    catalogue_.clear();
    catalogue_.reserve(file->size());
    while (!file->atEnd()) {
      if (!addCatalogueRecord(catalogue_, file->readField())) {
        tell("the catalogue " + quoted(path) + " holds more than " + std::to_string(MAX_STARS) +
             " stars: the first " + std::to_string(MAX_STARS) + " were read");
        break;
      }
    }
    return true;
  }

  // The whole text of a small file the options name; none (and said why) when unreadable.
  std::optional<std::string> readSmallFile(const std::string& name, const std::string& option) {
    std::unique_ptr<InputFile> file = files_.openForReading(name);
    if (!file) {
      refuse("cannot read the " + option + " file " + quoted(name) + ": " +
             fileErrorText(failures_.take()));
      return std::nullopt;
    }
    return std::string(file->text());
  }

  std::optional<std::vector<Pairing>> loadPairings(const std::string& name, const std::string& option,
                                                   PairingCheck check, const char* form) {
    const std::optional<std::string> text = readSmallFile(name, option);
    if (!text) return std::nullopt;
    const PairingFile file = readPairings(*text, check, form);
    if (file.faultLine > 0) {
      messages_ << name << ':' << file.faultLine << ": " << file.fault << '\n';
      return std::nullopt;
    }
    return file.pairings;
  }

  bool loadObserverCodes() {
    const auto pairings = loadPairings(options_.observerCodesFile, "--obscodes",
                                       checkedObserverCode, "GROUPCODE=AAVSOCODE");
    if (!pairings) return false;
    for (const Pairing& p : *pairings) codes_.emplace(upperCased(p.key), p.value);
    return true;
  }

  bool loadCharts() {
    const auto pairings = loadPairings(options_.chartsFile, "--charts", checkedChart, "STAR=CHARTID");
    if (!pairings) return false;
    for (const Pairing& p : *pairings) charts_[upperCased(p.key)] = p.value;
    return true;
  }

  const std::string& chartOf(const std::string& star) const {
    if (charts_.empty()) return options_.chart;
    const auto found = charts_.find(upperCased(star));
    return found == charts_.end() ? options_.chart : found->second;
  }

  bool readFile(const std::string& name) {
    std::unique_ptr<InputFile> file = files_.openForReading(name);
    if (!file) return refuse("cannot read " + quoted(name) + ": " + fileErrorText(failures_.take()));
    forEachOutputLine(*file, [&](int number, const OutputLineReading& reading) {
      takeLine(name, number, reading);
    });
    return true;
  }

  void leaveOut(const std::string& file, int line, const std::string& reason) {
    messages_ << file << ':' << line << ": left out: " << reason << '\n';
    ++leftOut_;
  }

  void takeLine(const std::string& file, int number, const OutputLineReading& reading) {
    if (!reading.fields) return leaveOut(file, number, reading.fault);
    if (!isSelected(selection_, *reading.fields)) return;
    const OutputLineFields& fields = *reading.fields;
    const LineConversion conversion =
        observationFromLine(fields, catalogue_, chartOf(fields.star));
    if (!conversion.observation) return leaveOut(file, number, conversion.skipped);
    const VisualObservation& o = *conversion.observation;
    if (const std::optional<size_t> field = fieldHolding(o, options_.delimiter))
      return leaveOut(file, number,
                      std::string("the ") + FIELD_NAMES[*field] + " " + quoted(o.fields()[*field]) +
                          " holds the delimiter " +
                          quoted(delimiterHeaderText(options_.delimiter)));
    const std::string observer = upperCased(fields.observer);
    std::string aavsoCode = options_.observerCode;
    if (aavsoCode.empty()) {
      const auto found = codes_.find(observer);
      if (found == codes_.end())
        return leaveOut(file, number,
                        "the observer " + quoted(observer) + " has no AAVSO code: give it with --obscode " +
                            (observer.empty() ? std::string("ABC") : observer) + "=CODE");
      aavsoCode = found->second;
    }
    if (conversion.labelsLeftOut) {
      messages_ << file << ':' << number << ": " << LABELS_LEFT_OUT << '\n';
      ++withoutLabels_;
    }
    observations_.push_back({file, number, o, observer, aavsoCode});
  }

  // Under one --obscode CODE every line must be one observer's: the AAVSO would file the
  // others' observations as that observer's.
  bool oneObserverUnderOneCode() {
    if (options_.observerCode.empty()) return true;
    std::set<std::string> observers;
    for (const Sourced& s : observations_) observers.insert(s.observer);
    if (observers.size() <= 1) return true;
    std::string names, first;
    for (const std::string& o : observers) {
      const std::string name = o.empty() ? "(none)" : o;
      if (first.empty()) first = o.empty() ? "ABC" : o;
      names += (names.empty() ? "" : ", ") + name;
    }
    return refuse("the lines are of " + std::to_string(observers.size()) + " observers (" + names +
                  "), not all " + options_.observerCode + "'s: give each their code (--obscode " +
                  first + "=CODE ...) or report one of them (--observer " + first + ")");
  }

  std::string reportText() const {
    std::string text;
    const std::string* code = &observations_.front().aavsoCode;
    for (const std::string& line : reportHeader(*code, version_, options_.delimiter))
      text += line + LINE_END;
    for (const Sourced& s : observations_) {
      // Each observer's run of lines under their own code.
      if (s.aavsoCode != *code) {
        code = &s.aavsoCode;
        text += observerCodeLine(*code) + LINE_END;
      }
      text += reportLine(s.observation, options_.delimiter) + LINE_END;
    }
    return text;
  }

  // Into a file: written whole beside it, flushed, and only then given its name.
  bool writeReport(std::ostream& out) {
    const std::string text = reportText();
    if (options_.output.empty()) {
      out << text;
      out.flush();
      if (!out) return refuse("the report could not be written to standard output");
      return true;
    }
    if (files_.writeWholeFile(options_.output, text)) return true;
    return refuse("cannot write the report " + quoted(options_.output) + ": " +
                  fileErrorText(failures_.take()));
  }

  const ReportOptions& options_;
  const std::string& version_;
  const LineSelection selection_;
  Disk& disk_;
  FileFailureRecorder failures_;
  FileSystem files_;
  std::ostream& messages_;
  StarCatalogue catalogue_;
  std::map<std::string, std::string> codes_;   // group code (upper case) -> AAVSO code
  std::map<std::string, std::string> charts_;  // star (upper case) -> chart
  std::vector<Sourced> observations_;
  size_t leftOut_ = 0;
  size_t withoutLabels_ = 0;
};

}  // namespace

int runAavsoReport(const std::vector<std::string>& arguments, const std::string& version,
                   Disk& disk, std::ostream& out, std::ostream& messages) {
  const ParsedOptions parsed = parseReportOptions(arguments);
  if (parsed.help) {
    out << reportHelp();
    return REPORT_COMPLETE;
  }
  if (parsed.version) {
    out << versionText(PROGRAM, ZORLOG_VERSION);
    return REPORT_COMPLETE;
  }
  if (!parsed.error.empty()) return refuseCommandLine(PROGRAM, parsed.error, messages);
  ReportRun run(parsed.options, version, disk, messages);
  return run.run(out);
}

}  // namespace zorlog
