#include "plot/plot_program.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "common/file_failure.h"
#include "common/file_system.h"
#include "common/text_file.h"
#include "common/version_and_help.h"
#include "observations/output_line_files.h"
#include "observations/output_line_reader.h"
#include "observations/output_line_selection.h"
#include "plot/braille.h"
#include "plot/light_curve.h"
#include "plot/picture.h"
#include "plot/plot_layout.h"
#include "plot/plot_options.h"
#include "plot/ticks.h"

namespace zorlog {

namespace {

constexpr const char* PROGRAM = "zorlog-plot";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string plural(size_t n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

class PlotRun {
 public:
  PlotRun(const PlotOptions& options, Disk& disk, InputStream* standardInput, std::ostream& messages)
      : options_(options), files_(disk), messages_(messages), inputs_(PROGRAM, disk, standardInput, messages) {
    files_.setErrorHandler(&failures_);
  }

  int run(const TerminalSize& terminal, std::ostream& out) {
    if (!inputs_.open(options_.files)) return PLOT_NOT_DRAWN;
    const bool read = inputs_.read([&](const std::string& file, int number, const OutputLineReading& reading) {
      takeLine(file, number, reading);
    });
    if (!read) return refuse("nothing drawn: the files could not be read whole", PLOT_NOT_DRAWN);
    LightCurve curve = builder_.finish();
    if (curve.points.empty()) {
      tell("no observation of " + quoted(*options_.selection.star) + within() +
           " in the files: nothing drawn");
      return PLOT_INCOMPLETE;
    }
    const TimeRange range{options_.selection.fromJulianDate, options_.selection.toJulianDate};
    if (!options_.output.empty()) {
      const PlotLayout layout =
          layOutLightCurve(curve, pictureCanvas(options_.width, options_.height), range);
      std::string bytes;
      try {
        bytes = drawPicture(layout, options_.format);
      } catch (const std::runtime_error& e) {
        tell(e.what());
        return PLOT_NOT_DRAWN;
      }
      if (!files_.writeWholeFile(options_.output, bytes))
        return refuse("cannot write the picture " + quoted(options_.output) + ": " +
                          fileErrorText(failures_.take()),
                      PLOT_NOT_DRAWN);
    }
    if (options_.terminal) {
      const int columns = std::clamp(terminal.columns, FEWEST_PLOT_COLUMNS, MOST_PLOT_COLUMNS);
      const int lines = std::clamp(terminal.lines - 1, FEWEST_PLOT_LINES, MOST_PLOT_LINES);
      const PlotLayout layout = layOutLightCurve(curve, terminalCanvas(columns, lines), range);
      out << drawBraille(layout, terminal.colour);
      out.flush();
      if (!out) return refuse("the picture could not be written to standard output", PLOT_NOT_DRAWN);
    }
    std::string summary = plural(curve.points.size(), "observation") + " of " + curve.star + " drawn";
    if (!options_.output.empty()) summary += " into " + options_.output;
    if (skipped_ > 0) summary += ", " + plural(static_cast<size_t>(skipped_), "line") + " skipped";
    tell(summary);
    return skipped_ > 0 ? PLOT_INCOMPLETE : PLOT_COMPLETE;
  }

 private:
  void tell(const std::string& message) { messages_ << PROGRAM << ": " << message << '\n'; }
  int refuse(const std::string& message, int status) {
    tell(message);
    return status;
  }

  // The limits the user set, as words: " from JD 2459288.5 to JD 2459300 by ABC, XYZ".
  std::string within() const {
    const LineSelection& s = options_.selection;
    std::string text;
    if (s.fromJulianDate) text += " from JD " + numberLabel(*s.fromJulianDate, 3);
    if (s.toJulianDate) text += " to JD " + numberLabel(*s.toJulianDate, 3);
    for (size_t i = 0; i < s.observers.size(); ++i)
      text += (i == 0 ? " by " : ", ") + s.observers[i];
    return text;
  }

  void takeLine(const std::string& file, int number, const OutputLineReading& reading) {
    if (!reading.fields) return skip(file, number, reading.fault);
    if (!isSelected(options_.selection, *reading.fields)) return;
    if (!builder_.add(*reading.fields))
      skip(file, number, "no brightness: a CCD observation, or an extended format that was never finished");
  }

  void skip(const std::string& file, int line, const std::string& reason) {
    messages_ << file << ':' << line << ": skipped: " << reason << '\n';
    ++skipped_;
  }

  const PlotOptions& options_;
  FileFailureRecorder failures_;
  FileSystem files_;
  std::ostream& messages_;
  OutputLineFiles inputs_;
  LightCurveBuilder builder_;
  int skipped_ = 0;
};

}  // namespace

int runPlot(const std::vector<std::string>& arguments, Disk& disk, const TerminalSize& terminal,
            std::ostream& out, std::ostream& messages, InputStream* standardInput) {
  const ParsedPlotOptions parsed = parsePlotOptions(arguments);
  if (parsed.help) {
    out << plotHelp();
    return PLOT_COMPLETE;
  }
  if (parsed.version) {
    out << versionText(PROGRAM, ZORLOG_VERSION);
    return PLOT_COMPLETE;
  }
  if (!parsed.error.empty()) return refuseCommandLine(PROGRAM, parsed.error, messages);
  PlotRun run(parsed.options, disk, standardInput, messages);
  return run.run(terminal, out);
}

}  // namespace zorlog
