// Export, backup and the save question through the scripted console, the files compared
// byte for byte; the failures injected on the virtual disk, and a real kill of a process
// that is writing backups.
#include "files/screens/batch_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/box.h"
#include "common/colors.h"
#include "common/program_exit.h"
#include "platform/real_disk.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

const std::string START = BENCH_START + "/";

// The output line of observation i (from 1) of a test batch.
std::string outputLine(int i, const std::string& night = "") {
  return "SS Cyg    2451834." + std::to_string(100 + i) + "   8.80      2000-10-15.875      ABC       A3V5B" + night;
}

void fillBatch(EntryScreenState& entry, int count, const std::string& night = "") {
  for (int i = 1; i <= count; ++i) entry.observations[FIRST_LIST_POSITION + i - 1].outputLine = outputLine(i, night);
  entry.nextFreeRow = FIRST_LIST_POSITION + count;
}

std::string batchText(int count, const std::string& night = "") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += outputLine(i, night) + "\r\n";
  return text;
}

std::string fileOr(const VirtualDisk& disk, const std::string& hostPath) {
  return disk.file(hostPath).value_or("<missing>");
}

// Rows top..bottom, columns left..right all plain blue: a box wiped.
void expectWiped(const CellGrid& g, int top, int left, int bottom, int right) {
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      ASSERT_EQ(g.at(r, c).bg, MAIN_COLOR) << r << "," << c;
      ASSERT_TRUE(g.at(r, c).ch == ' ' || g.at(r, c).fg == MAIN_COLOR) << r << "," << c;
    }
  }
}

struct BatchFilesTest : ::testing::Test, ScreenSession {
  EntryScreenState& entry = s.state.entry;
};

TEST_F(BatchFilesTest, ExportAppendsTheBatchEachTime) {
  disk.addFile(START + "odABC.dat", "an older night\r\n");
  fillBatch(entry, 3);
  console.addKeys(keys({"x", "x"}));
  exportObservations(s, "odABC.dat");
  exportObservations(s, "ODabc.DAT");  // the same file, letter case aside
  EXPECT_EQ(fileOr(disk, START + "odABC.dat"), "an older night\r\n" + batchText(3) + batchText(3));
  // A second batch into a new file on another drive, whose last line lacked its end.
  disk.addFile("/home/noci.dat", "typed by hand");
  fillBatch(entry, 2, " 2");
  console.addKeys(keys({"x"}));
  exportObservations(s, "C:\\noci.dat");
  EXPECT_EQ(fileOr(disk, "/home/noci.dat"), "typed by hand\r\n" + batchText(2, " 2"));
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(entry.count(), 2) << "the batch stays";
  expectWiped(ui.grid(), 2, 45, 6, 75);
}

TEST_F(BatchFilesTest, ExportCountsTheLinesBeforeHotovo) {
  fillBatch(entry, 3);
  console.keepEveryShow();
  console.addKeys(keys({"x"}));
  exportObservations(s, "od.dat");
  // The count at row 4, column 63, as shown frame by frame, and when "Hotovo." came.
  std::vector<std::string> counts;
  size_t firstDone = 0;
  for (size_t i = 0; i < console.shows().size(); ++i) {
    const CellGrid& g = console.shows()[i];
    const std::string count = g.text(4, 63, 3);
    if (count != "   " && (counts.empty() || counts.back() != count)) counts.push_back(count);
    if (firstDone == 0 && g.text(5, 68, 7) == "Hotovo.") firstDone = counts.size();
  }
  EXPECT_EQ(counts, (std::vector<std::string>{" 1 ", " 2 ", " 3 "}));
  EXPECT_EQ(firstDone, 3u) << "Hotovo. only after the third line";
  const CellGrid& waiting = console.screenAtKey(0);
  EXPECT_EQ(waiting.text(4, 50, 12), "Exportuji...");
  EXPECT_EQ(waiting.text(4, 63, 3), " 3 ");
  EXPECT_EQ(waiting.text(5, 68, 7), "Hotovo.");
  EXPECT_EQ(waiting.at(4, 50).fg, YELLOW);
  EXPECT_EQ(waiting.at(4, 50).bg, RED);
  EXPECT_EQ(waiting.at(2, 45).ch, 201);
  EXPECT_EQ(fileOr(disk, START + "od.dat"), batchText(3));
}

// Drive not ready, an unknown path, a name that is no file name: the box, a beep, two
// keys, nothing written and the batch kept.
TEST(ExportOpenFailure, ShowsTheBoxAndWritesNothing) {
  for (const std::string name : {"B:\\odABC.dat", "\\nowhere\\od.dat", ""}) {
    SCOPED_TRACE('"' + name + '"');
    ScreenSession t;
    t.disk.setDriveNotReady('B');
    fillBatch(t.s.state.entry, 3);
    const std::vector<std::string> before = t.disk.files();
    t.console.addKeys(keys({"x", "y"}));
    exportObservations(t.s, name);
    EXPECT_EQ(t.console.keysRead(), 2u);
    const CellGrid& message = t.console.screenAtKey(0);
    EXPECT_EQ(message.text(3, 47, 24), "Jednotka neni pripravena");
    EXPECT_EQ(message.text(4, 47, 19), "nebo neznama cesta.");
    EXPECT_EQ(message.at(3, 47).fg, YELLOW);
    EXPECT_EQ(message.at(3, 47).bg, RED);
    // Two beeps of the error trap, one of the message.
    EXPECT_EQ(t.console.bells(), 3);
    expectWiped(t.console.screenAtKey(1), 2, 45, 6, 75);
    expectWiped(t.ui.grid(), 2, 45, 6, 75);
    EXPECT_EQ(t.disk.files(), before);
    EXPECT_EQ(t.s.state.entry.count(), 3);
    EXPECT_FALSE(t.s.state.shell.checkFailed);
    EXPECT_FALSE(t.s.state.shell.expectingFileError);
  }
}

// A write that fails part way (a full disk) at each write, flush and close of the export:
// the export file is exactly as it was and the rescue file holds the batch.
TEST(ExportWriteFailure, LeavesTheFileAsItWasAndTheBatchGoesToTheRescue) {
  for (int n = 3; n <= 7; ++n) {  // after the read and the open: 3 writes, the flush, the close
    SCOPED_TRACE("failing operation " + std::to_string(n));
    ScreenSession t;
    t.disk.addFile(START + "od.dat", "an older night\r\n");
    fillBatch(t.s.state.entry, 3);
    t.console.addKeys(keys({"a", "Enter"}));  // the rescue question
    t.disk.failOperation(n, DOS_DISK_FULL);
    try {
      exportObservations(t.s, "od.dat");
      ADD_FAILURE() << "a full disk while writing is fatal";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, 2);
    }
    EXPECT_EQ(fileOr(t.disk, START + "od.dat"), "an older night\r\n");
    EXPECT_EQ(fileOr(t.disk, START + "zachrana.vlr"), batchText(3));
    EXPECT_EQ(t.console.screen().text(4, 1, 41), "V programu nastala fatalni chyba cislo 61");
  }
}

TEST_F(BatchFilesTest, SaveQuestionWithEnterAloneWritesNothingAndForgetsTheName) {
  fillBatch(entry, 3);
  entry.lastOutputFileName = "odABC.dat";
  const std::vector<std::string> before = disk.files();
  console.addKeys(keys({"Enter"}));
  EXPECT_EQ(askSaveBatch(s), SaveAnswer::DONE);
  EXPECT_EQ(entry.lastOutputFileName, "");
  EXPECT_EQ(disk.files(), before);
  const CellGrid& asking = console.screenAtKey(0);
  EXPECT_EQ(asking.text(3, 42, 37), "Pokud chcete ulozit stavajici odhady,");
  EXPECT_EQ(asking.text(4, 42, 35), "napiste jmeno souboru, jinak ENTER.");
  EXPECT_EQ(asking.text(5, 42, 7), "Soubor:");
  EXPECT_EQ(asking.at(3, 42).fg, LIGHT_GREY);
  EXPECT_EQ(asking.at(3, 42).bg, RED);
  EXPECT_EQ(asking.at(2, 40).fg, YELLOW);
  EXPECT_EQ(asking.at(5, 50).fg, MAIN_COLOR) << "the answer bar";
  EXPECT_EQ(asking.at(5, 72).ch, CHAR_FULL_BLOCK) << "the answer bar";
  EXPECT_EQ(asking.at(5, 49).ch, '_') << "the field's cursor mark";
  expectWiped(ui.grid(), 2, 40, 7, 79);
}

TEST_F(BatchFilesTest, SaveQuestionWithEscKeepsEverything) {
  fillBatch(entry, 3);
  entry.lastOutputFileName = "odABC.dat";
  console.addKeys(keys({"o", "d", "Esc"}));
  EXPECT_EQ(askSaveBatch(s), SaveAnswer::CANCELLED);
  EXPECT_EQ(entry.lastOutputFileName, "odABC.dat");
  EXPECT_EQ(entry.count(), 3);
  EXPECT_EQ(fileOr(disk, START + "od"), "<missing>");
  expectWiped(ui.grid(), 2, 40, 7, 79);
}

TEST_F(BatchFilesTest, SaveQuestionWithANameExportsAndRemembersIt) {
  numberedHelpFile();
  fillBatch(entry, 2);
  // F1 explains the question (topic 9: lines 25-27), then the name, then the export's key.
  console.addKeys(keys({"F1", "x", "n", "o", "c", ",", "1", "Enter", "x"}));
  EXPECT_EQ(askSaveBatch(s), SaveAnswer::DONE);
  EXPECT_EQ(console.screenAtKey(1).text(20, 4, 12), "help line 25");
  EXPECT_EQ(console.screenAtKey(1).text(22, 4, 12), "help line 27");
  EXPECT_EQ(entry.lastOutputFileName, "noc,1") << "the comma stays a comma";
  EXPECT_EQ(fileOr(disk, START + "noc,1"), batchText(2));
  EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(BatchFilesTest, BackupReplacesZalohaWhole) {
  disk.addFile(START + "zaloha.vlr", "an older batch, longer than this one will be\r\n" + batchText(12));
  fillBatch(entry, 10);
  console.keepEveryShow();
  writeBackup(s);
  EXPECT_EQ(fileOr(disk, START + "zaloha.vlr"), batchText(10));
  EXPECT_EQ(disk.files(), std::vector<std::string>{START + "zaloha.vlr"}) << "no scratch file left";
  EXPECT_EQ(console.keysRead(), 0u);
  EXPECT_EQ(clock.waits(), std::vector<int>{1000});
  // The two texts of row 25, then the row blanked, all in blue on light grey.
  bool working = false, done = false;
  for (const CellGrid& g : console.shows()) {
    working = working || g.rowText(25) == "Probiha zalohovani dat, cekejte ..." + std::string(45, ' ');
    done = done || g.rowText(25).substr(0, 44) == "Data byla zalohovana do souboru 'zaloha.vlr'";
  }
  EXPECT_TRUE(done);
  EXPECT_TRUE(working);
  const CellGrid& end = ui.grid();
  EXPECT_EQ(end.rowText(25), std::string(80, ' '));
  EXPECT_EQ(end.at(25, 1).bg, LIGHT_GREY);
  EXPECT_EQ(end.at(25, 80).fg, BLUE);
}

TEST_F(BatchFilesTest, BackupOnADriveNotReadyShowsTheBoxAndKeepsTheOldFile) {
  disk.addFile(START + "zaloha.vlr", batchText(10));
  fillBatch(entry, 20);
  disk.setDriveNotReady('A');  // the program's folder
  console.addKeys(keys({"x", "y"}));
  writeBackup(s);
  disk.clearFailures();
  EXPECT_EQ(console.keysRead(), 2u);
  EXPECT_EQ(console.screenAtKey(0).text(3, 47, 24), "Jednotka neni pripravena");
  EXPECT_EQ(ui.grid().rowText(25), "Probiha zalohovani dat, cekejte ..." + std::string(45, ' '));
  EXPECT_EQ(fileOr(disk, START + "zaloha.vlr"), batchText(10));
  EXPECT_EQ(entry.count(), 20);
}

// Killed at each step of a backup (the scratch file's open, its lines, the flush, the
// close, the swap): zaloha.vlr is the old backup whole, or the new one after the swap.
TEST(BackupCrash, LeavesTheOldBackupWhole) {
  int operations = 0;
  {
    ScreenSession t;
    fillBatch(t.s.state.entry, 20);
    const int before = t.disk.operationCount();
    writeBackup(t.s);
    operations = t.disk.operationCount() - before;
  }
  ASSERT_GE(operations, 24);  // open, 20 lines, flush, close, swap
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE("killed at operation " + std::to_string(n));
    ScreenSession t;
    t.disk.addFile(START + "zaloha.vlr", batchText(10));
    fillBatch(t.s.state.entry, 20);
    t.disk.crashAtOperation(n);
    EXPECT_THROW(writeBackup(t.s), SimulatedCrash);
    EXPECT_EQ(fileOr(t.disk, START + "zaloha.vlr"), batchText(10));
  }
}

TEST(BackupWriteFailure, IsFatalAndLeavesTheOldBackupWhole) {
  ScreenSession t;
  t.disk.addFile(START + "zaloha.vlr", batchText(10));
  fillBatch(t.s.state.entry, 20);
  t.console.addKeys(keys({"a", "Enter"}));
  t.disk.failOperation(5, DOS_DISK_FULL);  // the fourth line
  EXPECT_THROW(writeBackup(t.s), ProgramExit);
  EXPECT_EQ(fileOr(t.disk, START + "zaloha.vlr"), batchText(10));
  EXPECT_EQ(fileOr(t.disk, START + "zaloha.new"), "<missing>");
  EXPECT_EQ(fileOr(t.disk, START + "zachrana.vlr"), batchText(20));
}

// A process writing backups of a full batch one after another, each with its own mark, is
// killed (SIGKILL) at some moment: zaloha.vlr always holds one whole batch.
TEST(BackupKilled, ARealKillNeverLeavesHalfABackup) {
  const std::string folder = testing::TempDir() + "zorlog_backup_kill_" + std::to_string(getpid());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string zaloha = folder + "/zaloha.vlr";
  int interrupted = 0;
  for (int round = 0; round < 8; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      RealDisk realDisk(folder, folder);
      FileSystem files(realDisk);
      ScriptedConsole console;
      ConsoleSound sound(console, false);
      Ui ui(console, sound);
      FixedClock clock;
      Session s(ui, files, clock);
      for (int mark = 1;; ++mark) {
        fillBatch(s.state.entry, MAX_OBSERVATIONS, " backup " + std::to_string(mark));
        writeBackup(s);
        if (mark == 2 && write(ready[1], "r", 1) != 1) _exit(1);
      }
    }
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1) << "the child wrote two backups";
    close(ready[0]);
    usleep(static_cast<useconds_t>(1000 + 2500 * round));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::ifstream in(zaloha, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const size_t markAt = text.find(" backup ");
    ASSERT_NE(markAt, std::string::npos);
    const std::string mark = text.substr(markAt + 8, text.find('\r', markAt) - markAt - 8);
    EXPECT_EQ(text, batchText(MAX_OBSERVATIONS, " backup " + mark)) << "round " << round;
    if (std::filesystem::exists(folder + "/zaloha.new")) ++interrupted;
  }
  std::filesystem::remove_all(folder);
  // Most kills land in the middle of a backup, with its scratch file half written.
  EXPECT_GE(interrupted, 1);
}

}  // namespace
}  // namespace zorlog
