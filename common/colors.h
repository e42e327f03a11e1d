// The colours of the 16-colour text palette that the screens name.
#pragma once

namespace zorlog {

constexpr int BLACK = 0;
constexpr int BLUE = 1;
constexpr int RED = 4;
constexpr int MAGENTA = 5;
constexpr int LIGHT_GREY = 7;
constexpr int LIGHT_CYAN = 11;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;
constexpr int BLINK = 16;  // added to a foreground

// The background of every working screen and the foreground of unselected menu items.
constexpr int MAIN_COLOR = BLUE;
// The background of warning boxes.
constexpr int ALERT_COLOR = MAGENTA;

}  // namespace zorlog
