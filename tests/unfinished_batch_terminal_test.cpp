// The real zorlog in a real terminal (tmux, 80 x 25), killed with SIGKILL in the middle of
// a night: nothing of it can run on the way out, and still the next start finds every
// observation typed and puts it into zachrana.vlr.
#include <gtest/gtest.h>
#include <signal.h>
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

const std::string BATCH =
    "SS Cyg    2451833.396   8.50      2000-10-15.896      KRA       A3V4B\r\n"
    "U Gem     2451833.448   9.25      2000-10-15.948      KRA       A2V5B, B2V2C\r\n"
    "SS Cyg    2451833.458   8.50      2000-10-15.958      KRA       A3V4B\r\n";

TEST(UnfinishedBatchTerminal, KilledWithSigkillTheNextStartRescuesEveryObservation) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  ProgramDirectory dir{"unfinished"};
  // Three starts, one after the other; the terminal put right after each (a killed program
  // leaves it as it had it), and Enter before the next.
  TmuxSession::Options options;
  options.command = {"sh", "-c",
                     "for i in 1 2 3; do '" + binaryDir() + "/zorlog'; s=$?; stty sane; echo \"EXITED $i $s\"; read x; "
                     "done; sleep 60"};
  options.workingDirectory = dir.path.string();
  TmuxSession t(options);
  auto keysThenWait = [&](const std::vector<std::string>& keys, const std::string& text) {
    t.sendKeys(keys);
    return t.waitForText(text);
  };

  ASSERT_TRUE(t.waitForText(" Hlavni menu "));
  ASSERT_TRUE(keysThenWait({"Enter"}, "Tato volba je hlavni casti tohoto"));
  ASSERT_TRUE(keysThenWait({"n"}, "Zkratka pozorovatele:"));
  t.typeText("kra");
  t.sendKeys({"Enter"});
  t.typeText("2000 10 15");
  ASSERT_TRUE(keysThenWait({"Enter"}, "DATA O.K.? (A / N):"));
  t.typeText("a");
  ASSERT_TRUE(keysThenWait({"Enter"}, "Zadani odhadu"));

  t.typeText("ss cyg");
  ASSERT_TRUE(keysThenWait({"Enter"}, "(1)"));
  t.typeText("a3v4b");
  t.sendKeys({"Enter"});
  t.typeText("2130");
  ASSERT_TRUE(keysThenWait({"Enter"}, "SS Cyg      21 30  8.50  A3V4B"));
  t.typeText("u gem");
  t.sendKeys({"Enter"});
  t.typeText("a2v5b");
  ASSERT_TRUE(keysThenWait({"Tab"}, "(2)"));
  t.typeText("b2v2c");
  t.sendKeys({"Enter"});
  t.typeText("2245");
  ASSERT_TRUE(keysThenWait({"Enter"}, "U Gem       22 45  9.25  A2V5B"));
  t.typeText("ss cyg");
  t.sendKeys({"Enter"});
  t.typeText("a3v4b");
  t.sendKeys({"Enter"});
  t.typeText("2300");
  ASSERT_TRUE(keysThenWait({"Enter"}, "SS Cyg      23  0  8.50  A3V4B"));
  // The dialog waits for the fourth: the program is killed as the kernel kills it.
  ASSERT_TRUE(t.waitForText("Jmeno hvezdy:"));
  EXPECT_EQ(readWholeFile(dir.path / "rozpracovano.vlr"), BATCH) << "on the disk before the kill";
  t.signalProgram(SIGKILL);
  ASSERT_TRUE(t.waitForText("EXITED 1 137")) << "killed by SIGKILL";
  EXPECT_FALSE(fs::exists(dir.path / "zachrana.vlr")) << "a killed program writes nothing on its way out";

  // The second start: the box names the three, before the menu.
  ASSERT_TRUE(keysThenWait({"Enter"}, "Posledni seznam odhadu nebyl ukoncen."));
  EXPECT_NE(t.row(14).find("Odhadu pripsanych do 'zachrana.vlr': 3"), std::string::npos) << t.row(14);
  EXPECT_NE(t.row(15).find("Zmackni klavesu..."), std::string::npos) << t.row(15);
  EXPECT_EQ(readWholeFile(dir.path / "zachrana.vlr"), BATCH);
  EXPECT_FALSE(fs::exists(dir.path / "rozpracovano.vlr"));
  ASSERT_TRUE(keysThenWait({"x"}, " Hlavni menu "));
  ASSERT_TRUE(keysThenWait({"Up", "Enter"}, "EXITED 2 0"));

  // The third start goes straight to the menu: nothing is rescued twice.
  ASSERT_TRUE(keysThenWait({"Enter"}, " Hlavni menu "));
  for (const std::string& row : t.rows()) EXPECT_EQ(row.find("Posledni seznam"), std::string::npos) << row;
  EXPECT_EQ(readWholeFile(dir.path / "zachrana.vlr"), BATCH);
  ASSERT_TRUE(keysThenWait({"Up", "Enter"}, "EXITED 3 0"));
}

}  // namespace
}  // namespace zorlog
