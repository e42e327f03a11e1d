#include "plot/drawing/braille.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/drawing/test_fixture.h"

namespace zorlog {
namespace {

// The fixture's night at 72 x 20. Reading it: ABC's square of dots at 8.80 on the left and
// its fainter-than arrow at 11.50; XYZ's crosses at 9.10 and 10.30; KLM's plus at 8.40 on
// the right and its uncertain 9.60, a plus without its middle; the legend beside.
TEST(Braille, TheFixtureInTheTerminal) {
  const std::string expected =
      "                    SS Cyg, 2021-03-14 to 2021-03-23\n"
      "mag\n"
      "     ⡇                                              ⣠⡀   ⢰⣶ ABC (2)\n"
      " 8.5 ⡗                                              ⠈    ⠠⡦ KLM (2)\n"
      "     ⡇⢰⣶                                                 ⢐⢔ XYZ (2)\n"
      " 9.0 ⡗          ⠠⡠                                       ⠠⡣ fainter than\n"
      "     ⡇          ⠈⠈                                       ⢰⣲ uncertain\n"
      " 9.5 ⡧                          ⢀\n"
      "     ⡇                          ⠑⠁\n"
      "10.0 ⡧\n"
      "     ⡇                                    ⢄⠄\n"
      "10.5 ⣇                                    ⠁⠁\n"
      "     ⡇\n"
      "11.0 ⣇\n"
      "     ⡇\n"
      "     ⡇\n"
      "11.5 ⡏                    ⠠⡣\n"
      "     ⣧⣀⣀⣀⣀⣀⣀⣀⣀⣀⣄⣀⣀⣀⣀⣀⣀⣀⣀⣀⣄⣀⣀⣀⣀⣀⣀⣀⣀⣀⣄⣀⣀⣀⣀⣀⣀⣀⣀⣀⣄⣀⣀⣀⣀⣀⣀⣀⣀⣀\n"
      "            2459290   2459292   2459294   2459296       JD\n"
      "        2021-03-16               2021-03-21             UT\n";
  const PlotLayout layout = layOutLightCurve(fixtureCurve(), terminalCanvas(72, 20));
  EXPECT_EQ(drawBraille(layout, false), expected);
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Braille, ColoursAreTheObserversAndEndWithTheirCells) {
  const PlotLayout layout = layOutLightCurve(fixtureCurve(), terminalCanvas(72, 20));
  const std::string plain = drawBraille(layout, false);
  const std::string coloured = drawBraille(layout, true);
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  // Blue for ABC, vermilion (red) for KLM, green for XYZ; the axes and texts uncoloured.
  EXPECT_GT(count(coloured, "\x1b[34m"), 0u);
  EXPECT_GT(count(coloured, "\x1b[31m"), 0u);
  EXPECT_GT(count(coloured, "\x1b[32m"), 0u);
  // Every colour is ended before its line is.
  size_t start = 0;
  for (size_t end = coloured.find('\n'); end != std::string::npos; end = coloured.find('\n', start)) {
    const std::string line = coloured.substr(start, end - start);
    const size_t lastColour = line.rfind("\x1b[3");
    if (lastColour != std::string::npos) {
      EXPECT_NE(line.find("\x1b[0m", lastColour), std::string::npos) << line;
    }
    start = end + 1;
  }
  // Without the sequences it is the same picture.
  std::string stripped;
  for (size_t i = 0; i < coloured.size(); ++i) {
    if (coloured[i] == '\x1b') {
      i = coloured.find('m', i);
      continue;
    }
    stripped += coloured[i];
  }
  EXPECT_EQ(stripped, plain);
}

TEST(Braille, AsWideAsTheTerminal) {
  for (int columns : {40, 80, 132}) {
    const std::string text =
        drawBraille(layOutLightCurve(fixtureCurve(), terminalCanvas(columns, 24)), false);
    size_t widest = 0, lines = 0, start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
      // Characters, not bytes: a Braille cell is three bytes of UTF-8.
      size_t characters = 0;
      for (size_t i = start; i < end; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
      widest = std::max(widest, characters);
      ++lines;
      start = end + 1;
    }
    EXPECT_EQ(lines, 24u) << columns;
    EXPECT_LE(widest, static_cast<size_t>(columns)) << columns;
    EXPECT_GE(widest, static_cast<size_t>(columns) - 2) << columns;
  }
}

// The cells of a plain picture, line by line, as Unicode characters; short lines padded.
std::vector<std::u32string> cellsOf(const std::string& text, int columns) {
  std::vector<std::u32string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      lines.back().resize(static_cast<size_t>(columns), U' ');
      lines.emplace_back();
    } else if (c < 0x80) {
      lines.back() += static_cast<char32_t>(c);
    } else {
      const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
      char32_t ch = c & (0x3F >> more);
      for (int k = 0; k < more; ++k) ch = (ch << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
      lines.back() += ch;
    }
  }
  lines.pop_back();
  return lines;
}

// Twenty years of a star, its first and last points at the very ends of the time axis when
// the range is given by them; the last a fainter-than estimate, the faintest. At every width
// the markers change only cells inside the frame: never the column of the magnitude axis,
// nor the row of the time axis, nor anything beside or below.
TEST(Braille, MarkersStayInsideThePlotAreaAtEveryWidth) {
  LightCurve curve;
  curve.star = "SS Cyg";
  curve.observers = {"ABC", "XYZ"};
  curve.points = {{2451545.0, 8.0, PointKind::ESTIMATE, false, 0},
                  {2451545.2, 12.0, PointKind::ESTIMATE, true, 1},
                  {2455400.0, 9.5, PointKind::ESTIMATE, false, 1},
                  {2459300.0, 12.0, PointKind::FAINTER_THAN, false, 0}};
  const TimeRange ranges[] = {{}, {2451545.0, 2459300.0}};
  for (int lines : {12, 24}) {
    for (int columns = 40; columns <= 300; ++columns) {
      for (const TimeRange& range : ranges) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(lines) + (range.from ? ", range given" : ""));
        const PlotLayout layout = layOutLightCurve(curve, terminalCanvas(columns, lines), range);
        PlotLayout withoutMarkers = layout;
        withoutMarkers.markers.clear();
        const std::vector<std::u32string> drawn = cellsOf(drawBraille(layout, false), columns);
        const std::vector<std::u32string> bare = cellsOf(drawBraille(withoutMarkers, false), columns);
        ASSERT_EQ(drawn.size(), static_cast<size_t>(lines));
        ASSERT_EQ(bare.size(), drawn.size());
        // The frame in cells: the axis column and the axis row are its left and bottom.
        const int axisColumn = static_cast<int>(layout.frame.left) / DOTS_ACROSS;
        const int axisRow = (static_cast<int>(layout.frame.bottom()) - 1) / DOTS_DOWN;
        const int topRow = static_cast<int>(layout.frame.top) / DOTS_DOWN;
        const int endColumn = static_cast<int>(layout.frame.right()) / DOTS_ACROSS;
        int changed = 0;
        for (int row = 0; row < lines; ++row) {
          for (int column = 0; column < columns; ++column) {
            const size_t r = static_cast<size_t>(row), c = static_cast<size_t>(column);
            if (drawn[r][c] == bare[r][c]) continue;
            ++changed;
            EXPECT_TRUE(column > axisColumn && column < endColumn && row >= topRow && row < axisRow)
                << "a marker in line " << row << ", column " << column;
          }
        }
        EXPECT_GE(changed, 4) << "every point is drawn";
      }
    }
  }
}

}  // namespace
}  // namespace zorlog
