/*
 * Turns a command line into a light curve or phase diagram, put into a picture file, on the
 * terminal or both. runPlot answers help and usage errors first, then hands the options to
 * PlotRun, which feeds the selected lines to the curve builder, lays out the finished curve for
 * each destination and ends with a one-line summary. The exit status tells a complete drawing from
 * one with skipped lines and from a failure.
 */
#include "plot/plot_program.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "observations/output_line_reader.h"
#include "observations/output_line_selection.h"
#include "plot/drawing/braille.h"
#include "plot/drawing/light_curve.h"
#include "plot/drawing/picture.h"
#include "plot/drawing/plot_layout.h"
#include "plot/plot_options.h"
#include "plot/drawing/ticks.h"
#include "tools/tool_run.h"

namespace zorlog {

namespace {

constexpr const char* PROGRAM = "zorlog-plot";

class PlotRun {
 public:
  PlotRun(const PlotOptions& options, Disk& disk, InputStream* standardInput, std::ostream& messages,
          const ToolEnvironment& environment)
      : options_(options), tool_(PROGRAM, "skipped", disk, standardInput, messages, environment) {}

  int run(const TerminalSize& terminal, std::ostream& out) {
    const FilesRead read = tool_.readLines(options_.files, options_.selection,
                                           [&](const std::string& file, int number, const OutputLineFields& fields) {
                                             takeLine(file, number, fields);
                                           });
    if (read == FilesRead::NOT_OPENED) return PLOT_NOT_DRAWN;
    // Lines read before the break have already reached the builder, but a curve from part of the
    // input would look complete, so it is dropped.
    if (read == FilesRead::BROKEN_OFF)
      return refuse(std::string("nothing drawn: ") + FILES_NOT_READ_WHOLE, PLOT_NOT_DRAWN);
    LightCurve curve = builder_.finish();
    if (curve.points.empty()) {
      tell("no observation of " + quoted(tool_.shown(*options_.selection.star)) + within() +
           " in the files: nothing drawn");
      return PLOT_INCOMPLETE;
    }
    const TimeRange range{options_.selection.fromJulianDate, options_.selection.toJulianDate};
    std::optional<PhaseFold> fold;
    // Without --epoch, phase 0 is the brightest point. brightest() needs a curve that is not
    // empty, which the return above ensures.
    if (options_.phasePeriod) fold = PhaseFold{*options_.phasePeriod, options_.epoch.value_or(brightest(curve))};
    // Laid out anew for each destination, since each has its own canvas. The phase diagram takes
    // no date range: the limits have acted already, in the selection of lines.
    const auto layOut = [&](const Canvas& canvas) {
      return fold ? layOutPhaseDiagram(curve, canvas, *fold) : layOutLightCurve(curve, canvas, range);
    };
    if (!options_.output.empty()) {
      const PlotLayout layout = layOut(pictureCanvas(options_.width, options_.height));
      std::string bytes;
      try {
        // The picture is drawn in memory before the file is touched, so a failed drawing leaves an
        // older picture in place.
        bytes = drawPicture(layout, options_.format);
      } catch (const std::runtime_error& e) {
        tell(e.what());
        return PLOT_NOT_DRAWN;
      }
      if (!tool_.files().writeWholeFile(options_.output, bytes))
        return refuse("cannot write the picture " + quoted(options_.output) + ": " + tool_.failureText(),
                      PLOT_NOT_DRAWN);
    }
    if (options_.terminal) {
      const PlotLayout layout = layOut(terminalPictureCanvas(terminal));
      out << drawBraille(layout, terminal.colour);
      // Flushed before the stream is tested, as a buffered write can fail as late as this.
      out.flush();
      // Standard output's failure is named, with its reason, as the program ends.
      if (!out) return PLOT_NOT_DRAWN;
    }
    std::string summary = plural(curve.points.size(), "observation") + " of " + tool_.shown(curve.star) + " drawn";
    if (!options_.output.empty()) summary += " into " + options_.output;
    // The title starts with the star and ", ", and the summary has named the star already: for "SS
    // Cyg, period 2.5 d" the cut is 6 + 2 = 8 characters.
    if (fold) summary += " in phase, " + phaseTitleOf(curve, *fold).substr(curve.star.size() + 2);
    if (tool_.skipped() > 0) summary += ", " + plural(tool_.skipped(), "line") + " skipped";
    tell(summary);
    return tool_.skipped() > 0 ? PLOT_INCOMPLETE : PLOT_COMPLETE;
  }

 private:
  void tell(const std::string& message) { tool_.tell(message); }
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
      text += (i == 0 ? " by " : ", ") + tool_.shown(s.observers[i]);
    return text;
  }

  // The Julian Date of the brightest estimate (the first of equals; of the lowest limit when
  // there are only fainter-than estimates).
  static double brightest(const LightCurve& curve) {
    std::optional<CurvePoint> best;
    for (const CurvePoint& p : curve.points) {
      const bool estimate = p.kind == PointKind::ESTIMATE;
      // An estimate displaces a limit whatever their magnitudes; between two of a kind the smaller
      // magnitude, which is the brighter, wins. Limit 8.0, estimate 8.9, estimate 8.4 ends at 8.4.
      if (!best || (estimate && best->kind != PointKind::ESTIMATE) ||
          (estimate == (best->kind == PointKind::ESTIMATE) && p.magnitude < best->magnitude))
        best = p;
    }
    return best->julianDate;
  }

  void takeLine(const std::string& file, int number, const OutputLineFields& fields) {
    if (!builder_.add(fields))
      tool_.skipLine(file, number, NO_BRIGHTNESS_FAULT);
  }

  // Kept by reference: the options must outlive this object, as `parsed` in runPlot does.
  const PlotOptions& options_;
  ToolRun tool_;
  LightCurveBuilder builder_;
};

}  // namespace

int runPlot(const std::vector<std::string>& arguments, Disk& disk, const TerminalSize& terminal,
            std::ostream& out, std::ostream& messages, InputStream* standardInput,
            const ToolEnvironment& environment) {
  const ParsedPlotOptions parsed = parsePlotOptions(arguments, environment);
  // A value here means that the command line was answered with help or an error, and is the exit
  // status; no observation file has been read yet.
  if (const std::optional<int> answered =
          answerToolCommandLine(parsed, {PROGRAM, ZORLOG_VERSION, plotHelp()}, out, messages))
    return *answered;
  PlotRun run(parsed.options, disk, standardInput, messages, environment);
  return run.run(terminal, out);
}

}  // namespace zorlog
