/*
 * Runs a real Ui on a scripted console. The drawing tests write through the Ui and read back its
 * grid and write position; the key tests queue keys with addKeys and check which are returned and
 * which go to a handler. The fixture is built anew for each test, so no state carries over.
 */
#include "common/ui.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"

namespace zorlog {
namespace {

struct UiTest : ::testing::Test {
  ScriptedConsole console;
  ConsoleSound sound{console, false};
  Ui ui{console, sound};
};

TEST_F(UiTest, TextWrapsAtColumn80AndLineEndsMoveToNextRow) {
  ui.setColor(15, 1);
  ui.moveTo(3, 78);
  ui.writeText("abcd");
  EXPECT_EQ(ui.grid().text(3, 78, 3), "abc");
  EXPECT_EQ(ui.grid().at(4, 1).ch, 'd');
  EXPECT_EQ(ui.grid().at(4, 1).fg, 15);
  EXPECT_EQ(ui.row(), 4);
  EXPECT_EQ(ui.column(), 2);
  ui.writeText("e", true);
  EXPECT_EQ(ui.row(), 5);
  EXPECT_EQ(ui.column(), 1);
}

TEST_F(UiTest, NothingIsWrittenBelowTheLastRow) {
  ui.setColor(7, 0);
  ui.moveTo(25, 76);
  // Columns 76 to 80 take "12345" and the rest is dropped; the blank row 1 below shows that the
  // text does not come round to the top.
  ui.writeText("123456789");
  EXPECT_EQ(ui.grid().text(25, 76, 5), "12345");
  ui.writeText("more", true);
  EXPECT_EQ(ui.grid().rowText(1), std::string(80, ' '));
}

TEST_F(UiTest, ColoursMayBeSetApart) {
  ui.setColor(7, 1);
  ui.setForeground(14);
  EXPECT_EQ(ui.background(), 1);
  ui.setBackground(4);
  EXPECT_EQ(ui.foreground(), 14);
  ui.setForeground(23);
  EXPECT_EQ(ui.foreground(), 23) << "blinking light grey";
}

TEST_F(UiTest, ClearScreenFillsWithBlanksInTheCurrentColours) {
  ui.moveTo(5, 5);
  ui.writeText("x");
  ui.setColor(7, 1);
  ui.clearScreen();
  EXPECT_EQ(ui.grid().at(5, 5), (Cell{' ', 7, 1}));
  EXPECT_EQ(ui.readScreenChar(5, 5), ' ');
}

TEST_F(UiTest, HotKeysAreTakenByTheirHandlers) {
  int quits = 0, helps = 0;
  ui.setEmergencyQuitHandler([&] { ++quits; });
  ui.setHelpHandler([&] {
    ++helps;
    // F1 during the help is an ordinary key for the help's own wait
    EXPECT_EQ(ui.waitForKey(), Key::F1);
  });
  console.addKeys({Key::F1, Key('a'), Key::F10, Key('b')});
  EXPECT_EQ(ui.waitForKey(), Key::F1) << "F1 is returned while the help key is off";
  EXPECT_EQ(ui.waitForKey(), Key('a'));
  EXPECT_EQ(ui.waitForKey(), Key('b'));
  EXPECT_EQ(quits, 1);

  ui.enableHelpKey(true);
  // The first F1 opens the help, the second answers the wait inside the handler, and 'c' ends the
  // outer wait, so the help counts once.
  console.addKeys({Key::F1, Key::F1, Key('c')});
  EXPECT_EQ(ui.waitForKey(), Key('c'));
  EXPECT_EQ(helps, 1);
}

TEST_F(UiTest, PollReturnsEmptyWhenTheHotKeyWasTaken) {
  ui.setEmergencyQuitHandler([] {});
  console.addKeys({Key::F10});
  EXPECT_EQ(ui.pollKey(), Key());
  // The script is empty by now: the throw shows that the poll before it used up F10.
  EXPECT_THROW(ui.pollKey(), KeysExhausted);
}

}  // namespace
}  // namespace zorlog
