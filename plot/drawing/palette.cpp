/*
 * Looks up a marker's colour index in one table that pairs each RGB value with its terminal code.
 * An index outside the table gives dark grey, or 0 for the terminal.
 */
#include "plot/drawing/palette.h"

#include "plot/drawing/plot_layout.h"

namespace zorlog {

namespace {

struct Colour {
  Rgb rgb;
  int terminal;
};

// The order matters: the periodogram's peak marks ask for vermilion by index 1.
constexpr Colour COLOURS[COLOUR_COUNT] = {
    {{0x00, 0x72, 0xB2}, 34},  // blue
    {{0xD5, 0x5E, 0x00}, 31},  // vermilion
    {{0x00, 0x9E, 0x73}, 32},  // bluish green
    {{0xCC, 0x79, 0xA7}, 35},  // reddish purple
    {{0xE6, 0x9F, 0x00}, 33},  // orange
    {{0x56, 0xB4, 0xE9}, 36},  // sky blue
    {{0xF0, 0xE4, 0x42}, 93},  // yellow
};

constexpr Rgb NEUTRAL = {0x40, 0x40, 0x40};

}  // namespace

Rgb rgbOf(int colour) {
  if (colour < 0 || colour >= COLOUR_COUNT) return NEUTRAL;
  return COLOURS[colour].rgb;
}

int terminalColourOf(int colour) {
  if (colour < 0 || colour >= COLOUR_COUNT) return 0;
  return COLOURS[colour].terminal;
}

}  // namespace zorlog
