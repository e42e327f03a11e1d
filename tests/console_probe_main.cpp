// A small program that shows what the terminal console does, for the tests that drive it in
// a real terminal: a screen with the glyphs and colours the program uses, the code of every
// key read, and a clock that runs while it waits, as in the main menu.
//
// Keys: "q" ends normally, F10 ends as the emergency quit does, "x" fails with an error,
// "b" rings the bell, "d" waits a moment (keys sent with it pile up) and drops the keys
// typed ahead.
// Whatever the way out, the line printed afterwards on the restored terminal tells it.
#include <cstdio>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/cell_grid.h"
#include "platform/keys.h"
#include "platform/terminal_console.h"

namespace zorlog {
namespace {

void put(CellGrid& grid, int row, int col, const std::string& text, int fg = 7, int bg = 0) {
  for (unsigned char c : text) {
    if (!CellGrid::contains(row, col)) return;
    grid.at(row, col++) = Cell{c, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
  }
}

std::string codeText(Key key) {
  if (key.isExtended()) return "0," + std::to_string(key.scanCode());
  return std::to_string(static_cast<unsigned char>(key.character()));
}

CellGrid probeScreen() {
  CellGrid grid;
  put(grid, 1, 1, "glyphs:");
  const std::string glyphs = {24, 25, 27, '\xb1', '\xba', '\xbb', '\xbc', '\xc4',
                              '\xc8', '\xc9', '\xcd', '\xdb', '\xdc', '\xfe'};
  put(grid, 1, 9, glyphs);
  put(grid, 2, 1, "key 0: none");
  // Row 5: the 16 foreground colours on black; row 6: the 8 backgrounds under white;
  // row 7: blinking yellow on blue, then the working colours, light grey on blue.
  for (int fg = 0; fg < 16; ++fg) put(grid, 5, 1 + fg, std::string(1, "0123456789ABCDEF"[fg]), fg, 0);
  for (int bg = 0; bg < 8; ++bg) put(grid, 6, 1 + bg, std::string(1, static_cast<char>('0' + bg)), 15, bg);
  put(grid, 7, 1, "BLINK", 14 + 16, 1);
  put(grid, 7, 6, " work ", 7, 1);
  // Rows 9..16: every character code, 32 to a row.
  for (int code = 0; code < 256; ++code) {
    grid.at(9 + code / 32, 1 + code % 32) = Cell{static_cast<std::uint8_t>(code), 7, 0};
  }
  // The bottom-right cell too.
  put(grid, 25, 76, "end.\xdb");
  return grid;
}

std::string clockText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

int run() {
  std::string ending;
  std::string lastKey = "none";
  int status = 0;
  try {
    TerminalConsole console;
    CellGrid grid = probeScreen();
    int keys = 0;
    std::string log;
    for (;;) {
      put(grid, 3, 1, "clock " + clockText());
      console.show(grid);
      // Wakes four times a second for the clock, as the main menu does.
      const Key key = console.readKey(250);
      if (key.none()) continue;
      lastKey = codeText(key);
      put(grid, 2, 1, "key " + std::to_string(++keys) + ": " + lastKey + std::string(10, ' '));
      // Row 4: the codes of the last keys, for keys that come faster than one can look.
      log += " " + lastKey;
      if (log.size() > 75) log.erase(0, log.size() - 75);
      put(grid, 4, 1, "log:" + log + std::string(80, ' '));
      if (key == Key('q')) {
        ending = "normal end";
        break;
      }
      if (key == Key::F10) {
        ending = "F10";
        break;
      }
      if (key == Key('x')) throw std::runtime_error("failure on purpose");
      if (key == Key('b')) console.bell();
      if (key == Key('d')) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        console.discardTypedAhead();
        put(grid, 18, 1, "discarded after key " + std::to_string(keys));
      }
    }
  } catch (const TerminationRequested& t) {
    ending = "signal " + std::to_string(t.signal);
    status = 128 + t.signal;
  } catch (const std::exception& e) {
    ending = std::string("error: ") + e.what();
    status = 2;
  }
  // The console is gone here: this line goes to the restored terminal.
  std::printf("probe ended (%s), last key %s\n", ending.c_str(), lastKey.c_str());
  return status;
}

}  // namespace
}  // namespace zorlog

int main() { return zorlog::run(); }
