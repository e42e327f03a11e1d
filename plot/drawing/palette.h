// The colours of the observers' markers: seven that people with any common kind of colour
// blindness still tell apart (Okabe and Ito), and the terminal colours nearest to them.
#pragma once

#include <cstdint>

namespace zorlog {

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// The colour of a marker colour index (NEUTRAL_COLOUR: a dark grey).
Rgb rgbOf(int colour);
// Its foreground code in the terminal's select-graphic-rendition sequence ("\x1b[34m");
// 0 for NEUTRAL_COLOUR (the terminal's own).
int terminalColourOf(int colour);

}  // namespace zorlog
