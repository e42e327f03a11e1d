#include "plot/drawing/braille.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "plot/drawing/palette.h"
#include "platform/cp437.h"

namespace zorlog {

namespace {

constexpr char32_t BRAILLE_BLANK = 0x2800;
constexpr int NO_COLOUR = -2;
// Added to the colour of a light marker's dots, which are shown faint.
constexpr int LIGHT = 100;

// The bit of the dot at (column, row) of a cell, as Unicode numbers the Braille dots.
constexpr std::uint8_t DOT_BITS[DOTS_ACROSS][DOTS_DOWN] = {{0x01, 0x02, 0x04, 0x40},
                                                           {0x08, 0x10, 0x20, 0x80}};

using Dots = std::vector<std::pair<int, int>>;

const Dots SQUARE = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
const Dots PLUS = {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};
const Dots CROSS = {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
// From the limit down: a stem and an open head.
const Dots ARROW = {{0, 0}, {0, 1}, {-1, 2}, {1, 2}, {0, 3}};

struct Cell {
  std::uint8_t dots = 0;
  int colour = NO_COLOUR;
  int text = -1;  // a character of a text (code page 437), which hides the dots
};

class BrailleCanvas {
 public:
  BrailleCanvas(int columns, int lines)
      : columns_(columns), lines_(lines), cells_(static_cast<size_t>(columns * lines)) {}

  int dotsAcross() const { return columns_ * DOTS_ACROSS; }
  int dotsDown() const { return lines_ * DOTS_DOWN; }

  void dot(int x, int y, int colour = NO_COLOUR) {
    if (x < 0 || y < 0 || x >= dotsAcross() || y >= dotsDown()) return;
    Cell& cell = at(x / DOTS_ACROSS, y / DOTS_DOWN);
    cell.dots |= DOT_BITS[x % DOTS_ACROSS][y % DOTS_DOWN];
    if (colour != NO_COLOUR) cell.colour = colour;
  }

  void text(const Text& t) {
    const int row = static_cast<int>(std::floor(t.y / DOTS_DOWN));
    int column = static_cast<int>(std::floor(t.x / DOTS_ACROSS + 0.5));
    if (row < 0 || row >= lines_) return;
    for (unsigned char c : t.text) {
      if (column >= 0 && column < columns_) at(column, row).text = c;
      ++column;
    }
  }

  std::string lines(bool colour) const {
    std::string out;
    for (int row = 0; row < lines_; ++row) {
      std::string line;
      size_t visibleEnd = 0;
      int current = NO_COLOUR;
      int colourAtEnd = NO_COLOUR;
      for (int column = 0; column < columns_; ++column) {
        const Cell& cell = cells_[static_cast<size_t>(row * columns_ + column)];
        const bool light = cell.colour >= LIGHT;
        const int wanted = colour && cell.text < 0 && cell.dots ? terminalColourOf(cell.colour - (light ? LIGHT : 0)) : 0;
        const int code = wanted > 0 ? wanted + (light ? LIGHT : 0) : NO_COLOUR;
        if (code != current) {
          // Faint (2) for a light marker, and back to the normal intensity (22) after one.
          const bool wasLight = current != NO_COLOUR && current >= LIGHT;
          line += code == NO_COLOUR ? "\x1b[0m"
                  : light          ? "\x1b[2;" + std::to_string(code - LIGHT) + "m"
                  : wasLight       ? "\x1b[22;" + std::to_string(code) + "m"
                                   : "\x1b[" + std::to_string(code) + "m";
          current = code;
        }
        if (cell.text >= 0) {
          line += cell.text < 128 ? std::string(1, static_cast<char>(cell.text))
                                  : cp437Utf8(static_cast<std::uint8_t>(cell.text));
        } else if (cell.dots) {
          line += utf8Encode(BRAILLE_BLANK + cell.dots);
        } else {
          line += ' ';
        }
        if ((cell.text >= 0 && cell.text != ' ') || (cell.text < 0 && cell.dots)) {
          visibleEnd = line.size();
          colourAtEnd = current;
        }
      }
      line.resize(visibleEnd);
      // A colour ends with its line.
      if (colourAtEnd != NO_COLOUR) line += "\x1b[0m";
      out += line + "\n";
    }
    return out;
  }

 private:
  Cell& at(int column, int row) { return cells_[static_cast<size_t>(row * columns_ + column)]; }

  int columns_, lines_;
  std::vector<Cell> cells_;
};

int dotOf(double v) { return static_cast<int>(std::floor(v)); }

// A rectangle of dots: columns left..right-1, rows top..bottom-1.
struct DotArea {
  int left, top, right, bottom;
  int clampX(int x) const { return std::max(left, std::min(right - 1, x)); }
  int clampY(int y) const { return std::max(top, std::min(bottom - 1, y)); }
  bool holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Where the markers of the curve go: the cells inside the frame, right of the cells of the
// magnitude axis and above those of the time axis, so that no marker shares a cell (and
// its colour) with an axis or its ticks.
DotArea plotArea(const DotArea& frame) {
  const int left = (frame.left / DOTS_ACROSS + 1) * DOTS_ACROSS;
  const int bottom = ((frame.bottom - 1) / DOTS_DOWN) * DOTS_DOWN;
  return {left, frame.top, std::max(left, frame.right), std::max(frame.top, bottom)};
}

// Holds `v` so that offsets low..high around it stay within first..end-1, where they fit.
int holdWithin(int v, int low, int high, int first, int end) {
  return std::max(first - low, std::min(end - 1 - high, v));
}

// A marker of the curve stays within the plot area: its place is held so that its whole
// pattern fits, and dots of a pattern larger than the area are left out.
void marker(BrailleCanvas& canvas, const Marker& m, const DotArea* within) {
  int x = dotOf(m.x), y = dotOf(m.y);
  const Dots* dots = &ARROW;
  if (!m.arrow) {
    const int pattern = static_cast<int>(m.style.shape) % 3;
    dots = pattern == 0 ? &SQUARE : pattern == 1 ? &PLUS : &CROSS;
  }
  if (within) {
    int lowX = 0, highX = 0, lowY = 0, highY = 0;
    for (const auto& [dx, dy] : *dots) {
      lowX = std::min(lowX, dx);
      highX = std::max(highX, dx);
      lowY = std::min(lowY, dy);
      highY = std::max(highY, dy);
    }
    x = within->clampX(holdWithin(x, lowX, highX, within->left, within->right));
    y = within->clampY(holdWithin(y, lowY, highY, within->top, within->bottom));
  }
  for (const auto& [dx, dy] : *dots) {
    if (!m.arrow && m.hollow && dx == 0 && dy == 0) continue;
    const int px = x + dx, py = y + dy;
    if (within && !within->holds(px, py)) continue;
    canvas.dot(px, py, m.light && m.style.colour != NEUTRAL_COLOUR ? m.style.colour + LIGHT : m.style.colour);
  }
}

}  // namespace

Canvas terminalCanvas(int columns, int lines) {
  Canvas c;
  c.width = columns * DOTS_ACROSS;
  c.height = lines * DOTS_DOWN;
  c.charWidth = DOTS_ACROSS;
  c.lineHeight = DOTS_DOWN;
  c.markerSize = 3;
  c.arrowLength = DOTS_DOWN;
  c.tickLength = 0;
  c.textOnGrid = true;
  return c;
}

std::string drawBraille(const PlotLayout& layout, bool colour) {
  const int columns = static_cast<int>(layout.canvas.width) / DOTS_ACROSS;
  const int lines = static_cast<int>(layout.canvas.height) / DOTS_DOWN;
  BrailleCanvas canvas(columns, lines);
  const Rect& f = layout.frame;
  const DotArea frame{dotOf(f.left), dotOf(f.top), dotOf(f.right()), dotOf(f.bottom())};
  const DotArea area = plotArea(frame);

  // The axes: the left column and the bottom row of the frame, with the ticks inside.
  for (int y = frame.top; y < frame.bottom; ++y) canvas.dot(frame.left, y);
  for (int x = frame.left; x < frame.right; ++x) canvas.dot(x, frame.bottom - 1);
  for (const Tick& t : layout.magnitudeTicks) canvas.dot(frame.left + 1, frame.clampY(dotOf(t.position)));
  for (const Tick& t : layout.julianDateTicks) canvas.dot(frame.clampX(dotOf(t.position)), frame.bottom - 2);

  for (const Marker& m : layout.markers) marker(canvas, m, &area);
  // A periodogram's curve: its corners joined by straight runs of dots.
  for (size_t i = 0; i < layout.line.size(); ++i) {
    const auto [x1, y1] = layout.line[i];
    const auto [x0, y0] = i == 0 ? layout.line[i] : layout.line[i - 1];
    const int steps = std::max({1, std::abs(dotOf(x1) - dotOf(x0)), std::abs(dotOf(y1) - dotOf(y0))});
    for (int k = 0; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const int x = area.clampX(dotOf(x0 + (x1 - x0) * t)), y = area.clampY(dotOf(y0 + (y1 - y0) * t));
      canvas.dot(x, y, 0);
    }
  }
  for (const Marker& m : layout.marks) marker(canvas, m, &area);
  for (const LegendEntry& e : layout.legend)
    if (e.hasMarker) marker(canvas, e.marker, nullptr);

  canvas.text(layout.title);
  canvas.text(layout.magnitudeName);
  canvas.text(layout.julianDateName);
  canvas.text(layout.dateName);
  for (const auto* ticks : {&layout.magnitudeTicks, &layout.julianDateTicks, &layout.dateTicks})
    for (const Tick& t : *ticks) canvas.text(t.label);
  for (const LegendEntry& e : layout.legend) canvas.text(e.text);
  for (const Text& t : layout.notes) canvas.text(t);
  return canvas.lines(colour);
}

}  // namespace zorlog
