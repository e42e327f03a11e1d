// The real zorlog in a real terminal (tmux, 80 x 25), killed with SIGKILL in the middle of
// a night: nothing of it can run on the way out, and still the next start finds every
// observation typed and puts it into zachrana.vlr.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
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

// `starts` starts of zorlog one after the other in `directory`; the terminal put right after
// each (a killed program leaves it as it had it), "EXITED i status" shown, and Enter
// awaited before the next.
TmuxSession::Options startsOneAfterTheOther(int starts, const ProgramDirectory& directory) {
  TmuxSession::Options options;
  std::string counts;
  for (int i = 1; i <= starts; ++i) counts += " " + std::to_string(i);
  options.command = {"sh", "-c",
                     "for i in" + counts + "; do '" + binaryDir() +
                         "/zorlog'; s=$?; stty sane; echo \"EXITED $i $s\"; read x; done; sleep 60"};
  options.workingDirectory = directory.path.string();
  return options;
}

bool keysThenWait(TmuxSession& t, const std::vector<std::string>& keys, const std::string& text) {
  t.sendKeys(keys);
  return t.waitForText(text);
}

// From the main menu into a night of KRA's: the entry dialog waits for the first star.
bool enterNight(TmuxSession& t) {
  if (!keysThenWait(t, {"Enter"}, "Tato volba je hlavni casti tohoto")) return false;
  if (!keysThenWait(t, {"n"}, "Zkratka pozorovatele:")) return false;
  t.typeText("kra");
  t.sendKeys({"Enter"});
  t.typeText("2000 10 15");
  if (!keysThenWait(t, {"Enter"}, "DATA O.K.? (A / N):")) return false;
  t.typeText("a");
  return keysThenWait(t, {"Enter"}, "Zadani odhadu");
}

// Observation `i` (from 0) of BATCH typed into the entry dialog; true once its list line
// shows.
bool typeObservation(TmuxSession& t, int i) {
  struct Typed {
    const char *star, *estimate, *second, *time, *listLine;
  };
  const Typed typed[] = {{"ss cyg", "a3v4b", "", "2130", "SS Cyg      21 30  8.50  A3V4B"},
                         {"u gem", "a2v5b", "b2v2c", "2245", "U Gem       22 45  9.25  A2V5B"},
                         {"ss cyg", "a3v4b", "", "2300", "SS Cyg      23  0  8.50  A3V4B"}};
  const Typed& o = typed[i];
  t.typeText(o.star);
  if (!keysThenWait(t, {"Enter"}, "(1)")) return false;
  t.typeText(o.estimate);
  if (*o.second != 0) {
    if (!keysThenWait(t, {"Tab"}, "(2)")) return false;
    t.typeText(o.second);
  }
  t.sendKeys({"Enter"});
  t.typeText(o.time);
  return keysThenWait(t, {"Enter"}, o.listLine);
}

// The first `n` lines of BATCH.
std::string batchLines(int n) {
  size_t end = 0;
  for (int i = 0; i < n; ++i) end = BATCH.find('\n', end) + 1;
  return BATCH.substr(0, end);
}

TEST(UnfinishedBatchTerminal, KilledWithSigkillTheNextStartRescuesEveryObservation) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  ProgramDirectory dir{"unfinished"};
  TmuxSession t(startsOneAfterTheOther(3, dir));
  ASSERT_TRUE(t.waitForText(" Hlavni menu "));
  ASSERT_TRUE(enterNight(t));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(typeObservation(t, i)) << i;
  // The dialog waits for the fourth: the program is killed as the kernel kills it.
  ASSERT_TRUE(t.waitForText("Jmeno hvezdy:"));
  EXPECT_EQ(readWholeFile(dir.path / "rozpracovano.vlr"), BATCH) << "on the disk before the kill";
  t.signalProgram(SIGKILL);
  ASSERT_TRUE(t.waitForText("EXITED 1 137")) << "killed by SIGKILL";
  EXPECT_FALSE(fs::exists(dir.path / "zachrana.vlr")) << "a killed program writes nothing on its way out";

  // The second start: the box names the three, before the menu.
  ASSERT_TRUE(keysThenWait(t, {"Enter"}, "Posledni seznam odhadu nebyl ukoncen."));
  EXPECT_NE(t.row(14).find("Odhadu pripsanych do 'zachrana.vlr': 3"), std::string::npos) << t.row(14);
  EXPECT_NE(t.row(15).find("Zmackni klavesu..."), std::string::npos) << t.row(15);
  EXPECT_EQ(readWholeFile(dir.path / "zachrana.vlr"), BATCH);
  EXPECT_FALSE(fs::exists(dir.path / "rozpracovano.vlr"));
  ASSERT_TRUE(keysThenWait(t, {"x"}, " Hlavni menu "));
  ASSERT_TRUE(keysThenWait(t, {"Up", "Enter"}, "EXITED 2 0"));

  // The third start goes straight to the menu: nothing is rescued twice.
  ASSERT_TRUE(keysThenWait(t, {"Enter"}, " Hlavni menu "));
  for (const std::string& row : t.rows()) EXPECT_EQ(row.find("Posledni seznam"), std::string::npos) << row;
  EXPECT_EQ(readWholeFile(dir.path / "zachrana.vlr"), BATCH);
  ASSERT_TRUE(keysThenWait(t, {"Up", "Enter"}, "EXITED 3 0"));
}

// zorlog started as a plain process (no terminal) in `directory`: what it printed and its
// exit status, as "text|status".
std::string startOutsideATerminal(const std::string& directory) {
  const std::string command = "cd '" + directory + "' && '" + binaryDir() + "/zorlog' </dev/null 2>&1; echo \"|$?\"";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "<popen failed>";
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

// A second copy in the program directory of a running one ends at once with one line and
// status 1, before it touches the terminal or the files; the first types on. Killed with
// SIGKILL, the first leaves no lock behind: the next copy starts and rescues its batch. A
// copy in another program directory runs beside it.
TEST(UnfinishedBatchTerminal, OneCopyPerProgramDirectoryAndAKilledOneBlocksNothing) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  ProgramDirectory dir{"one-copy"};
  TmuxSession t(startsOneAfterTheOther(2, dir));
  ASSERT_TRUE(t.waitForText(" Hlavni menu "));
  ASSERT_TRUE(enterNight(t));
  ASSERT_TRUE(typeObservation(t, 0));
  ASSERT_EQ(readWholeFile(dir.path / "rozpracovano.vlr"), batchLines(1));
  const pid_t first = t.programPid();

  const std::string refused = startOutsideATerminal(dir.path.string());
  EXPECT_EQ(refused, "ZorLog uz bezi v tomto adresari (proces " + std::to_string(first) + ").\n|1\n");
  EXPECT_EQ(readWholeFile(dir.path / "rozpracovano.vlr"), batchLines(1)) << "the first one's batch untouched";
  EXPECT_FALSE(fs::exists(dir.path / "zachrana.vlr")) << "nothing rescued from under the running copy";
  EXPECT_EQ(readWholeFile(dir.path / "zorlog.lck"), std::to_string(first) + "\r\n");

  // The first types on as if nothing had happened.
  ASSERT_TRUE(typeObservation(t, 1));
  EXPECT_EQ(readWholeFile(dir.path / "rozpracovano.vlr"), batchLines(2));

  // Another program directory: a copy of its own starts there meanwhile.
  {
    ProgramDirectory otherDir{"one-copy-other"};
    TmuxSession::Options otherOptions;
    otherOptions.command = {binaryDir() + "/zorlog"};
    otherOptions.workingDirectory = otherDir.path.string();
    TmuxSession other(otherOptions);
    EXPECT_TRUE(other.waitForText(" Hlavni menu ")) << "not blocked by the copy elsewhere";
    other.sendKeys({"F10"});
    EXPECT_TRUE(other.waitForEnd());
  }

  ASSERT_TRUE(t.waitForText("Jmeno hvezdy:"));
  t.signalProgram(SIGKILL);
  ASSERT_TRUE(t.waitForText("EXITED 1 137"));
  ASSERT_TRUE(keysThenWait(t, {"Enter"}, "Posledni seznam odhadu nebyl ukoncen.")) << "the lock died with it";
  EXPECT_NE(t.row(14).find("Odhadu pripsanych do 'zachrana.vlr': 2"), std::string::npos) << t.row(14);
  EXPECT_EQ(readWholeFile(dir.path / "zachrana.vlr"), batchLines(2));
  ASSERT_TRUE(keysThenWait(t, {"x"}, " Hlavni menu "));
  ASSERT_TRUE(keysThenWait(t, {"Up", "Enter"}, "EXITED 2 0"));
}

}  // namespace
}  // namespace zorlog
