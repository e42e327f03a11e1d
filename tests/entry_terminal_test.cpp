// A short night typed key by key into the real zorlog in a real terminal (tmux, 80 x 25):
// the screen at two moments, the exported file, and how little the terminal receives for
// one typed character.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/program_directory.h"
#include "tests/support/tmux_session.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

class EntryTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
    TmuxSession::Options options;
    options.command = {"sh", "-c", "'" + binaryDir() + "/zorlog'; echo \"EXITED $?\"; sleep 60"};
    options.workingDirectory = dir.path.string();
    t = std::make_unique<TmuxSession>(options);
  }
  // Keys, then the wait until `text` shows (Esc in particular must be alone on the line
  // before the next key, or the terminal reads the two as one key).
  void keysThenWait(const std::vector<std::string>& keys, const std::string& text) {
    t->sendKeys(keys);
    ASSERT_TRUE(t->waitForText(text)) << "waiting for " << text;
  }
  void typeThenWait(const std::string& typed, const std::string& text) {
    t->typeText(typed);
    ASSERT_TRUE(t->waitForText(text)) << "waiting for " << text;
  }
  ProgramDirectory dir{"entry"};
  std::unique_ptr<TmuxSession> t;
};

TEST_F(EntryTerminalTest, AShortNightTypedAndExported) {
  ASSERT_TRUE(t->waitForText(" Hlavni menu "));
  keysThenWait({"Enter"}, "Tato volba je hlavni casti tohoto");
  keysThenWait({"n"}, "Zkratka pozorovatele:");
  t->typeText("kra");
  t->sendKeys({"Enter"});
  t->typeText("2000 10 15");
  keysThenWait({"Enter"}, "DATA O.K.? (A / N):");
  t->typeText("a");
  keysThenWait({"Enter"}, "Zadani odhadu");

  // The first observation; its last estimate character is the one measured.
  t->typeText("ss cyg");
  keysThenWait({"Enter"}, "(1)");
  typeThenWait("a3v4", "a3v4");
  const fs::path piped = dir.path / "piped.bytes";
  t->startPipe(piped.string());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  typeThenWait("b", "a3v4b");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  t->stopPipe();
  const auto bytesForOneCharacter = fs::exists(piped) ? fs::file_size(piped) : 0;
  RecordProperty("bytes_for_one_character", static_cast<int>(bytesForOneCharacter));
  std::cout << "bytes sent to the terminal for one typed character: " << bytesForOneCharacter << "\n";
  EXPECT_GT(bytesForOneCharacter, 0u);
  EXPECT_LT(bytesForOneCharacter, 100u) << "the character and its cursor mark, not a repaint";

  t->sendKeys({"Enter"});
  t->typeText("2130");
  keysThenWait({"Enter"}, "SS Cyg      21 30  8.50  A3V4B");
  t->typeText("u gem");
  t->sendKeys({"Enter"});
  t->typeText("a2v5b");
  keysThenWait({"Tab"}, "(2)");
  t->typeText("b2v2c");
  t->sendKeys({"Enter"});
  t->typeText("2245");
  keysThenWait({"Enter"}, "U Gem       22 45  9.25  A2V5B");

  // The first moment: two observations listed, the dialog waiting for the third.
  const std::string V = "\u2551", H = "\u2550", B = "\u2588";
  std::vector<std::string> screen = t->rows();
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[0], "\u2554" + repeated(H, 28) + " Nove pozorovani - podle noci" + repeated(H, 21) + "\u2557");
  EXPECT_EQ(screen[1], V + "\u2554" + repeated(H, 35) + "\u2557" + std::string(41, ' ') + V);
  EXPECT_EQ(screen[2], V + V + "  Hvezda     UT     mag.   odhad   " + V + std::string(41, ' ') + V);
  EXPECT_EQ(screen[3], V + V + std::string(35, '-') + V + std::string(41, ' ') + V);
  EXPECT_EQ(screen[4], V + V + " SS Cyg      21 30  8.50  A3V4B    " + V + std::string(41, ' ') + V);
  EXPECT_EQ(screen[5], V + V + " U Gem       22 45  9.25  A2V5B    " + V + std::string(41, ' ') + V);
  EXPECT_EQ(screen[9], V + V + std::string(35, ' ') + V + " \u2554" + repeated(H, 11) + "Zadani odhadu" + repeated(H, 13) +
                           "\u2557 " + V);
  EXPECT_EQ(screen[10], V + V + std::string(35, ' ') + V + " " + V + " Jmeno hvezdy:   " + B + "_" +
                            repeated(B, 15) + "   " + V + " " + V);
  EXPECT_EQ(screen[18], V + " 1/1  Zkratka = 'KRA'  Datum: 2000 10 15   2 odh." + std::string(29, ' ') + V);
  EXPECT_EQ(screen[19], V + repeated("\u2500", 78) + V);
  EXPECT_EQ(screen[20], V + " P=Pripsat  O=Oprava  R=Oprava hlavicky  N=Nova noc (hvezda) / pozorovatel    " + V);

  // The second moment: command mode, the first observation highlighted with its output
  // line on the bottom row.
  keysThenWait({"Escape"}, "SS Cyg    2451833.396");
  screen = t->rows();
  EXPECT_EQ(screen[24], " SS Cyg    2451833.396   8.50      2000-10-15.896      KRA       A3V4B" + std::string(10, ' '));
  const auto cells = t->styledRows();
  // The dialog area is wiped by a box in blue on blue: its glyphs stay, unseen.
  EXPECT_EQ(screen[9], V + V + std::string(35, ' ') + V + " \u2554" + repeated(H, 37) + "\u2557 " + V);
  EXPECT_EQ(cells[9][51].fg, 4);
  EXPECT_EQ(cells[9][51].bg, 4);
  EXPECT_EQ(cells[10][60].fg, 4) << "the panel's inside too";
  EXPECT_EQ(cells[10][60].bg, 4);
  EXPECT_EQ(cells[4][4].bg, 7) << "the highlighted row: blue on light grey";
  EXPECT_EQ(cells[4][4].fg, 4);
  EXPECT_EQ(cells[5][4].bg, 4) << "the next row: light grey on blue";

  keysThenWait({"v"}, "Do jakeho souboru?");
  keysThenWait({"Enter"}, "Hotovo.");
  t->sendKeys({"x"});
  ASSERT_TRUE(t->waitUntil([&] { return t->row(5).find("Hotovo") == std::string::npos; }));
  keysThenWait({"Escape"}, "Pokud chcete ulozit stavajici odhady,");
  keysThenWait({"Enter"}, "Tato volba je hlavni casti tohoto");
  keysThenWait({"Escape"}, " Hlavni menu ");
  t->sendKeys({"Up", "Enter"});
  ASSERT_TRUE(t->waitForText("EXITED 0"));

  EXPECT_EQ(readWholeFile(dir.path / "odKRA.dat"),
            "SS Cyg    2451833.396   8.50      2000-10-15.896      KRA       A3V4B\r\n"
            "U Gem     2451833.448   9.25      2000-10-15.948      KRA       A2V5B, B2V2C\r\n");
}

}  // namespace
}  // namespace zorlog
