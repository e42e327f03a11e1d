#include "aavso/report_program.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "aavso/code_lists.h"
#include "aavso/held_report_lines.h"
#include "aavso/report_options.h"
#include "aavso/visual_observation.h"
#include "aavso/visual_report.h"
#include "catalogue/star_catalogue.h"
#include "common/file_system.h"
#include "observations/output_line_reader.h"
#include "observations/output_line_selection.h"
#include "tools/pairings.h"
#include "tools/tool_run.h"

namespace zorlog {

namespace {

constexpr const char* PROGRAM = "zorlog-aavso";
// The report's lines end as every text file of the group's does.
constexpr const char* LINE_END = "\r\n";

// One report: into the file beside its name, which is given the name only when the report
// is whole, or onto standard output. Lines are gathered into pieces of a bounded size before
// they go out.
class ReportWriter {
 public:
  ReportWriter(FileSystem& files, std::string output, std::ostream& out)
      : files_(files), output_(std::move(output)), out_(out) {}

  // False when the file beside the report's name cannot be made.
  bool open() {
    if (output_.empty()) return true;
    file_ = files_.openForReplacing(output_);
    return file_ != nullptr;
  }
  bool writeLine(const std::string& line) {
    pending_ += line;
    pending_ += LINE_END;
    return pending_.size() < PIECE || flush();
  }
  // A held line: its text before the date, the date, its text after it.
  bool writeLine(std::string_view before, std::string_view date, std::string_view after) {
    pending_ += before;
    pending_ += date;
    pending_ += after;
    pending_ += LINE_END;
    return pending_.size() < PIECE || flush();
  }
  // The last piece out; the file is still to be closed.
  bool flushAll() { return flush(); }
  // The whole report: the file closed and named.
  bool finish() { return flush() && (!file_ || file_->close()); }
  // No report after all: the file beside is removed, an existing one stays as it was.
  void abandon() {
    pending_.clear();
    if (file_) file_->abandon();
  }
  // Part of the report has reached standard output, where it cannot be taken back.
  bool wentOut() const { return wentOut_; }
  const std::string& output() const { return output_; }

 private:
  static constexpr size_t PIECE = 64 * 1024;

  bool flush() {
    bool written = true;
    if (file_) {
      written = pending_.empty() || file_->write(pending_);
    } else {
      wentOut_ = wentOut_ || !pending_.empty();
      out_ << pending_;
      out_.flush();
      written = static_cast<bool>(out_);
    }
    pending_.clear();
    return written;
  }

  FileSystem& files_;
  std::string output_;
  std::ostream& out_;
  std::unique_ptr<OutputFile> file_;
  std::string pending_;
  bool wentOut_ = false;
};

// The lines of one AAVSO code: one block of the report, or one report of --split.
struct CodeBlock {
  std::string code;
  std::string firstJulianDate;  // "#######.###": as texts of one length, in the order of numbers
  size_t firstSeen = 0;  // the order the codes were met in, for blocks that begin together
  std::vector<HeldReportLines::Line> lines;
};

// The blocks in the order of their first observation, each in Julian Date order (lines of
// one moment as they were read).
void orderBlocks(std::vector<CodeBlock>& blocks) {
  for (CodeBlock& b : blocks) HeldReportLines::sortByDate(b.lines);
  std::sort(blocks.begin(), blocks.end(), [](const CodeBlock& x, const CodeBlock& y) {
    if (x.firstJulianDate != y.firstJulianDate) return x.firstJulianDate < y.firstJulianDate;
    return x.firstSeen < y.firstSeen;
  });
}

// What a line becomes in the report, apart from its date: the same for every line of one
// star, brightness and estimate texts, so made once for them.
struct Conversion {
  LineConversion made;                   // the observation with no date
  std::optional<size_t> delimiterField;  // the first field but DATE and NOTES holding the delimiter
  HeldReportLines::Part part = 0;        // its report line's text, when it is one
};

// A report of --split: DIR/CODE.txt.
std::string splitReportName(const std::string& directory, const std::string& code) {
  const char last = directory.back();
  return directory + (last == '/' || last == '\\' || last == ':' ? "" : "/") + code + ".txt";
}

std::string checkedObserverCode(const Pairing& p) {
  const std::string fault = groupCodeFault(p.key);
  return fault.empty() ? aavsoCodeFault(p.value) : fault;
}

class ReportRun {
 public:
  ReportRun(const ReportOptions& options, const std::string& version, Disk& disk,
            InputStream* standardInput, std::ostream& out, std::ostream& messages,
            const ToolEnvironment& environment)
      : options_(options),
        version_(version),
        out_(out),
        tool_(PROGRAM, "left out", disk, standardInput, messages, environment) {
    for (const Pairing& p : options.observerCodes) codes_[p.key] = p.value;
  }

  int run() {
    if (!tool_.outputIsFree(options_.output, "the report")) return REPORT_NOT_WRITTEN;
    // An observation is reported once, however many of the files hold its line.
    tool_.readEachLineOnce();
    CatalogueFile catalogueFile;
    if (!tool_.loadCatalogue(options_.catalogue, catalogue_, &catalogueFile)) return REPORT_NOT_WRITTEN;
    if (!options_.observerCodesFile.empty() && !loadObserverCodes()) return REPORT_NOT_WRITTEN;
    // --charts FILE, else the charts file beside the catalogue when there is one.
    std::string chartsFile = options_.chartsFile;
    if (chartsFile.empty()) {
      const std::string beside = chartsFileBeside(catalogueFile.path);
      if (!tool_.files().isMissing(beside)) chartsFile = beside;
    }
    if (!chartsFile.empty() && !loadCharts(chartsFile)) return REPORT_NOT_WRITTEN;
    const FilesRead read =
        tool_.readLinesInPlace(options_.files, options_.selection,
                               [&](const std::string& file, int number, const OutputLineView& line) {
                                 takeLine(file, number, line);
                               });
    if (read == FilesRead::NOT_OPENED) return REPORT_NOT_WRITTEN;
    if (read == FilesRead::BROKEN_OFF) return refuse("no report written: " + std::string(FILES_NOT_READ_WHOLE));
    if (!oneObserverUnderOneCode()) return REPORT_NOT_WRITTEN;
    if (reported_ == 0) {
      tell(tool_.skipped() > 0 ? "no observation to report (" + plural(tool_.skipped(), "line") +
                                     " left out): nothing written"
                               : "no line of the files is selected: nothing written");
      return REPORT_LINES_LEFT_OUT;
    }
    orderBlocks(blocks_);
    const std::optional<std::string> written = options_.split.empty() ? writeReport() : writeSplitReports();
    if (!written) return REPORT_NOT_WRITTEN;
    std::string summary = plural(reported_, "observation") + " reported" + *written;
    if (tool_.skipped() > 0) summary += ", " + plural(tool_.skipped(), "line") + " left out";
    if (tool_.repeated() > 0)
      summary += ", " + plural(tool_.repeated(), "line") + " held again by the files left out";
    if (withoutLabels_ > 0) summary += ", " + std::to_string(withoutLabels_) + " without comparison labels";
    tell(summary);
    return tool_.skipped() > 0 || withoutLabels_ > 0 ? REPORT_LINES_LEFT_OUT : REPORT_COMPLETE;
  }

 private:
  void tell(const std::string& message) { tool_.tell(message); }

  int refuse(const std::string& message) {
    tell(message);
    return REPORT_NOT_WRITTEN;
  }

  // The header with the first block's code, each further block after its own code line.
  bool writeBlocks(ReportWriter& report, const std::vector<const CodeBlock*>& blocks) {
    bool written = report.open();
    for (const std::string& line : reportHeader(blocks.front()->code, version_, options_.delimiter))
      written = written && report.writeLine(line);
    for (size_t i = 0; i < blocks.size(); ++i) {
      if (i > 0) written = written && report.writeLine(observerCodeLine(blocks[i]->code));
      for (const HeldReportLines::Line& line : blocks[i]->lines)
        written = written && report.writeLine(held_.before(line.part), HeldReportLines::dateOf(line),
                                              held_.after(line.part));
    }
    return written;
  }

  // The one report, on standard output or into --output: " into FILE" for the summary; none
  // after a message when it cannot be written.
  std::optional<std::string> writeReport() {
    ReportWriter report(tool_.files(), options_.output, out_);
    std::vector<const CodeBlock*> all;
    for (const CodeBlock& b : blocks_) all.push_back(&b);
    if (writeBlocks(report, all) && report.finish())
      return options_.output.empty() ? "" : " into " + options_.output;
    report.abandon();
    // Standard output's failure is named, with its reason, as the program ends.
    if (!options_.output.empty()) {
      tell("cannot write the report " + quoted(options_.output) + ": " + tool_.failureText());
    }
    return std::nullopt;
  }

  // One report per code, DIR/CODE.txt: all written beside their names before the first is
  // given its name, so that a failure leaves none of them.
  std::optional<std::string> writeSplitReports() {
    std::vector<std::unique_ptr<ReportWriter>> reports;
    for (const CodeBlock& b : blocks_) {
      const std::string name = splitReportName(options_.split, b.code);
      if (!tool_.outputIsFree(name, "the report of " + b.code)) return std::nullopt;
      reports.push_back(std::make_unique<ReportWriter>(tool_.files(), name, out_));
    }
    for (size_t i = 0; i < blocks_.size(); ++i) {
      if (!writeBlocks(*reports[i], {&blocks_[i]}) || !reports[i]->flushAll()) {
        tell("cannot write the report " + quoted(reports[i]->output()) + ": " + tool_.failureText() +
             "; none of the reports written");
        for (auto& r : reports) r->abandon();
        return std::nullopt;
      }
    }
    std::string names;
    for (size_t i = 0; i < reports.size(); ++i) {
      if (!reports[i]->finish()) {
        tell("cannot write the report " + quoted(reports[i]->output()) + ": " + tool_.failureText() +
             (i == 0 ? "; none of the reports written" : "; written before it: " + names));
        for (size_t j = i + 1; j < reports.size(); ++j) reports[j]->abandon();
        return std::nullopt;
      }
      names += (names.empty() ? "" : ", ") + reports[i]->output();
    }
    return " into " + names;
  }

  std::optional<std::vector<Pairing>> loadPairings(const std::string& name, const std::string& option,
                                                   PairingCheck check, const char* form) {
    const std::optional<std::string> text = tool_.readSmallFile(name, option);
    if (!text) return std::nullopt;
    const PairingFile file = readPairings(*text, check, form);
    if (file.faultLine > 0) {
      tool_.tellAt(name, file.faultLine, file.fault);
      return std::nullopt;
    }
    return file.pairings;
  }

  // Pairings of `file` into `into` (keys in upper case); a key given twice refuses the file.
  bool takePairings(const std::string& file, const std::vector<Pairing>& pairings, const char* what,
                    std::map<std::string, std::string>& into) {
    for (const Pairing& p : pairings) {
      if (!into.emplace(upperCased(p.key), p.value).second) {
        tool_.tellAt(file, p.line, p.key + " is given " + what + " twice");
        return false;
      }
    }
    return true;
  }

  bool loadObserverCodes() {
    std::optional<std::vector<Pairing>> pairings = loadPairings(options_.observerCodesFile, "--obscodes",
                                                                checkedObserverCode, "GROUPCODE=AAVSOCODE");
    if (!pairings) return false;
    for (Pairing& p : *pairings) p.value = upperCased(p.value);
    return takePairings(options_.observerCodesFile, *pairings, "a code", codes_);
  }

  bool loadCharts(const std::string& file) {
    const auto pairings = loadPairings(file, "--charts", checkedChart, CHARTS_FORM);
    return pairings && takePairings(file, *pairings, "a chart", charts_);
  }

  const std::string& chartOf(const std::string& star) const {
    if (charts_.empty()) return options_.chart;
    const auto found = charts_.find(upperCased(star));
    return found == charts_.end() ? options_.chart : found->second;
  }

  void leaveOut(const std::string& file, int line, const std::string& reason) { tool_.skipLine(file, line, reason); }

  // The conversion of `line` but its date, made for the first line of its star, brightness
  // and estimate texts. The conversions remembered are forgotten now and then, so that
  // files of ever new lines do not make them grow; their report lines' texts stay held.
  const Conversion& conversionOf(const OutputLineView& line) {
    static constexpr size_t REMEMBERED = 4096;
    key_.assign(1, static_cast<char>(line.brightnessKind));
    for (const std::string_view part : {line.star, line.brightness, line.estimates}) {
      key_ += part;
      key_ += '\0';
    }
    if (const auto found = conversions_.find(key_); found != conversions_.end()) return found->second;
    if (conversions_.size() >= REMEMBERED) conversions_.clear();
    OutputLineFields fields = line.fields();
    fields.julianDate.clear();
    Conversion c{observationFromLine(fields, catalogue_, chartOf(fields.star)), std::nullopt, 0};
    if (c.made.observation) {
      const VisualObservation& o = *c.made.observation;
      c.delimiterField = fieldHolding(o, options_.delimiter);
      // With no date the line is NAME, the delimiter, and what follows the date.
      const std::string text = reportLine(o, options_.delimiter);
      const size_t date = o.name.size() + 1;
      c.part = held_.addPart(std::string_view(text).substr(0, date), std::string_view(text).substr(date));
    }
    return conversions_.emplace(key_, std::move(c)).first->second;
  }

  // The AAVSO code of the line's observer, or none after the line is left out. The last
  // observer's is kept: the lines of one observer mostly come together.
  const std::string* aavsoCodeOf(const std::string& file, int number, std::string_view observerText) {
    if (!options_.observerCode.empty()) return &options_.observerCode;
    if (!lastObserver_ || observerText != lastObserver_->text) {
      const std::string observer = upperCased(std::string(observerText));
      // A line without an observer goes under the code given to "-".
      const auto found = codes_.find(observer.empty() ? BLANK_OBSERVER : observer);
      lastObserver_ = LastObserver{std::string(observerText), found == codes_.end() ? nullptr : &found->second};
    }
    if (lastObserver_->code) return lastObserver_->code;
    const std::string observer = upperCased(std::string(observerText));
    leaveOut(file, number,
             observer.empty() ? "the observer is blank and has no AAVSO code: give it with --obscode " +
                                    std::string(BLANK_OBSERVER) + "=CODE"
                              : "the observer " + quoted(observer) + " has no AAVSO code: give it with --obscode " +
                                    observer + "=CODE");
    return nullptr;
  }

  void takeLine(const std::string& file, int number, const OutputLineView& line) {
    const Conversion& conversion = conversionOf(line);
    if (!conversion.made.observation) return leaveOut(file, number, conversion.made.skipped);
    const VisualObservation& o = *conversion.made.observation;
    std::optional<size_t> field = conversion.delimiterField;
    if (field != 0 && line.julianDate().find(options_.delimiter) != std::string_view::npos) field = 1;
    if (field) {
      const std::string text = *field == 1 ? std::string(line.julianDate()) : o.fields()[*field];
      return leaveOut(file, number,
                      std::string("the ") + FIELD_NAMES[*field] + " " + quoted(text) + " holds the delimiter " +
                          quoted(delimiterHeaderText(options_.delimiter)));
    }
    const std::string* aavsoCode = aavsoCodeOf(file, number, line.observer);
    if (!aavsoCode) return;
    if (conversion.made.labelsLeftOut) {
      tool_.tellAt(file, number, LABELS_LEFT_OUT);
      ++withoutLabels_;
    }
    if (!lastReported_ || line.observer != *lastReported_) {
      observers_.insert(upperCased(std::string(line.observer)));
      lastReported_ = std::string(line.observer);
    }
    ++reported_;
    keep(conversion.part, *aavsoCode, line.julianDate());
  }

  // The report line under its code's block. Nothing more once a refusal is certain.
  void keep(HeldReportLines::Part part, const std::string& aavsoCode, std::string_view julianDate) {
    if (!options_.observerCode.empty() && observers_.size() > 1) return;
    if (!lastBlock_ || blocks_[*lastBlock_].code != aavsoCode) {
      const auto [at, added] = blockOfCode_.emplace(aavsoCode, blocks_.size());
      if (added) blocks_.push_back({aavsoCode, std::string(julianDate), blocks_.size(), {}});
      lastBlock_ = at->second;
    }
    CodeBlock& block = blocks_[*lastBlock_];
    if (julianDate < block.firstJulianDate) block.firstJulianDate = julianDate;
    block.lines.push_back(HeldReportLines::line(julianDate, part));
  }

  // Under one --obscode CODE every line must be one observer's: the AAVSO would file the
  // others' observations as that observer's.
  bool oneObserverUnderOneCode() {
    if (options_.observerCode.empty()) return true;
    if (observers_.size() <= 1) return true;
    std::string names, first;
    for (const std::string& o : observers_) {
      const std::string name = o.empty() ? "(none)" : tool_.shown(o);
      if (first.empty()) first = o.empty() ? "ABC" : tool_.shown(o);
      names += (names.empty() ? "" : ", ") + name;
    }
    return tool_.refuse("the lines are of " + std::to_string(observers_.size()) + " observers (" + names +
                  "), not all " + options_.observerCode + "'s: give each their code (--obscode " +
                  first + "=CODE ...) or report one of them (--observer " + first + ")");
  }

  const ReportOptions& options_;
  const std::string& version_;
  std::ostream& out_;
  ToolRun tool_;
  StarCatalogue catalogue_;
  std::map<std::string, std::string> codes_;   // group code (upper case) -> AAVSO code
  std::map<std::string, std::string> charts_;  // star (upper case) -> chart
  std::set<std::string> observers_;  // of the lines reported, the group's codes in upper case
  std::vector<CodeBlock> blocks_;    // the report's lines by AAVSO code, in the order met
  std::map<std::string, size_t> blockOfCode_;
  std::optional<size_t> lastBlock_;  // the block of the line kept last
  HeldReportLines held_;             // the report lines' texts
  std::unordered_map<std::string, Conversion> conversions_;  // by kind, star, brightness, estimates
  std::string key_;                  // the key of the line being converted
  // The observer of the line taken last, exactly as the line gives it, and their AAVSO code
  // (none: they have none).
  struct LastObserver {
    std::string text;
    const std::string* code = nullptr;
  };
  std::optional<LastObserver> lastObserver_;
  std::optional<std::string> lastReported_;  // the observer of the line reported last, as given
  size_t reported_ = 0;
  size_t withoutLabels_ = 0;
};

}  // namespace

int runAavsoReport(const std::vector<std::string>& arguments, const std::string& version,
                   Disk& disk, std::ostream& out, std::ostream& messages, InputStream* standardInput,
                   const ToolEnvironment& environment) {
  const ParsedOptions parsed = parseReportOptions(arguments, environment);
  if (const std::optional<int> answered =
          answerToolCommandLine(parsed, {PROGRAM, version, reportHelp()}, out, messages))
    return *answered;
  ReportRun run(parsed.options, version, disk, standardInput, out, messages, environment);
  return run.run();
}

}  // namespace zorlog
