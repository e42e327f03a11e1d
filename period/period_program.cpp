/*
 * Reads the estimates of one star, searches them for periods and writes the best ones as a table,
 * TSV or JSON, with a periodogram when asked. runPeriod settles the command line and hands the
 * options to a PeriodRun, whose takeLine gathers dates and magnitudes while the files are read.
 * Its run method then refuses what cannot be searched, builds the series and the frequency grid,
 * computes a value at each frequency and picks the peaks. Pictures come before the table, so a
 * picture that fails leaves no table behind. Results go to one stream, messages and the closing
 * summary to another.
 */
#include "period/period_program.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

#include "observations/output_line_reader.h"
#include "observations/output_line_selection.h"
#include "period/period_options.h"
#include "period/period_search.h"
#include "period/series.h"
#include "platform/dos_path.h"
#include "plot/drawing/braille.h"
#include "plot/drawing/periodogram.h"
#include "plot/drawing/picture.h"
#include "tools/table_output.h"
#include "tools/tool_run.h"

namespace zorlog {

namespace {

constexpr const char* PROGRAM = "zorlog-period";
// The stars a refusal names when the files hold several.
constexpr size_t STARS_NAMED = 5;

// The format must take exactly one double. snprintf cuts the text at 63 characters, which is ample
// for the formats used here with periods and Julian Dates.
std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Nine significant digits, for frequencies as well as periods; %g drops trailing zeros, so 30 is
// printed as "30" and not "30.0000000".
std::string periodText(double d) { return printed("%.9g", d); }
// Five decimals of a day are a little under one second.
std::string epochText(double jd) { return printed("%.5f", jd); }
std::string falseAlarmText(double p) { return printed("%.3g", p); }

// Good for a single run: the stars, dates and magnitudes pile up in the fields and are not
// cleared. The options are held by reference and must outlive the object, as parsed does in
// runPeriod.
class PeriodRun {
 public:
  PeriodRun(const PeriodOptions& options, Disk& disk, InputStream* standardInput, std::ostream& messages,
            const TerminalSize& terminal)
      : options_(options), tool_(PROGRAM, "skipped", disk, standardInput, messages), terminal_(terminal) {}

  int run(std::ostream& out) {
    const FilesRead read =
        tool_.readLinesInPlace(options_.files, options_.selection,
                               [&](const std::string& file, int number, const OutputLineView& line) {
                                 takeLine(file, number, line);
                               });
    if (read == FilesRead::NOT_OPENED) return PERIOD_NOT_READ;
    // Files read only in part give no result at all, since a period found from some of the
    // estimates would look like one found from all.
    if (read == FilesRead::BROKEN_OFF) return refuse(std::string("nothing searched: ") + FILES_NOT_READ_WHOLE, PERIOD_NOT_READ);
    // Asked before anything is computed, because takeLine puts the estimates of all stars into the
    // same two vectors.
    if (stars_.size() > 1) return refuse(severalStars(), PERIOD_INCOMPLETE);
    // The name as the files spell it, or as --star gives it when no line was taken, so that the
    // refusal can still say "no estimate of R Leo". With neither it stays empty, and the message
    // below leaves out " of ".
    const std::string star = stars_.empty() ? (options_.selection.star ? *options_.selection.star : "") : stars_[0];
    const std::string left = fainterThan_ > 0 ? " (" + plural(fainterThan_, "fainter-than estimate") + " left out)" : "";
    // Comes before the check of the number of estimates, which would otherwise report "no
    // estimate" for a star that does have lines.
    if (julianDates_.empty() && fainterThan_ > 0)
      return refuse("all " + plural(fainterThan_, "estimate") + " of " + star +
                        " are fainter-than estimates: no period to search for", PERIOD_INCOMPLETE);
    if (julianDates_.size() < FEWEST_ESTIMATES) {
      const std::string of = star.empty() ? "" : " of " + star;
      return refuse((julianDates_.empty() ? std::string("no estimate") : "only " + plural(julianDates_.size(), "estimate")) +
                        of + " in the files" + left + ": at least 5 are needed to search for a period",
                    PERIOD_INCOMPLETE);
    }
    const Series series = seriesOf(julianDates_, magnitudes_);
    const std::string counted = plural(series.size(), "estimate") + " of " + star;
    // Written as a negation so that a span that is not a number is refused along with 0; the
    // variance below is treated alike.
    if (!(series.span > 0)) return refuse("the " + counted + " all have one Julian Date: no period to search for", PERIOD_INCOMPLETE);
    if (!(series.variance > 0)) return refuse("the " + counted + " all have one brightness: no period to search for", PERIOD_INCOMPLETE);
    const PeriodRequest& request = options_.request;
    const GridChoice choice = frequencyGridFor(series, request);
    if (!choice.fault.empty()) return refuse(choice.fault, PERIOD_INCOMPLETE);
    // One value for each frequency of the grid, by index; the peaks and the periodogram both read
    // this vector instead of computing it again.
    const std::vector<double> values = valuesOverGrid(series, choice.grid, request.method);
    const std::vector<Peak> peaks = bestPeaks(series, choice.grid, request, values);
    if (!options_.output.empty() || options_.terminal) {
      const Periodogram periodogram = periodogramOf(star, series, choice.grid, values, peaks);
      if (const std::optional<int> failed = drawPeriodogram(periodogram, out)) return *failed;
    }
    write(out, star, series, choice, peaks);
    // Flushing brings a failure of buffered output to light now, before the summary reports a
    // finished search.
    out.flush();
    // Standard output's failure is named, with its reason, as the program ends.
    if (!out) return PERIOD_NOT_READ;
    std::string summary = counted + left + " searched over " + std::to_string(choice.grid.count) + " frequencies" +
                          ", periods from " + periodText(choice.minPeriod) + " to " + periodText(choice.maxPeriod) + " d";
    if (tool_.skipped() > 0) summary += ", " + plural(tool_.skipped(), "line") + " skipped";
    tool_.tell(summary);
    // Skipped lines do not stop the search, but the status tells scripts that the result does not
    // rest on every line.
    return tool_.skipped() > 0 ? PERIOD_INCOMPLETE : PERIOD_COMPLETE;
  }

 private:
  // Returns the status it is given, so that a caller can report and leave in one statement.
  int refuse(const std::string& message, int status) {
    tool_.tell(message);
    return status;
  }

  Periodogram periodogramOf(const std::string& star, const Series& series, const FrequencyGrid& grid,
                            const std::vector<double>& values, const std::vector<Peak>& peaks) const {
    const bool pdm = options_.request.method == PeriodMethod::PDM;
    Periodogram p;
    // The first seven characters are the whole days of a present-day Julian Date: 2459059.96100
    // becomes 2459059, cut and not rounded.
    p.title = star + ": " + (pdm ? "PDM" : "GLS") + " of " + plural(series.size(), "estimate") + ", JD " +
              epochText(series.origin).substr(0, 7) + " to " + epochText(series.origin + series.span).substr(0, 7);
    p.valueName = pdm ? "theta" : "power";
    // With PDM the best periods are the lowest values, with GLS the highest.
    p.minima = pdm;
    p.againstFrequency = options_.againstFrequency;
    p.frequencies.reserve(grid.count);
    // Frequency k belongs to value k, so both vectors must keep the order and length of the grid.
    for (size_t k = 0; k < grid.count; ++k) p.frequencies.push_back(grid.at(k));
    p.values = values;
    for (const Peak& peak : peaks) p.peaks.push_back({peak.frequency, peak.value});
    return p;
  }

  // The picture and the terminal's periodogram; the status when one cannot be written.
  std::optional<int> drawPeriodogram(const Periodogram& periodogram, std::ostream& out) {
    if (!options_.output.empty()) {
      std::string bytes;
      // A runtime_error from the layout or the drawing ends as a message and a status, and nothing
      // has been written by then.
      try {
        bytes = drawPicture(layOutPeriodogram(periodogram, pictureCanvas(DEFAULT_PICTURE_WIDTH, DEFAULT_PICTURE_HEIGHT)),
                            options_.pictureFormat);
      } catch (const std::runtime_error& e) {
        tool_.tell(e.what());
        return PERIOD_NOT_READ;
      }
      if (!tool_.files().writeWholeFile(options_.output, bytes))
        return refuse("cannot write the picture " + quoted(options_.output) + ": " + tool_.failureText(), PERIOD_NOT_READ);
    }
    // Drawn only once the picture file is written, so a failure there leaves standard output
    // empty. The extra newline puts a blank line between the picture and the table.
    if (options_.terminal) out << drawBraille(layOutPeriodogram(periodogram, terminalPictureCanvas(terminal_)), terminal_.colour) << '\n';
    return std::nullopt;
  }

  void takeLine(const std::string& file, int number, const OutputLineView& fields) {
    // Skipped before its star is noted, so a line without a brightness cannot make the files seem
    // to hold a second star.
    if (fields.brightnessKind == LineBrightness::NONE) {
      tool_.skipLine(file, number, NO_BRIGHTNESS_FAULT);
      return;
    }
    // Letter case is ignored, so "DEL CEP" after "del Cep" adds no star and the first spelling is
    // the one shown.
    bool known = false;
    for (const std::string& s : stars_) known = known || sameNameIgnoringCase(s, fields.star);
    if (!known) stars_.emplace_back(fields.star);
    // Its star has been noted above: a star with nothing but fainter-than estimates still counts
    // among several stars.
    if (fields.brightnessKind == LineBrightness::FAINTER_THAN) {
      ++fainterThan_;
      return;
    }
    // Date and magnitude are added together, so that the same index means the same estimate in
    // both vectors.
    julianDates_.push_back(julianDateValue(fields));
    magnitudes_.push_back(brightnessValue(fields.brightness));
  }

  std::string severalStars() const {
    std::string names;
    // With 7 stars the message gives the number 7, five names and ", ..."; with 5 it names them
    // all.
    for (size_t i = 0; i < stars_.size() && i < STARS_NAMED; ++i) names += (i == 0 ? "" : ", ") + stars_[i];
    if (stars_.size() > STARS_NAMED) names += ", ...";
    return "the files hold estimates of " + std::to_string(stars_.size()) + " stars (" + names +
           "): name one with --star";
  }

  void write(std::ostream& out, const std::string& star, const Series& series, const GridChoice& choice,
             const std::vector<Peak>& peaks) const {
    const bool pdm = options_.request.method == PeriodMethod::PDM;
    const char* value = pdm ? "theta" : "power";
    switch (options_.format) {
      case PeriodFormat::TSV:
        out << "rank\tperiod\tfrequency\t" << value << "\tamplitude\tfap\tepoch\n";
        // A peak without a false-alarm probability leaves its field empty but keeps the tab, so
        // each row has seven columns.
        for (size_t i = 0; i < peaks.size(); ++i) {
          const Peak& p = peaks[i];
          out << i + 1 << '\t' << periodText(p.period) << '\t' << periodText(p.frequency) << '\t'
              << printed("%.6f", p.value) << '\t' << printed("%.4f", p.amplitude) << '\t'
              << (p.falseAlarm ? falseAlarmText(*p.falseAlarm) : "") << '\t' << epochText(p.epoch) << '\n';
        }
        break;
      case PeriodFormat::JSON:
        out << "{\"star\": " << jsonString(star) << ", \"method\": \"" << (pdm ? "pdm" : "gls")
            << "\", \"estimates\": " << series.size() << ", \"fainter_than\": " << fainterThan_
            << ", \"min_period\": " << periodText(choice.minPeriod) << ", \"max_period\": " << periodText(choice.maxPeriod)
            << ", \"frequencies\": " << choice.grid.count << ", \"peaks\": [";
        // The comma goes before each peak but the first, which keeps the array valid JSON for one
        // peak or none. A missing false-alarm probability is written as null.
        for (size_t i = 0; i < peaks.size(); ++i) {
          const Peak& p = peaks[i];
          out << (i == 0 ? "\n  " : ",\n  ") << "{\"rank\": " << i + 1 << ", \"period\": " << periodText(p.period)
              << ", \"frequency\": " << periodText(p.frequency) << ", \"" << value << "\": " << printed("%.6f", p.value)
              << ", \"amplitude\": " << printed("%.4f", p.amplitude)
              << ", \"fap\": " << (p.falseAlarm ? falseAlarmText(*p.falseAlarm) : "null")
              << ", \"epoch\": " << epochText(p.epoch) << "}";
        }
        out << "\n]}\n";
        break;
      case PeriodFormat::TEXT: {
        out << star << ": " << plural(series.size(), "estimate") << ", JD " << epochText(series.origin) << " to "
            << epochText(series.origin + series.span) << "; " << (pdm ? "PDM" : "GLS") << " over periods from "
            << periodText(choice.minPeriod) << " to " << periodText(choice.maxPeriod) << " d\n\n";
        // The widths of these headings, 4, 14, 16, 8, 9, 10 and 15 with two spaces between, are
        // those of the row format below; change both together.
        out << "rank" << "  " << "    period (d)" << "  " << " frequency (1/d)" << "  "
            << (pdm ? "   theta" : "   power") << "  " << "amplitude" << "  " << "       FAP" << "  " << "     epoch (JD)\n";
        for (size_t i = 0; i < peaks.size(); ++i) {
          const Peak& p = peaks[i];
          char row[200];
          // A row at these widths takes 88 characters and its newline, well within the 200. The
          // temporary string behind c_str() lives until the call has returned.
          std::snprintf(row, sizeof row, "%4zu  %14.9g  %16.9g  %8.6f  %9.4f  %10s  %15.5f\n", i + 1, p.period,
                        p.frequency, p.value, p.amplitude,
                        p.falseAlarm ? falseAlarmText(*p.falseAlarm).c_str() : "-", p.epoch);
          out << row;
        }
        // The list of peaks may be empty, and peaks[0] may be read only when it is not.
        if (!peaks.empty())
          out << "\nBest period " << periodText(peaks[0].period) << " d, brightest at JD " << epochText(peaks[0].epoch)
              << " (the fitted sine's maximum nearest the middle of the estimates)\n";
        break;
      }
    }
  }

  const PeriodOptions& options_;
  ToolRun tool_;
  const TerminalSize terminal_;
  std::vector<std::string> stars_;  // as their first lines spell them
  std::vector<double> julianDates_;
  std::vector<double> magnitudes_;
  size_t fainterThan_ = 0;
};

}  // namespace

int runPeriod(const std::vector<std::string>& arguments, Disk& disk, std::ostream& out, std::ostream& messages,
              InputStream* standardInput, const TerminalSize& terminal) {
  const ParsedPeriodOptions parsed = parsePeriodOptions(arguments);
  // Help, version and a wrong command line are answered here, and the program ends with the status
  // returned, before any file is opened.
  if (const std::optional<int> answered =
          answerToolCommandLine(parsed, {PROGRAM, ZORLOG_VERSION, periodHelp()}, out, messages))
    return *answered;
  PeriodRun run(parsed.options, disk, standardInput, messages, terminal);
  return run.run(out);
}

}  // namespace zorlog
