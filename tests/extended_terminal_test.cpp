// The extended formats and the header correction in the real zorlog in a real terminal
// (tmux, 80 x 25): an Argelander and a negative estimate typed, the night of the first one
// corrected, and the exported file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/program_directory.h"
#include "tests/support/tmux_session.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

// Drives the zorlog binary through one session inside tmux: SetUp starts it in a temporary program
// directory, and the test sends keys and reads the screen back. Before most steps it waits for
// text the last keys should bring up, since the program runs in another process and draws in its
// own time. The session types two estimates, moves the first to the next night and exports both,
// so the file read at the end depends on every step before it.
class ExtendedTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
    TmuxSession::Options options;
    // The echo puts zorlog's exit status on the screen, and the sleep keeps the pane alive long
    // enough to read it.
    options.command = {"sh", "-c", "'" + binaryDir() + "/zorlog'; echo \"EXITED $?\"; sleep 60"};
    options.workingDirectory = dir.path.string();
    t = std::make_unique<TmuxSession>(options);
  }
  void keysThenWait(const std::vector<std::string>& keys, const std::string& text) {
    t->sendKeys(keys);
    ASSERT_TRUE(t->waitForText(text)) << "waiting for " << text;
  }
  // Declared before t, so it is destroyed after it: the session ends before its working directory
  // goes.
  ProgramDirectory dir{"extended"};
  std::unique_ptr<TmuxSession> t;
};

TEST_F(ExtendedTerminalTest, ArgelanderAndNegativeTypedANightCorrectedAndExported) {
  ASSERT_TRUE(t->waitForText(" Hlavni menu "));
  keysThenWait({"Enter"}, "Tato volba je hlavni casti tohoto");
  keysThenWait({"n"}, "Zkratka pozorovatele:");
  t->typeText("kra");
  t->sendKeys({"Enter"});
  t->typeText("2000 10 15");
  keysThenWait({"Enter"}, "DATA O.K.? (A / N):");
  t->typeText("a");
  keysThenWait({"Enter"}, "Zadani odhadu");

  // An empty first estimate, the time, and the menu of the formats.
  t->typeText("ss cyg");
  keysThenWait({"Enter"}, "(1)");
  keysThenWait({"Enter"}, "Cas UT:");
  t->typeText("2100");
  keysThenWait({"Enter"}, "Rozsireny vyber formatu odhadu");
  const std::string V = "\u2551", H = "\u2550", B = "\u2588";
  std::vector<std::string> screen = t->rows();
  ASSERT_EQ(screen.size(), 25u);
  // Compared from the box's corner to the end of the row. The title row is 4 + 30 + 3 = 37 cells
  // wide inside, as are the item rows below (15 + 22 and 19 + 18).
  EXPECT_EQ(screen[9].substr(screen[9].find("\u2554")), "\u2554" + repeated(H, 4) + "Rozsireny vyber formatu odhadu" +
                                                            repeated(H, 3) + "\u2557 " + V);
  EXPECT_NE(screen[10].find(V + " a - Argelander" + std::string(22, ' ') + V), std::string::npos);
  EXPECT_NE(screen[13].find(V + " v - Vlastni format" + std::string(18, ' ') + V), std::string::npos);

  // SS Cyg of the demo catalogue: A 8.2, B 8.9, C 9.6.
  keysThenWait({"a"}, "Argelanderova metoda");
  t->typeText("a3v");
  t->sendKeys({"Enter"});
  t->typeText("v5b");
  t->sendKeys({"Enter"});
  // Enter on the empty third comparison ends the list. The step is (8.9 - 8.2) / 8 = 0.0875, and
  // 8.2 + 3 x 0.0875 = 8.4625 is shown as 8.46.
  keysThenWait({"Enter"}, "SS Cyg      21  0  8.46  A3V");

  t->typeText("ss cyg");
  keysThenWait({"Enter"}, "(1)");
  keysThenWait({"Enter"}, "Cas UT:");
  t->typeText("2130");
  keysThenWait({"Enter"}, "Rozsireny vyber formatu odhadu");
  keysThenWait({"m"}, "Zadej posledni viditelnou srovn.");
  t->typeText("c");
  keysThenWait({"Enter"}, "SS Cyg      21 30< 9.60  C");

  // The first observation moved to the next night; N keeps the old night in force.
  keysThenWait({"Escape"}, "SS Cyg    2451833.375");
  keysThenWait({"r"}, "Oprava hlavicky");
  // Enter keeps the observer, then two backspaces take only the day off 2000 10 15.
  t->sendKeys({"Enter", "BSpace", "BSpace"});
  t->typeText("16");
  keysThenWait({"Enter"}, "DATA O.K.? (A / N):");
  t->typeText("a");
  keysThenWait({"Enter"}, "dujici odhady? (A / N):");
  t->typeText("n");
  keysThenWait({"Enter"}, "SS Cyg    2451834.375");
  screen = t->rows();
  // The text is 73 characters long, so seven spaces fill the 80 columns.
  EXPECT_EQ(screen[24], " SS Cyg    2451834.375   8.46      2000-10-16.875      KRA       A3V, V5B" +
                            std::string(7, ' '));
  EXPECT_NE(screen[18].find("Datum: 2000 10 15"), std::string::npos);

  keysThenWait({"v"}, "Do jakeho souboru?");
  keysThenWait({"Enter"}, "Hotovo.");
  t->sendKeys({"x"});
  // Escape must not be sent while the message is still up, so its text has to leave row 5 first.
  ASSERT_TRUE(t->waitUntil([&] { return t->row(5).find("Hotovo") == std::string::npos; }));
  keysThenWait({"Escape"}, "Pokud chcete ulozit stavajici odhady,");
  keysThenWait({"Enter"}, "Tato volba je hlavni casti tohoto");
  keysThenWait({"Escape"}, " Hlavni menu ");
  t->sendKeys({"Up", "Enter"});
  ASSERT_TRUE(t->waitForText("EXITED 0"));

  // The moved observation keeps its first place despite its later date. 21:30 is 9.5 hours past
  // noon, 9.5 / 24 = 0.396 of a Julian day.
  EXPECT_EQ(readWholeFile(dir.path / "odKRA.dat"),
            "SS Cyg    2451834.375   8.46      2000-10-16.875      KRA       A3V, V5B\r\n"
            "SS Cyg    2451833.396   <9.60     2000-10-15.896      KRA       C\r\n");
}

}  // namespace
}  // namespace zorlog
