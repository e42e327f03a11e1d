// The message box of the checks and the missing files.
#include "common/alert.h"

#include <gtest/gtest.h>

#include "common/box.h"
#include "common/colors.h"
#include "platform/scripted_console.h"
#include "tests/fixtures/key_script.h"

namespace zorlog {
namespace {

TEST(Alert, ShowsItsLinesWaitsForAKeyAndIsWipedWhenAsked) {
  for (const bool warns : {false, true}) {
    ScriptedConsole console({Key('x')});
    ConsoleSound sound(console, false);
    Ui ui(console, sound);
    ui.setColor(LIGHT_GREY, MAIN_COLOR);
    ui.clearScreen();
    // a message on the working screen is wiped; a warning is left for the caller
    showAlert(ui, Alert{4, 40, 8, 78, LIGHT_GREY, RED, YELLOW, {{5, 42, "Format"}, {7, 65, "F1"}}, warns, !warns});
    const CellGrid& shown = console.screenAtKey(0);
    EXPECT_EQ(shown.at(4, 40), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, RED}));
    EXPECT_EQ(shown.at(8, 78), (Cell{CHAR_DOUBLE_BOTTOM_RIGHT, LIGHT_GREY, RED}));
    EXPECT_EQ(shown.text(5, 42, 6), "Format");
    EXPECT_EQ(shown.at(7, 65), (Cell{'F', YELLOW, RED}));
    EXPECT_EQ(shown.at(6, 41), (Cell{' ', RED, RED})) << "the inside is filled";
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(console.bells(), warns ? 1 : 0);
    const Cell after = ui.grid().at(5, 42);
    if (warns) {
      EXPECT_EQ(after, (Cell{'F', YELLOW, RED}));
    } else {
      EXPECT_EQ(after, (Cell{' ', MAIN_COLOR, MAIN_COLOR}));
      EXPECT_EQ(ui.grid().at(4, 40), (Cell{CHAR_DOUBLE_TOP_LEFT, MAIN_COLOR, MAIN_COLOR}));
    }
  }
}

// A paste that ran into a refusal: the keys it still had waiting are dropped before the box
// waits, so that the box is answered by a key pressed after it appeared and the next key
// read is the one pressed after that. Keys not typed ahead are never dropped.
TEST(Alert, DropsTheKeysTypedAheadOfItButNoKeyPressedAfterIt) {
  struct Case {
    const char* what;
    Keys keys;
    Key answer, next;
    size_t dropped;
  };
  const Case cases[] = {
      {"a paste under way", ScriptedConsole::typedAhead({Key('1'), Key('V'), Key::ENTER}) + Keys{Key('x'), Key('y')},
       Key('x'), Key('y'), 2},
      {"a paste whose last key was read", ScriptedConsole::typedAhead({Key('1')}) + Keys{Key('x'), Key('y')},
       Key('x'), Key('y'), 0},
      {"keys pressed one by one", {Key('1'), Key('x'), Key('y')}, Key('x'), Key('y'), 0},
      {"a later paste stays", Keys{Key('1'), Key('x')} + ScriptedConsole::typedAhead({Key('y'), Key('z')}), Key('x'),
       Key('y'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedConsole console(c.keys);
    ConsoleSound sound(console, false);
    Ui ui(console, sound);
    EXPECT_EQ(ui.waitForKey(), Key('1')) << "the key that led to the refusal";
    showAlert(ui, Alert{4, 40, 8, 78, LIGHT_GREY, RED, YELLOW, {{5, 42, "Seznam je plny"}}, true, true});
    EXPECT_EQ(console.keysRead(), 2u) << "one key answered the box";
    EXPECT_EQ(console.screenAtKey(1).text(5, 42, 14), "Seznam je plny") << "read while the box stood";
    EXPECT_EQ(console.keysDiscarded(), c.dropped);
    EXPECT_EQ(ui.waitForKey(), c.next);
  }
}

}  // namespace
}  // namespace zorlog
