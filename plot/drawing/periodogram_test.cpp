#include "plot/drawing/periodogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "plot/drawing/braille.h"
#include "plot/drawing/picture.h"

namespace zorlog {
namespace {

// A periodogram of 20,000 frequencies from 1/1000 to 10 a day: a narrow peak at 1/7.1767, a
// lower one at 1/331, the rest low, rising and falling between.
Periodogram etaAql(bool againstFrequency = false) {
  Periodogram p;
  p.title = "eta Aql: GLS of 13600 estimates";
  p.againstFrequency = againstFrequency;
  const size_t n = 20000;
  for (size_t k = 0; k < n; ++k) {
    const double f = 0.001 + (10 - 0.001) * static_cast<double>(k) / (n - 1);
    const double peak = 0.8 * std::exp(-std::pow((f - 1 / 7.1767) / 0.0004, 2)) +
                        0.3 * std::exp(-std::pow((f - 1 / 331.0) / 0.0004, 2));
    p.frequencies.push_back(f);
    p.values.push_back(0.02 + 0.01 * std::sin(static_cast<double>(k)) + peak);
  }
  // The peaks refined between the grid's frequencies.
  p.peaks = {{1 / 7.1767, 0.8201}, {1 / 331.0, 0.3197}};
  return p;
}

struct Surface {
  const char* name;
  Canvas canvas;
};

TEST(Periodogram, PowerAgainstThePeriodOnALogarithmicAxisThePeaksMarked) {
  for (const Surface& s : {Surface{"picture", pictureCanvas(1000, 600)}, Surface{"terminal", terminalCanvas(80, 24)}}) {
    SCOPED_TRACE(s.name);
    const Periodogram p = etaAql();
    const PlotLayout l = layOutPeriodogram(p, s.canvas);
    const Rect& f = l.frame;
    EXPECT_EQ(l.title.text, p.title);
    EXPECT_EQ(l.magnitudeName.text, "power");
    EXPECT_EQ(l.julianDateName.text, "period (d)");
    // Power from 0 at the bottom up.
    EXPECT_DOUBLE_EQ(l.faintMagnitude, 0);
    EXPECT_GT(l.brightMagnitude, 0.8201);
    // The periods grow to the right in decades: the labels are 1, 2 or 5 times a power of
    // ten, equally apart for equal ratios.
    std::map<double, double> placeOf;
    for (const Tick& t : l.julianDateTicks)
      if (!t.label.text.empty()) placeOf[std::stod(t.label.text)] = t.position;
    ASSERT_GE(placeOf.size(), 3u);
    EXPECT_TRUE(placeOf.count(1) && placeOf.count(10) && placeOf.count(100)) << placeOf.size();
    EXPECT_NEAR(placeOf[100] - placeOf[10], placeOf[10] - placeOf[1], 1e-6);
    for (const auto& [value, x] : placeOf) {
      const double mantissa = value / std::pow(10.0, std::floor(std::log10(value) + 1e-9));
      EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
          << value;
      EXPECT_GE(x, f.left - 1e-9);
      EXPECT_LE(x, f.right() + 1e-9);
    }
    // The line within the frame, at most four corners a column (a pixel, a dot) and far
    // fewer than the frequencies, reaching each peak's mark.
    std::map<long, int> corners;
    for (const auto& [x, y] : l.line) {
      EXPECT_GE(x, f.left - 1e-9);
      EXPECT_LE(x, f.right() + 1e-9);
      EXPECT_GE(y, f.top - 1e-9);
      EXPECT_LE(y, f.bottom() + 1e-9);
      ++corners[static_cast<long>(std::floor(x))];
    }
    for (const auto& [column, count] : corners) EXPECT_LE(count, 4) << column;
    EXPECT_LT(l.line.size(), p.frequencies.size() / 4);
    ASSERT_EQ(l.marks.size(), 2u);
    for (size_t i = 0; i < l.marks.size(); ++i) {
      const Marker& m = l.marks[i];
      const double period = 1 / p.peaks[i].frequency;
      EXPECT_NEAR(m.x, placeOf[1] + (placeOf[10] - placeOf[1]) * std::log10(period), 1e-6) << i;
      EXPECT_NEAR(m.y, l.yOf(p.peaks[i].value), 1e-9) << i;
      bool reached = false;
      for (const auto& [x, y] : l.line) reached = reached || (std::abs(x - m.x) < 1e-9 && std::abs(y - m.y) < 1e-9);
      EXPECT_TRUE(reached) << i;
    }
    // Numbered above their marks and listed with their periods.
    ASSERT_EQ(l.notes.size(), 2u);
    EXPECT_EQ(l.notes[0].text, "1");
    EXPECT_LT(l.notes[0].y, l.marks[0].y);
    ASSERT_EQ(l.legend.size(), 2u);
    EXPECT_EQ(l.legend[0].text.text, "1  7.1767 d");
    EXPECT_EQ(l.legend[1].text.text, "2  331 d");
  }
}

TEST(Periodogram, AgainstTheFrequencyAndThetaWithItsMinima) {
  Periodogram p = etaAql(true);
  const PlotLayout l = layOutPeriodogram(p, pictureCanvas(1000, 600));
  EXPECT_EQ(l.julianDateName.text, "frequency (1/d)");
  // Round frequencies, evenly apart, growing to the right.
  std::vector<std::pair<double, double>> ticks;
  for (const Tick& t : l.julianDateTicks)
    if (!t.label.text.empty()) ticks.push_back({std::stod(t.label.text), t.position});
  ASSERT_GE(ticks.size(), 3u);
  for (size_t i = 1; i < ticks.size(); ++i) {
    EXPECT_GT(ticks[i].first, ticks[i - 1].first);
    EXPECT_NEAR((ticks[i].second - ticks[i - 1].second) / (ticks[i].first - ticks[i - 1].first),
                (ticks[1].second - ticks[0].second) / (ticks[1].first - ticks[0].first), 1e-6);
  }
  EXPECT_NEAR(l.marks[0].x, l.xOf(1 / 7.1767), 1e-6);

  // Theta: its range around its values, the minima numbered beside their marks.
  Periodogram theta = etaAql();
  theta.valueName = "theta";
  theta.minima = true;
  for (double& v : theta.values) v = 1 - v;
  for (PeriodogramPeak& peak : theta.peaks) peak.value = 1 - peak.value;
  const PlotLayout t = layOutPeriodogram(theta, pictureCanvas(1000, 600));
  EXPECT_EQ(t.magnitudeName.text, "theta");
  EXPECT_GT(t.faintMagnitude, 0);
  EXPECT_LT(t.faintMagnitude, 1 - 0.8201);
  EXPECT_GT(t.marks[0].y, t.marks[1].y);  // the deeper minimum lower
  EXPECT_GT(t.notes[0].x, t.marks[0].x);
  EXPECT_NEAR(t.notes[0].y, t.marks[0].y, 1e-9);
}

TEST(Periodogram, DrawnInEachFormat) {
  const PlotLayout picture = layOutPeriodogram(etaAql(), pictureCanvas(1000, 600));
  EXPECT_EQ(drawPicture(picture, PictureFormat::PNG).substr(0, 8), "\x89PNG\r\n\x1a\n");
  const std::string svg = drawPicture(picture, PictureFormat::SVG);
  // The line is one path, its corners as many as the layout's.
  size_t longest = 0;
  for (size_t at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at + 1))
    longest = std::max(longest, svg.find('"', at + 4) - at);
  EXPECT_GT(longest, picture.line.size() * 8);
  const std::string terminal = drawBraille(layOutPeriodogram(etaAql(), terminalCanvas(80, 24)), false);
  EXPECT_NE(terminal.find("1  7.1767 d"), std::string::npos);
  EXPECT_NE(terminal.find("period (d)"), std::string::npos);
}

}  // namespace
}  // namespace zorlog
