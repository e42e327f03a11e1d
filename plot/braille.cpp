/*
 * Draws a finished plot layout as lines of text in which a character cell holds a grid of Braille
 * dots. `terminalCanvas` gives the size in dots for the layout to be made with, and `drawBraille`
 * expects a layout in those units. Axes, ticks and markers set dots, texts fill whole cells, and
 * `lines` finally turns the cells into UTF-8, with colour escapes if wanted.
 */
#include "plot/braille.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "plot/palette.h"
#include "platform/cp437.h"

namespace zorlog {

namespace {

// Unicode orders the patterns by their dot bits, so adding the bits gives the character: 0x01 and
// 0x80 together make 0x2881.
constexpr char32_t BRAILLE_BLANK = 0x2800;
// Given with a dot, it leaves the colour of the cell as it is.
constexpr int NO_COLOUR = -2;

// The bit of the dot at (column, row) of a cell, as Unicode numbers the Braille dots.
constexpr std::uint8_t DOT_BITS[DOTS_ACROSS][DOTS_DOWN] = {{0x01, 0x02, 0x04, 0x40},
                                                           {0x08, 0x10, 0x20, 0x80}};

using Dots = std::vector<std::pair<int, int>>;

// Offsets from the centre of the marker, with y growing downwards.
const Dots SQUARE = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
const Dots PLUS = {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};
const Dots CROSS = {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
// From the limit down: a stem and an open head.
const Dots ARROW = {{0, 0}, {0, 1}, {-1, 2}, {1, 2}, {0, 3}};

// A terminal colours whole characters, so the dots of a cell share one colour: the last one set.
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

  // Dots off the canvas are dropped. The dot (5, 6) falls in cell (2, 1), at column 1 and row 2
  // within it, which is bit 0x20.
  void dot(int x, int y, int colour = NO_COLOUR) {
    if (x < 0 || y < 0 || x >= dotsAcross() || y >= dotsDown()) return;
    Cell& cell = at(x / DOTS_ACROSS, y / DOTS_DOWN);
    cell.dots |= DOT_BITS[x % DOTS_ACROSS][y % DOTS_DOWN];
    if (colour != NO_COLOUR) cell.colour = colour;
  }

  void text(const Text& t) {
    const int row = static_cast<int>(std::floor(t.y / DOTS_DOWN));
    // Rounds to the nearest column. `floor` keeps a place left of the canvas negative, where a
    // bare cast could pull it into column 0.
    int column = static_cast<int>(std::floor(t.x / DOTS_ACROSS + 0.5));
    if (row < 0 || row >= lines_) return;
    // Unsigned, so that characters above 127 stay positive and cannot be taken for the -1 of a
    // cell without text. Characters outside the canvas are skipped but still advance the column,
    // so the rest stays in place.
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
        // Only visible dots are coloured; texts and blanks take the terminal's default.
        const int wanted = colour && cell.text < 0 && cell.dots ? terminalColourOf(cell.colour) : 0;
        const int code = wanted > 0 ? wanted : NO_COLOUR;
        // An escape is written only where the colour changes, not for each cell.
        if (code != current) {
          line += code == NO_COLOUR ? "\x1b[0m" : "\x1b[" + std::to_string(code) + "m";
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
          // Counted in bytes, not columns: a Braille character takes three bytes, and escapes take
          // some too.
          visibleEnd = line.size();
          colourAtEnd = current;
        }
      }
      // Drops trailing blanks with any escapes among them. After a coloured dot and a blank, the
      // reset written before the blank is cut off too, which is why the colour at the visible end
      // decides whether one is added again.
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

// The frame in dots: columns left..right-1, rows top..bottom-1.
struct DotFrame {
  int left, top, right, bottom;
  // `right` is exclusive, so the last valid column is `right - 1`.
  int clampX(int x) const { return std::max(left, std::min(right - 1, x)); }
  int clampY(int y) const { return std::max(top, std::min(bottom - 1, y)); }
};

// A marker of the curve stays within the frame, off the labels around it: its place is
// held within, and its dots that would fall outside are left out.
void marker(BrailleCanvas& canvas, const Marker& m, const DotFrame* within) {
  int x = dotOf(m.x), y = dotOf(m.y);
  if (within) {
    x = within->clampX(x);
    y = within->clampY(y);
  }
  const auto put = [&](int dx, int dy) {
    const int px = x + dx, py = y + dy;
    if (within && (px < within->left || px >= within->right || py < within->top || py >= within->bottom))
      return;
    canvas.dot(px, py, m.style.colour);
  };
  // An arrow ignores both shape and hollowness.
  if (m.arrow) {
    for (const auto& [dx, dy] : ARROW) put(dx, dy);
    return;
  }
  // Three patterns serve all shapes in turn: shape 4 gives 1, a plus.
  const int pattern = static_cast<int>(m.style.shape) % 3;
  const Dots& dots = pattern == 0 ? SQUARE : pattern == 1 ? PLUS : CROSS;
  for (const auto& [dx, dy] : dots) {
    if (m.hollow && dx == 0 && dy == 0) continue;
    put(dx, dy);
  }
}

}  // namespace

// The unit is one dot, and a character is as large as one cell. 80 columns and 24 lines make 160
// by 96 dots.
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
  // Undoes the multiplication in `terminalCanvas`.
  const int columns = static_cast<int>(layout.canvas.width) / DOTS_ACROSS;
  const int lines = static_cast<int>(layout.canvas.height) / DOTS_DOWN;
  BrailleCanvas canvas(columns, lines);
  const Rect& f = layout.frame;
  const DotFrame frame{dotOf(f.left), dotOf(f.top), dotOf(f.right()), dotOf(f.bottom())};

  // The axes: the left column and the bottom row of the frame, with the ticks inside.
  for (int y = frame.top; y < frame.bottom; ++y) canvas.dot(frame.left, y);
  for (int x = frame.left; x < frame.right; ++x) canvas.dot(x, frame.bottom - 1);
  // One dot beside the axis marks a tick; clamping keeps a tick at the very edge inside the frame.
  for (const Tick& t : layout.magnitudeTicks) canvas.dot(frame.left + 1, frame.clampY(dotOf(t.position)));
  for (const Tick& t : layout.julianDateTicks) canvas.dot(frame.clampX(dotOf(t.position)), frame.bottom - 2);

  for (const Marker& m : layout.markers) marker(canvas, m, &frame);
  // Legend markers are not bound to the frame, so they are drawn without its limits.
  for (const LegendEntry& e : layout.legend)
    if (e.hasMarker) marker(canvas, e.marker, nullptr);

  // Texts hide dots whatever the order of drawing, but where two texts overlap the later one wins.
  canvas.text(layout.title);
  canvas.text(layout.magnitudeName);
  canvas.text(layout.julianDateName);
  canvas.text(layout.dateName);
  for (const auto* ticks : {&layout.magnitudeTicks, &layout.julianDateTicks, &layout.dateTicks})
    for (const Tick& t : *ticks) canvas.text(t.label);
  for (const LegendEntry& e : layout.legend) canvas.text(e.text);
  return canvas.lines(colour);
}

}  // namespace zorlog
