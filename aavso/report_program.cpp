#include "aavso/report_program.h"

#include <memory>
#include <optional>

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

// An observation and where it came from.
struct Sourced {
  std::string file;
  int line = 0;
  VisualObservation observation;
};

class ReportRun {
 public:
  ReportRun(const ReportOptions& options, Disk& disk, std::ostream& messages)
      : options_(options),
        selection_{options.star, options.fromJulianDate, options.toJulianDate, {}},
        disk_(disk),
        files_(disk),
        messages_(messages) {
    files_.setErrorHandler(&failures_);
  }

  int run(std::ostream& out) {
    if (!outputIsFree()) return REPORT_NOT_WRITTEN;
    std::string cataloguePath = options_.catalogue;
    if (cataloguePath.empty() && !findCatalogue(cataloguePath)) return REPORT_NOT_WRITTEN;
    if (!loadCatalogue(cataloguePath)) return REPORT_NOT_WRITTEN;
    for (const std::string& file : options_.files)
      if (!readFile(file)) return REPORT_NOT_WRITTEN;
    if (!delimiterFitsEveryField()) return REPORT_NOT_WRITTEN;
    if (!writeReport(out)) return REPORT_NOT_WRITTEN;
    std::string summary = std::to_string(observations_.size()) + " observation" +
                          (observations_.size() == 1 ? "" : "s") + " reported";
    if (!options_.output.empty()) summary += " into " + options_.output;
    if (leftOut_ > 0)
      summary += ", " + std::to_string(leftOut_) + " line" + (leftOut_ == 1 ? "" : "s") +
                 " left out";
    tell(summary);
    return leftOut_ > 0 ? REPORT_LINES_LEFT_OUT : REPORT_COMPLETE;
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
    const LineConversion conversion =
        observationFromLine(*reading.fields, catalogue_, options_.chart);
    if (!conversion.observation) return leaveOut(file, number, conversion.skipped);
    observations_.push_back({file, number, *conversion.observation});
  }

  // A field holding the delimiter would split into two: such a report is not written.
  bool delimiterFitsEveryField() {
    const Sourced* first = nullptr;
    size_t firstField = 0;
    int holding = 0;
    for (const Sourced& s : observations_) {
      const std::optional<size_t> field = fieldHolding(s.observation, options_.delimiter);
      if (!field) continue;
      if (!first) {
        first = &s;
        firstField = *field;
      }
      ++holding;
    }
    if (!first) return true;
    std::string more;
    if (holding > 1)
      more = " (and in " + std::to_string(holding - 1) + " more line" + (holding > 2 ? "s" : "") +
             ")";
    messages_ << first->file << ':' << first->line << ": the delimiter "
              << quoted(std::string(1, options_.delimiter)) << " occurs in the "
              << FIELD_NAMES[firstField] << ' ' << quoted(first->observation.fields()[firstField])
              << more << '\n';
    return refuse("no report written: choose another delimiter with --delimiter");
  }

  std::string reportText() const {
    std::string text;
    for (const std::string& line : reportHeader(options_.observerCode, options_.delimiter))
      text += line + LINE_END;
    for (const Sourced& s : observations_)
      text += reportLine(s.observation, options_.delimiter) + LINE_END;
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
  const LineSelection selection_;
  Disk& disk_;
  FileFailureRecorder failures_;
  FileSystem files_;
  std::ostream& messages_;
  StarCatalogue catalogue_;
  std::vector<Sourced> observations_;
  int leftOut_ = 0;
};

}  // namespace

int runAavsoReport(const std::vector<std::string>& arguments, Disk& disk, std::ostream& out,
                   std::ostream& messages) {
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
  ReportRun run(parsed.options, disk, messages);
  return run.run(out);
}

}  // namespace zorlog
