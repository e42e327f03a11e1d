#include "plot/drawing/periodogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "plot/drawing/axes.h"
#include "plot/drawing/ticks.h"

namespace zorlog {

namespace {

// The periods span at least this factor for a logarithmic axis.
constexpr double LOGARITHMIC_FROM = 10;
// Room above the highest value (and below the lowest theta), as a part of the range.
constexpr double VALUE_MARGIN = 0.08;
constexpr double SMALLEST_FRAME_SHARE = 0.55;
// The marks of the peaks: a diamond in vermilion.
constexpr MarkerStyle PEAK_STYLE{MarkerShape::DIAMOND, 1};

class PeriodogramLayouter {
 public:
  PeriodogramLayouter(const Periodogram& p, const Canvas& canvas) : p_(p), c_(canvas) {
    c_.width -= 2 * canvas.margin;
    c_.height -= 2 * canvas.margin;
    layout_.canvas = canvas;
  }

  PlotLayout run() {
    chooseAxis();
    buildLegendEntries();
    placeFrameVertically();
    chooseValueTicks();
    placeFrameHorizontally();
    chooseAlongTicks();
    placeTexts();
    drawLine();
    markPeaks();
    placeLegend();
    moveBy(layout_.canvas.margin);
    return layout_;
  }

 private:
  struct Entry {
    std::string text;
  };

  double snapped(double x) const { return snappedToGrid(c_, x); }
  double textWidth(const std::string& t) const { return static_cast<double>(t.size()) * c_.charWidth; }

  // Where a frequency lies along the bottom, in the axis's own measure (the period, its
  // logarithm, or the frequency), growing to the right.
  double along(double frequency) const {
    if (p_.againstFrequency) return frequency;
    return logarithmic_ ? std::log10(1 / frequency) : 1 / frequency;
  }
  double xOfAlong(double u) const { return placeAlong(frame_.left, frame_.width, u, first_, last_); }
  double yOf(double value) const { return placeAlong(frame_.top, frame_.height, value, top_, bottom_); }

  void chooseAxis() {
    const double lowest = p_.frequencies.front(), highest = p_.frequencies.back();
    logarithmic_ = !p_.againstFrequency && highest / lowest >= LOGARITHMIC_FROM;
    first_ = p_.againstFrequency ? lowest : along(highest);
    last_ = p_.againstFrequency ? highest : along(lowest);
    if (!(last_ > first_)) {
      first_ -= 0.5;
      last_ += 0.5;
    }
    axisName_ = p_.againstFrequency ? "frequency (1/d)" : "period (d)";
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (double v : p_.values) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
    for (const PeriodogramPeak& peak : p_.peaks) {
      low = std::min(low, peak.value);
      high = std::max(high, peak.value);
    }
    if (!(high >= low)) low = high = 0;
    const double span = high > low ? high - low : 1;
    // Power from 0 up; theta around its values. The top of the frame is the highest value.
    bottom_ = p_.minima ? std::max(0.0, low - VALUE_MARGIN * span) : 0;
    top_ = high + VALUE_MARGIN * (high - bottom_ > 0 ? high - bottom_ : span);
  }

  void buildLegendEntries() {
    for (size_t i = 0; i < p_.peaks.size(); ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "%zu  %.7g d", i + 1, 1 / p_.peaks[i].frequency);
      entries_.push_back({text});
    }
    size_t longest = 0;
    for (const Entry& e : entries_) longest = std::max(longest, e.text.size());
    legendChars_ = 3 + static_cast<int>(longest);
    legendBeside_ = entries_.empty() ||
                    c_.width - (legendChars_ + 2 + 6) * c_.charWidth >= SMALLEST_FRAME_SHARE * c_.width;
    if (!legendBeside_) legendRows_ = static_cast<int>(entries_.size());
  }

  void placeFrameVertically() {
    double below = c_.tickLength + c_.lineHeight;
    if (!legendBeside_) below += (1 + legendRows_) * c_.lineHeight;
    placeFrameTopAndHeight(c_, below, frame_);
  }

  void chooseValueTicks() { layout_.magnitudeTicks = sideTicks(c_, frame_, top_, bottom_); }

  void placeFrameHorizontally() {
    const double right = c_.width - (static_cast<double>(axisName_.size()) + 1) * c_.charWidth;
    placeFrameSides(c_, right, legendBeside_ && !entries_.empty() ? legendChars_ : 0, layout_.magnitudeTicks, frame_,
                    legendX_);
    layout_.frame = frame_;
    layout_.brightMagnitude = top_;
    layout_.faintMagnitude = bottom_;
    layout_.firstJulianDate = first_;
    layout_.lastJulianDate = last_;
  }

  // The ticks along the bottom, each labelled where its label stays clear of the one before.
  void addAlongTicks(const std::vector<std::pair<double, std::string>>& ticks) {
    double lastEnd = -std::numeric_limits<double>::infinity();
    for (const auto& [u, label] : ticks) {
      Tick t;
      t.position = xOfAlong(u);
      t.label = {snapped(t.position - textWidth(label) / 2), frame_.bottom() + c_.tickLength + c_.lineHeight / 2, label};
      const bool inside = t.label.x >= frame_.left - 1e-9 && t.label.x + textWidth(label) <= frame_.right() + 1e-9;
      if (!inside || t.label.x < lastEnd + LABEL_GAP * c_.charWidth) t.label.text.clear();
      else lastEnd = t.label.x + textWidth(label);
      layout_.julianDateTicks.push_back(t);
    }
  }

  // The round values of a logarithmic axis: those of `multipliers` in each power of ten.
  std::vector<std::pair<double, std::string>> decadeTicks(const std::vector<int>& multipliers) const {
    std::vector<std::pair<double, std::string>> ticks;
    for (int power = static_cast<int>(std::floor(first_)) - 1; power <= static_cast<int>(std::ceil(last_)); ++power)
      for (int m : multipliers) {
        const double v = m * std::pow(10.0, power);
        const double u = std::log10(v);
        if (u < first_ - 1e-12 || u > last_ + 1e-12) continue;
        ticks.push_back({u, numberLabel(v, power < 0 ? -power : 0)});
      }
    return ticks;
  }

  void chooseAlongTicks() {
    if (logarithmic_) {
      // 1, 2 and 5 of each power of ten where their labels have room, else the powers alone.
      const double perDecade = frame_.width / (last_ - first_);
      const bool room = perDecade * std::log10(2.5) >= 7 * c_.charWidth;
      addAlongTicks(decadeTicks(room ? std::vector<int>{1, 2, 5} : std::vector<int>{1}));
      return;
    }
    const double step = labelledStep(c_, frame_.width / (last_ - first_), numberLabel(last_, 0).size());
    std::vector<std::pair<double, std::string>> ticks;
    for (double v : multiplesWithin(first_, last_, step)) ticks.push_back({v, numberLabel(v, decimalsOf(step))});
    addAlongTicks(ticks);
  }

  void placeTexts() {
    const double L = c_.lineHeight;
    layout_.magnitudeName = {0, 1.5 * L, p_.valueName};
    layout_.julianDateName = {snapped(frame_.right() + c_.charWidth), frame_.bottom() + c_.tickLength + L / 2, axisName_};
    std::string title = p_.title;
    const size_t fits = static_cast<size_t>(std::max(0.0, std::floor(c_.width / c_.charWidth)));
    if (title.size() > fits) title.resize(fits);
    layout_.title = {snapped(std::max(0.0, (c_.width - textWidth(title)) / 2)), L / 2, title};
  }

  // The corners of the line: of the frequencies in one column (a pixel, a dot) the first,
  // the lowest, the highest and the last, in their order. The peaks, refined between the
  // frequencies of the grid, are corners too, so that the line runs through their marks.
  void drawLine() {
    std::vector<std::pair<double, double>> samples;
    const size_t n = std::min(p_.frequencies.size(), p_.values.size());
    samples.reserve(n + p_.peaks.size());
    for (size_t k = 0; k < n; ++k) samples.push_back({p_.frequencies[k], p_.values[k]});
    for (const PeriodogramPeak& peak : p_.peaks) samples.push_back({peak.frequency, peak.value});
    std::stable_sort(samples.begin() + static_cast<std::ptrdiff_t>(n), samples.end());
    std::inplace_merge(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(n), samples.end());
    size_t start = 0;
    while (start < samples.size()) {
      const double column = std::floor(xOfAlong(along(samples[start].first)));
      size_t end = start, lowest = start, highest = start;
      while (end < samples.size() && std::floor(xOfAlong(along(samples[end].first))) == column) {
        if (samples[end].second < samples[lowest].second) lowest = end;
        if (samples[end].second > samples[highest].second) highest = end;
        ++end;
      }
      size_t kept[] = {start, lowest, highest, end - 1};
      std::sort(std::begin(kept), std::end(kept));
      for (size_t k = 0; k < 4; ++k)
        if (k == 0 || kept[k] != kept[k - 1])
          layout_.line.push_back({xOfAlong(along(samples[kept[k]].first)), yOf(samples[kept[k]].second)});
      start = end;
    }
  }

  // Each peak a mark, numbered above it (a minimum of theta to its right, clear of the dip);
  // a number that would run into one before it is left to the legend.
  void markPeaks() {
    const double L = c_.lineHeight, r = c_.markerSize / 2;
    // The rows inside the frame: in the terminal its last row is the axis.
    const double highest = frame_.top + L / 2, lowest = frame_.bottom() - (c_.textOnGrid ? 1.5 : 0.5) * L;
    std::vector<Text> placed;
    for (size_t i = 0; i < p_.peaks.size(); ++i) {
      Marker m;
      m.x = xOfAlong(along(p_.peaks[i].frequency));
      m.y = yOf(p_.peaks[i].value);
      m.style = PEAK_STYLE;
      m.point = static_cast<int>(i);
      layout_.marks.push_back(m);
      const std::string number = std::to_string(i + 1);
      Text note{snapped(m.x - textWidth(number) / 2), std::clamp(m.y - r - L / 2, highest, lowest), number};
      if (p_.minima) note = {snapped(m.x + r + c_.charWidth / 2), std::clamp(m.y, highest, lowest), number};
      note.x = std::clamp(note.x, frame_.left + c_.charWidth, frame_.right() - textWidth(number));
      const bool clear = std::none_of(placed.begin(), placed.end(), [&](const Text& t) {
        return std::abs(t.y - note.y) < L && note.x < t.x + textWidth(t.text) + c_.charWidth &&
               t.x < note.x + textWidth(number) + c_.charWidth;
      });
      if (!clear) continue;
      placed.push_back(note);
      layout_.notes.push_back(note);
    }
  }

  LegendEntry entryAt(const Entry& e, double x, double y) const {
    LegendEntry entry;
    entry.marker.style = PEAK_STYLE;
    entry.marker.x = x + c_.charWidth;
    entry.marker.y = y;
    entry.text = {x + 3 * c_.charWidth, y, e.text};
    return entry;
  }

  void placeLegend() {
    const double L = c_.lineHeight;
    for (size_t i = 0; i < entries_.size(); ++i) {
      const double y = legendBeside_ ? frame_.top + (static_cast<double>(i) + 0.5) * L
                                     : frame_.bottom() + c_.tickLength + L / 2 + (static_cast<double>(i) + 2) * L;
      if (legendBeside_ && y > frame_.bottom()) break;
      layout_.legend.push_back(entryAt(entries_[i], legendBeside_ ? legendX_ : 0, y));
    }
  }

  void moveBy(double d) {
    if (d == 0) return;
    const auto moveText = [d](Text& t) {
      t.x += d;
      t.y += d;
    };
    layout_.frame.left += d;
    layout_.frame.top += d;
    for (Text* t : {&layout_.title, &layout_.magnitudeName, &layout_.julianDateName}) moveText(*t);
    for (auto* ticks : {&layout_.magnitudeTicks, &layout_.julianDateTicks})
      for (Tick& t : *ticks) {
        t.position += d;
        moveText(t.label);
      }
    for (auto& [x, y] : layout_.line) {
      x += d;
      y += d;
    }
    for (Marker& m : layout_.marks) {
      m.x += d;
      m.y += d;
    }
    for (Text& t : layout_.notes) moveText(t);
    for (LegendEntry& e : layout_.legend) {
      e.marker.x += d;
      e.marker.y += d;
      moveText(e.text);
    }
  }

  const Periodogram& p_;
  Canvas c_;
  PlotLayout layout_;
  Rect frame_;
  bool logarithmic_ = false;
  double first_ = 0, last_ = 1;  // along the bottom, in the axis's measure
  double top_ = 1, bottom_ = 0;  // the values at the top and the bottom of the frame
  std::string axisName_;
  std::vector<Entry> entries_;
  int legendChars_ = 0;
  bool legendBeside_ = true;
  int legendRows_ = 0;
  double legendX_ = 0;
};

}  // namespace

PlotLayout layOutPeriodogram(const Periodogram& periodogram, const Canvas& canvas) {
  return PeriodogramLayouter(periodogram, canvas).run();
}

}  // namespace zorlog
