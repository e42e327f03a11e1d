/*
 * Turns chart answers, read from files or fetched over HTTP, into catalogue records and lines of
 * the charts file. A command line that parses becomes one ChartRun, whose run() picks the command.
 * Show, import and fetch pass the answer's text through recordOfAnswer(), and import and fetch
 * --import then meet in importCharts(). There both files are changed as texts in memory first and
 * written at the end, the catalogue before the charts file. Results go to the output stream,
 * messages through the ToolRun, and a refusal ends the command with CHART_REFUSED.
 */
#include "chart/chart_program.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "catalogue/catalogue_rewrite.h"
#include "catalogue/star_catalogue.h"
#include "chart/chart_answer.h"
#include "chart/chart_fetch.h"
#include "chart/chart_options.h"
#include "chart/chart_record.h"
#include "chart/charts_file.h"
#include "tools/pairings.h"
#include "common/text_file.h"
#include "common/version_and_help.h"
#include "platform/cp437.h"
#include "tools/tool_run.h"

namespace zorlog {

namespace {

constexpr const char* PROGRAM = "zorlog-chart";

// A text that fills the column or overruns it is not cut but gets one blank, so the next column
// still stands apart: at width 7, "101" gets four blanks and a label of seven characters gets one.
std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string magnitude(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// The catalogue read from its text: the records as the loader reads them.
StarCatalogue catalogueOf(std::string_view text) {
  StarCatalogue catalogue;
  InputFile file(text, [](int) {});
  // Reading stops at the first record addCatalogueRecord() does not take; the catalogue is
  // returned with what was added before it.
  while (!file.atEnd())
    if (!addCatalogueRecord(catalogue, file.readField())) break;
  return catalogue;
}

// The record of star `star` as the loader read it: the name in its 12 columns, then the
// comparison fields; trailing blanks carry no meaning.
std::string recordOf(const StarCatalogue& catalogue, int star) {
  std::string record(catalogue.name(star));
  const std::string_view comparisons = catalogue.comparisonText(star);
  if (!comparisons.empty()) {
    // The name is filled up to NAME_COLUMNS so that the comparisons start at their fixed column; a
    // star without comparisons keeps its bare name.
    record.resize(NAME_COLUMNS, ' ');
    record += comparisons;
  }
  // When the record is all blanks, find_last_not_of() gives npos, and npos + 1 wraps to 0, so the
  // whole text is erased.
  record.erase(record.find_last_not_of(' ') + 1);
  return record;
}

// One answer read and made into its record.
struct ImportedChart {
  std::string source;  // the file it came from, as the messages name it
  ChartRecord record;
};

// Carries out one command. It holds references to the options, the version, the disk and the
// output stream, so these must outlive it; runChart() uses it as a temporary within one statement.
class ChartRun {
 public:
  ChartRun(const ChartOptions& options, const std::string& version, Disk& disk, std::ostream& out,
           std::ostream& messages, const ToolEnvironment& environment)
      : options_(options),
        version_(version),
        disk_(disk),
        out_(out),
        tool_(PROGRAM, "left out", disk, nullptr, messages, environment),
        nameGiven_(environment.text.toUtf8(options.name)) {}

  int run() {
    switch (options_.command) {
      case ChartCommand::SHOW: return show();
      case ChartCommand::IMPORT: return import();
      case ChartCommand::FETCH: return fetch();
    }
    // The three enumerators return above; this line answers for a value outside them.
    return CHART_REFUSED;
  }

 private:
  // Gives back the status so that a caller can tell the reason and leave in one statement.
  int refuse(const std::string& message) {
    tool_.tell(message);
    return CHART_REFUSED;
  }

  // The record of an answer's text; none after the message that names `source`.
  std::optional<ChartRecord> recordOfAnswer(const std::string& source, std::string_view text) {
    const ChartReading reading = readChartAnswer(text);
    if (!reading.answer) {
      tool_.tell(source + ": " + reading.fault);
      return std::nullopt;
    }
    // An empty nameGiven_ makes chartRecord() take the star's name from the answer itself.
    RecordBuilding building = chartRecord(*reading.answer, nameGiven_);
    if (!building.record) {
      tool_.tell(source + ": " + building.fault);
      return std::nullopt;
    }
    // A member is not moved by a plain return, so without std::move the record and its stars would
    // be copied.
    return std::move(building.record);
  }

  std::optional<ChartRecord> recordOfFile(const std::string& file) {
    const std::optional<std::string> text = tool_.readSmallFile(file, "chart answer");
    if (!text) return std::nullopt;
    return recordOfAnswer(file, *text);
  }

  // What was left out of the record, said on the messages.
  void tellLeftOut(const ChartRecord& r) {
    // nameGiven is UTF-8 already, while name is in the catalogue's code page and has to go through
    // shown().
    if (r.nameCut)
      tool_.tell("the star name \"" + r.nameGiven + "\" is cut to the catalogue's " + std::to_string(NAME_COLUMNS) +
                 " characters: \"" + shown(r.name) + "\"");
    if (r.withoutV > 0)
      tool_.tell(shown(r.name) + ": " + plural(r.withoutV, "comparison star") + " without a V magnitude left out");
    if (r.faintestLeftOut > 0)
      tool_.tell(shown(r.name) + ": the " + plural(r.faintestLeftOut, "faintest comparison star") +
                 " left out: a record holds " + std::to_string(RECORD_STARS_LIMIT));
  }

  int show() {
    // The parser refuses a show without a file, so files[0] exists here.
    const std::optional<ChartRecord> record = recordOfFile(options_.files[0]);
    if (!record) return CHART_REFUSED;
    const ChartRecord& r = *record;
    out_ << "Chart " << r.chartId << " of " << shown(r.name) << "\n\n";
    // The widths 4, 7, 11 and 8 used below are those of these heading words with their blanks;
    // change both together.
    out_ << "Id  Label  Magnitude  V       AUID\n";
    for (const RecordStar& s : r.stars)
      out_ << padded(s.identifier, 4) << padded(s.label, 7) << padded(s.magnitudeText, 11) << padded(magnitude(s.v), 8)
           << s.auid << '\n';
    out_ << "\nRecord:\n" << shown(chartRecordLine(r.name, r)) << '\n';
    // Flushed before the notes, so that the table comes first when both streams end at the same
    // terminal.
    out_.flush();
    tellLeftOut(r);
    return CHART_DONE;
  }

  int import() {
    std::vector<ImportedChart> charts;
    // Every answer is read and checked before anything is written: one that cannot be
    // used changes nothing.
    for (const std::string& file : options_.files) {
      std::optional<ChartRecord> record = recordOfFile(file);
      if (!record) return CHART_REFUSED;
      charts.push_back({file, std::move(*record)});
    }
    return importCharts(charts);
  }

  int fetch() {
    const std::string url = chartRequestUrl(options_.vspUrl, options_.star, options_.fov, options_.maglimit);
    const HttpAnswer answer = httpGet({url, std::string(PROGRAM) + "/" + version_, FETCH_TIMEOUT_SECONDS});
    if (!answer.received) return refuse("cannot fetch the chart of \"" + options_.star + "\": " + answer.fault);
    if (answer.status < 200 || answer.status > 299) {
      // The service's errors come with a message of theirs.
      const ChartReading reading = readChartAnswer(answer.body);
      std::string words = "the chart service answers HTTP " + std::to_string(answer.status);
      // The prefix compared here is 24 characters long, which is what substr(24) drops. A 400 with
      // the service's own words thus ends in "HTTP 400: Star ... not found", while a 500 with an
      // HTML page ends after the number.
      if (!reading.answer && reading.fault.rfind("the chart service says: ", 0) == 0)
        words += ": " + reading.fault.substr(24);
      return refuse("cannot fetch the chart of \"" + options_.star + "\": " + words);
    }
    const std::string source = "the chart of \"" + options_.star + "\"";
    if (!options_.importFetched) {
      // The answer is checked before it is kept, so that what is kept can be imported.
      if (!recordOfAnswer(source, answer.body)) return CHART_REFUSED;
      // The body is kept as received, not the record made from it, so a later import reads the
      // service's own text.
      return writeAnswer(answer.body);
    }
    std::optional<ChartRecord> record = recordOfAnswer(source, answer.body);
    if (!record) return CHART_REFUSED;
    // The file is written before the import starts: if it cannot be written, the catalogue and the
    // charts file stay untouched.
    if (!options_.output.empty() && writeAnswer(answer.body) != CHART_DONE) return CHART_REFUSED;
    std::vector<ImportedChart> charts;
    charts.push_back({source, std::move(*record)});
    return importCharts(charts);
  }

  int writeAnswer(const std::string& body) {
    if (options_.output.empty()) {
      if (options_.importFetched) return CHART_DONE;
      out_ << body;
      out_.flush();
      // Standard output's failure is named, with its reason, as the program ends.
      return out_ ? CHART_DONE : CHART_REFUSED;
    }
    if (!tool_.outputIsFree(options_.output, "the answer")) return CHART_REFUSED;
    if (!tool_.files().writeWholeFile(options_.output, body))
      return refuse("cannot write the answer " + quoted(options_.output) + ": " + tool_.failureText());
    return CHART_DONE;
  }

  // A file that exists and is not to be written: read-only (the catalogue would be replaced
  // but stay read-only, against the will of whoever made it so).
  bool isReadOnly(const std::string& path) {
    // 0222 covers the write bits of owner, group and others: 0444 is read-only, 0644 is not. A
    // file whose permissions cannot be had counts as writable, which lets a charts file that does
    // not exist yet be made.
    int bits = 0;
    return disk_.filePermissions(path, &bits) == 0 && (bits & 0222) == 0;
  }

  int importCharts(const std::vector<ImportedChart>& charts) {
    CatalogueFile catalogueFile;
    StarCatalogue loaded;
    if (!tool_.loadCatalogue(options_.catalogue, loaded, &catalogueFile)) return CHART_REFUSED;
    const std::string& cataloguePath = catalogueFile.path;
    const std::string chartsPath = options_.charts.empty() ? chartsFileBeside(cataloguePath) : options_.charts;
    std::string chartsText;
    // A missing charts file counts as an empty one; one that exists but cannot be read refuses the
    // import.
    if (!tool_.files().isMissing(chartsPath)) {
      const std::optional<std::string> text = tool_.readSmallFile(chartsPath, "--charts");
      if (!text) return CHART_REFUSED;
      chartsText = *text;
    }
    // Changes go into this copy, because catalogueFile.text is needed as it was read if the
    // catalogue has to be put back.
    std::string catalogueText = catalogueFile.text;
    bool catalogueChanged = false;
    bool chartsChanged = false;
    for (const ImportedChart& chart : charts) {
      const ChartRecord& r = chart.record;
      tellLeftOut(r);
      // Read anew for each chart, since the one before may have changed the text: a star added by
      // the first answer is found by the second and replaced, not added twice.
      const StarCatalogue catalogue = catalogueOf(catalogueText);
      const std::optional<int> star = findStar(catalogue, r.name);
      // An existing star keeps the catalogue's spelling of its name, as the editor keeps it.
      const std::string name = star ? std::string(catalogue.name(*star)) : r.name;
      const std::string line = chartRecordLine(name, r);
      if (!star) {
        // The count includes stars added by earlier answers of this run. Refusing here drops those
        // too, as nothing is written inside the loop.
        if (catalogue.count >= MAX_STARS)
          return refuse(shown(name) + ": the catalogue " + quoted(cataloguePath) + " holds " +
                        std::to_string(MAX_STARS) + " stars, as many as it can: nothing imported");
        out_ << shown(name) << ": added to the catalogue\n  new: " << shown(line) << '\n';
        InputFile old(catalogueText, [](int) {});
        catalogueText = catalogueWithStarReplaced(old, "", line) + recordLine(line) + "\r\n";
        catalogueChanged = true;
      } else if (recordOf(catalogue, *star) != line) {
        out_ << shown(name) << ": the record is replaced\n  old: " << shown(recordOf(catalogue, *star))
             << "\n  new: " << shown(line) << '\n';
        InputFile old(catalogueText, [](int) {});
        catalogueText = catalogueWithStarReplaced(old, name, line);
        catalogueChanged = true;
      } else {
        out_ << shown(name) << ": the catalogue holds this record already\n";
      }
      // Looked at even when the record is unchanged, so a chart id missing from the charts file is
      // still put in.
      if (chartOfStar(chartsText, name) != r.chartId) {
        out_ << shown(name) << ": chart " << r.chartId << " into " << chartsPath << '\n';
        chartsText = chartsWithChart(chartsText, name, r.chartId);
        chartsChanged = true;
      }
    }
    out_.flush();
    // Leaves before the read-only checks, so a dry run on a read-only catalogue still lists the
    // changes and ends with CHART_DONE.
    if (options_.dryRun) {
      tool_.tell("--dry-run: nothing written");
      return CHART_DONE;
    }
    if (!catalogueChanged && !chartsChanged) {
      tool_.tell("nothing to change");
      return CHART_DONE;
    }
    // Both checks come before the first write: a read-only charts file is found while the
    // catalogue is still untouched. A file that does not change is not checked.
    if (catalogueChanged && isReadOnly(cataloguePath))
      return refuse("the catalogue " + quoted(cataloguePath) + " is read-only: nothing imported");
    if (chartsChanged && isReadOnly(chartsPath))
      return refuse("the charts file " + quoted(chartsPath) + " is read-only: nothing imported");
    if (catalogueChanged && !tool_.files().writeWholeFile(cataloguePath, catalogueText))
      return refuse("cannot write the catalogue " + quoted(cataloguePath) + ": " + tool_.failureText() +
                    ": nothing imported");
    if (chartsChanged && !tool_.files().writeWholeFile(chartsPath, chartsText)) {
      // Taken before the catalogue is written again, so that the message gives the reason of the
      // charts file's failure.
      const std::string why = tool_.failureText();
      // The catalogue goes back to what it was, so that the two files stay together.
      if (catalogueChanged && !tool_.files().writeWholeFile(cataloguePath, catalogueFile.text))
        return refuse("cannot write the charts file " + quoted(chartsPath) + ": " + why +
                      "; the catalogue " + quoted(cataloguePath) + " holds the new records, the charts file not");
      return refuse("cannot write the charts file " + quoted(chartsPath) + ": " + why + ": nothing imported");
    }
    // Counts the answers given, not the changes: of two answers, one may have been in the
    // catalogue already and the message still says 2.
    tool_.tell(plural(charts.size(), "chart") + " imported into " + cataloguePath);
    return CHART_DONE;
  }

  const ChartOptions& options_;
  const std::string& version_;
  Disk& disk_;
  std::ostream& out_;
  ToolRun tool_;
  // --name, in UTF-8 as the chart service's answers write names.
  std::string nameGiven_;

  // A text of the catalogue (code page 437) as the terminal shows it.
  std::string shown(std::string_view text) const { return tool_.shown(text); }
};

}  // namespace

int runChart(const std::vector<std::string>& arguments, const std::string& version, Disk& disk, std::ostream& out,
             std::ostream& messages, const ToolEnvironment& environment) {
  const ParsedChartOptions parsed = parseChartOptions(arguments);
  // A status here means the command line is already answered, as a wrong one is with its fault and
  // EXIT_USAGE; no ChartRun is made then.
  if (const std::optional<int> status =
          answerToolCommandLine(parsed, {PROGRAM, version, chartHelp()}, out, messages))
    return *status;
  return ChartRun(parsed.options, version, disk, out, messages, environment).run();
}

}  // namespace zorlog
