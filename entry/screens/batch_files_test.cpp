// Export, backup and the save question through the scripted console, the files compared
// byte for byte; the failures injected on the virtual disk, and a real kill of a process
// that is writing backups.
#include "entry/screens/batch_files.h"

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
#include "entry/screens/unfinished_batch.h"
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

struct BatchFilesTest : ::testing::Test, ScreenSession {};

TEST_F(BatchFilesTest, ExportAppendsTheBatchEachTime) {
  disk.addFile(START + "odABC.dat", "an older night\r\n");
  fillBatch(entry, 3);
  console.addKeys(keys({"x", "x"}));
  exportObservations(s, pieces.entry, "odABC.dat");
  exportObservations(s, pieces.entry, "ODabc.DAT");  // the same file, letter case aside
  EXPECT_EQ(fileOr(disk, START + "odABC.dat"), "an older night\r\n" + batchText(3) + batchText(3));
  // A second batch into a new file on another drive, whose last line lacked its end.
  disk.addFile("/home/noci.dat", "typed by hand");
  fillBatch(entry, 2, " 2");
  console.addKeys(keys({"x"}));
  exportObservations(s, pieces.entry, "C:\\noci.dat");
  EXPECT_EQ(fileOr(disk, "/home/noci.dat"), "typed by hand\r\n" + batchText(2, " 2"));
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(entry.count(), 2) << "the batch stays";
  expectWiped(ui.grid(), 2, 45, 6, 75);
}

TEST_F(BatchFilesTest, ExportCountsTheLinesBeforeHotovo) {
  fillBatch(entry, 3);
  console.keepEveryShow();
  console.addKeys(keys({"x"}));
  exportObservations(s, pieces.entry, "od.dat");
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
// keys, nothing written and the batch kept. The box stays for the second key and asks for
// it; a key typed ahead of it (the "p" of the next estimate) is dropped, not taken for it.
TEST(ExportOpenFailure, ShowsTheBoxAndWritesNothing) {
  for (const std::string name : {"B:\\odABC.dat", "\\nowhere\\od.dat", ""}) {
    SCOPED_TRACE('"' + name + '"');
    ScreenSession t;
    t.disk.setDriveNotReady('B');
    fillBatch(t.entry, 3);
    const std::vector<std::string> before = t.disk.files();
    t.console.addKeys(ScriptedConsole::typedAhead(keys({"x", "p"})));
    t.console.addKeys(keys({"y"}));
    exportObservations(t.s, t.pieces.entry, name);
    EXPECT_EQ(t.console.keysRead(), 2u);
    EXPECT_EQ(t.console.keysDiscarded(), 1u) << "the p typed ahead";
    EXPECT_EQ(t.console.keysLeft(), 0u);
    const CellGrid& message = t.console.screenAtKey(0);
    EXPECT_EQ(message.text(3, 47, 24), "Jednotka neni pripravena");
    EXPECT_EQ(message.text(4, 47, 19), "nebo neznama cesta.");
    EXPECT_EQ(message.at(3, 47).fg, YELLOW);
    EXPECT_EQ(message.at(3, 47).bg, RED);
    EXPECT_EQ(message.text(6, 56, 18), std::string(18, static_cast<char>(CHAR_DOUBLE_HORIZONTAL)));
    // Two beeps of the error trap, one of the message.
    EXPECT_EQ(t.console.bells(), 3);
    const CellGrid& second = t.console.screenAtKey(1);
    EXPECT_EQ(second.text(3, 47, 24), "Jednotka neni pripravena") << "the box stays";
    EXPECT_EQ(second.text(6, 56, 18), " Stiskni klavesu. ");
    EXPECT_EQ(second.at(6, 57), (Cell{'S', YELLOW, RED}));
    expectWiped(t.ui.grid(), 2, 45, 6, 75);
    EXPECT_EQ(t.disk.files(), before);
    EXPECT_EQ(t.entry.count(), 3);
    EXPECT_FALSE(t.s.files.expectingFailure());
  }
}

// A write that fails part way (a full disk) at each write, flush and close of the export,
// and a file that may not be written: the export file is exactly as it was, the box says
// why, two keys, and the batch stays for another try. Nothing is fatal.
TEST(ExportWriteFailure, LeavesTheFileAsItWasAndKeepsTheBatch) {
  struct Case {
    int failingOperation;  // 0: the file is read-only
    std::string reason;
  };
  std::vector<Case> cases;
  // After the read and the open: 3 writes, the flush, the close.
  for (int n = 3; n <= 7; ++n) cases.push_back({n, "Disk je plny."});
  cases.push_back({0, "Soubor nelze zapsat."});
  for (const Case& c : cases) {
    SCOPED_TRACE("failing operation " + std::to_string(c.failingOperation));
    ScreenSession t;
    t.disk.addFile(START + "od.dat", "an older night\r\n");
    fillBatch(t.entry, 3);
    t.console.addKeys(keys({"x", "y"}));
    if (c.failingOperation > 0) {
      t.disk.failOperation(c.failingOperation, DOS_DISK_FULL);
    } else {
      t.disk.failPath("od.dat", DOS_PERMISSION_DENIED);
    }
    EXPECT_FALSE(exportObservations(t.s, t.pieces.entry, "od.dat"));
    t.disk.clearFailures();
    EXPECT_EQ(fileOr(t.disk, START + "od.dat"), "an older night\r\n");
    EXPECT_EQ(fileOr(t.disk, START + "zachrana.vlr"), "<missing>") << "not the emergency screen";
    const CellGrid& message = t.console.screenAtKey(0);
    EXPECT_EQ(message.text(3, 47, static_cast<int>(c.reason.size())), c.reason);
    EXPECT_EQ(message.text(4, 47, 23), "Soubor zustal, jak byl.");
    EXPECT_EQ(message.text(5, 47, 27), "Odhady zustavaji v seznamu.");
    EXPECT_EQ(message.at(3, 47).fg, YELLOW);
    EXPECT_EQ(message.at(3, 47).bg, RED);
    EXPECT_EQ(t.console.keysRead(), 2u);
    EXPECT_EQ(t.console.bells(), 3) << "two of the failure, one of the box";
    expectWiped(t.ui.grid(), 2, 45, 6, 75);
    EXPECT_EQ(t.entry.count(), 3);
    // Tried again once the disk takes it: the batch once, after the older night.
    t.console.addKeys(keys({"x"}));
    EXPECT_TRUE(exportObservations(t.s, t.pieces.entry, "od.dat"));
    EXPECT_EQ(fileOr(t.disk, START + "od.dat"), "an older night\r\n" + batchText(3));
  }
}

// Enter alone ends the batch without a file, but not without a trace: it goes to the end
// of zahozeno.vlr, silently, and the remembered name is forgotten.
TEST_F(BatchFilesTest, SaveQuestionWithEnterAloneKeepsTheBatchInZahozeno) {
  fillBatch(entry, 3);
  entry.lastOutputFileName = "odABC.dat";
  console.addKeys(keys({"Enter"}));
  EXPECT_EQ(askSaveBatch(s, pieces.entry), SaveAnswer::DONE);
  EXPECT_EQ(entry.lastOutputFileName, "");
  EXPECT_EQ(disk.files(), std::vector<std::string>{START + "zahozeno.vlr"});
  EXPECT_EQ(fileOr(disk, START + "zahozeno.vlr"), batchText(3));
  EXPECT_EQ(console.bells(), 0);
  const CellGrid& asking = console.screenAtKey(0);
  EXPECT_EQ(asking.text(3, 42, 37), "Pokud chcete ulozit stavajici odhady,");
  EXPECT_EQ(asking.text(4, 42, 35), "napiste jmeno souboru, jinak ENTER.");
  EXPECT_EQ(asking.text(5, 42, 7), "Soubor:");
  EXPECT_EQ(asking.at(3, 42).fg, LIGHT_GREY);
  EXPECT_EQ(asking.at(3, 42).bg, RED);
  EXPECT_EQ(asking.at(2, 40).fg, YELLOW);
  EXPECT_EQ(asking.at(7, 40).ch, 200) << "the box ends on row 7";
  EXPECT_EQ(asking.at(5, 50).fg, MAIN_COLOR) << "the answer bar";
  EXPECT_EQ(asking.at(5, 72).ch, CHAR_FULL_BLOCK) << "the answer bar";
  EXPECT_EQ(asking.at(5, 49).ch, '_') << "the field's cursor mark";
  expectWiped(ui.grid(), 2, 40, 7, 79);

  // The next batch thrown away goes after it.
  fillBatch(entry, 2, " 2");
  console.addKeys(keys({"Enter"}));
  EXPECT_EQ(askSaveBatch(s, pieces.entry), SaveAnswer::DONE);
  EXPECT_EQ(fileOr(disk, START + "zahozeno.vlr"), batchText(3) + batchText(2, " 2"));
}

// zahozeno.vlr past its limit loses whole lines from its front, never the batch just
// thrown away: what stays is the longest tail within the limit that starts on a line.
TEST_F(BatchFilesTest, ZahozenoIsCutBackToItsLimitFromItsFront) {
  const std::string line = std::string(148, 'o') + "\r\n";  // 150 bytes
  std::string older;
  while (older.size() + line.size() <= DISCARD_FILE_LIMIT) older += line;
  disk.addFile(START + "zahozeno.vlr", "the oldest line\r\n" + older);
  fillBatch(entry, 3);
  console.addKeys(keys({"Enter"}));
  EXPECT_EQ(askSaveBatch(s, pieces.entry), SaveAnswer::DONE);
  const std::string kept = fileOr(disk, START + "zahozeno.vlr");
  EXPECT_LE(kept.size(), DISCARD_FILE_LIMIT);
  EXPECT_GT(kept.size() + line.size(), DISCARD_FILE_LIMIT) << "no more cut than needed";
  EXPECT_EQ(kept.substr(kept.size() - batchText(3).size()), batchText(3));
  EXPECT_EQ(kept.substr(0, line.size()), line) << "cut at a line's start";
  EXPECT_EQ(fileOr(disk, START + "zahozeno.new"), "<missing>");
}

// zahozeno.vlr cannot take the batch: the question comes again, saying so, and the batch
// is still there; the observer frees space and Enter goes through, or Esc keeps the batch.
TEST_F(BatchFilesTest, SaveQuestionAsksAgainWhenZahozenoCannotTakeTheBatch) {
  fillBatch(entry, 3);
  disk.addFile(START + "zahozeno.vlr", "an older batch\r\n");
  disk.setDiskFullAfter(100);
  console.addKeys(keys({"Enter"}));
  console.whenKeysRunOut([&] {
    if (console.keysRead() == 1) {
      disk.clearFailures();
      console.addKeys(keys({"Enter"}));
    }
  });
  EXPECT_EQ(askSaveBatch(s, pieces.entry), SaveAnswer::DONE);
  const CellGrid& again = console.screenAtKey(1);
  EXPECT_EQ(again.text(3, 42, 37), "Pokud chcete ulozit stavajici odhady,");
  EXPECT_EQ(again.text(7, 42, 35), "Nelze je odlozit do 'zahozeno.vlr':");
  EXPECT_EQ(again.text(8, 42, 13), "Disk je plny.");
  EXPECT_EQ(again.at(7, 42).fg, YELLOW);
  EXPECT_EQ(again.at(9, 40).ch, 200) << "the box grown by two rows";
  EXPECT_EQ(again.text(5, 49, 1), "_") << "an empty field again";
  EXPECT_EQ(fileOr(disk, START + "zahozeno.vlr"), "an older batch\r\n" + batchText(3)) << "once";
  expectWiped(ui.grid(), 2, 40, 9, 79);

  // Still full: Esc gives the batch back, zahozeno.vlr as it was.
  fillBatch(entry, 2, " 2");
  disk.setDiskFullAfter(0);
  console.whenKeysRunOut({});
  console.addKeys(keys({"Enter", "Esc"}));
  EXPECT_EQ(askSaveBatch(s, pieces.entry), SaveAnswer::CANCELLED);
  EXPECT_EQ(entry.count(), 2);
  disk.clearFailures();
  EXPECT_EQ(fileOr(disk, START + "zahozeno.vlr"), "an older batch\r\n" + batchText(3));
}

TEST_F(BatchFilesTest, SaveQuestionWithEscKeepsEverything) {
  fillBatch(entry, 3);
  entry.lastOutputFileName = "odABC.dat";
  console.addKeys(keys({"o", "d", "Esc"}));
  EXPECT_EQ(askSaveBatch(s, pieces.entry), SaveAnswer::CANCELLED);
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
  EXPECT_EQ(askSaveBatch(s, pieces.entry), SaveAnswer::DONE);
  EXPECT_EQ(console.screenAtKey(1).text(20, 4, 12), "help line 25");
  EXPECT_EQ(console.screenAtKey(1).text(22, 4, 12), "help line 27");
  EXPECT_EQ(entry.lastOutputFileName, "noc,1") << "the comma stays a comma";
  EXPECT_EQ(fileOr(disk, START + "noc,1"), batchText(2));
  EXPECT_EQ(console.keysLeft(), 0u);
}

// The batch is ended only once it is written: an export that cannot open its file gives
// its message and hands the batch back to command mode, name remembered.
TEST_F(BatchFilesTest, SaveQuestionWhoseExportCannotOpenKeepsTheBatch) {
  fillBatch(entry, 3);
  disk.setDriveNotReady('B');
  const std::vector<std::string> before = disk.files();
  console.addKeys(keys({"B", ":", "o", "d", "Enter", "x", "y"}));
  EXPECT_EQ(askSaveBatch(s, pieces.entry), SaveAnswer::CANCELLED);
  EXPECT_EQ(console.screenAtKey(5).text(3, 47, 24), "Jednotka neni pripravena");
  EXPECT_EQ(console.keysLeft(), 0u);
  EXPECT_EQ(entry.count(), 3);
  EXPECT_EQ(entry.lastOutputFileName, "B:od");
  EXPECT_EQ(disk.files(), before);
}

TEST_F(BatchFilesTest, BackupReplacesZalohaWhole) {
  disk.addFile(START + "zaloha.vlr", "an older batch, longer than this one will be\r\n" + batchText(12));
  fillBatch(entry, 10);
  console.keepEveryShow();
  writeBackup(s, pieces.entry);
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

// A backup that fails (its drive not ready, the disk full at its fourth line or at its
// flush) warns on row 25 in yellow on red after the failure's two beeps, waits for no key,
// keeps the old backup; the next one tries again. When the batch's working file failed as
// well, the warning names that file, whichever name the batch has, and its own warning
// stands again once the backup is written.
TEST(BackupFailure, WarnsOnRow25AndKeepsTheOldBackup) {
  struct Case {
    const char* what;
    int failingOperation;  // 0: the drive is not ready
    bool workingFileUnsaved;
    std::string workingFile;
    std::string warning;
    std::string afterRetry;  // row 25 once the backup is written; empty: blank
  };
  const Case cases[] = {
      {"drive not ready", 0, false, "rozpracovano.vlr",
       "Pozor: zalohu 'zaloha.vlr' nelze zapsat: Jednotka neni pripravena.", ""},
      {"full at the fourth line", 5, false, "rozpracovano.vlr", "Pozor: zalohu 'zaloha.vlr' nelze zapsat: Disk je plny.",
       ""},
      {"full at the flush", 22, true, "rozpracovano.vlr",
       "Pozor: 'rozpracovano.vlr' ani 'zaloha.vlr' nelze zapsat: Disk je plny.",
       "Pozor: 'rozpracovano.vlr' nelze zapsat, odhady jsou zatim jen v pameti."},
      {"full at the flush, the batch under its other name", 22, true, "rozpracovano-2.vlr",
       "Pozor: 'rozpracovano-2.vlr' ani 'zaloha.vlr' nelze zapsat: Disk je plny.",
       "Pozor: 'rozpracovano-2.vlr' nelze zapsat, odhady jsou zatim jen v pameti."},
      {"full at the flush, no name free for the batch", 22, true, "",
       "Pozor: odhady jen v pameti, ani 'zaloha.vlr' nelze zapsat: Disk je plny.",
       "Pozor: odhady nelze ulozit na disk, jsou zatim jen v pameti."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession t;
    t.disk.addFile(START + "zaloha.vlr", batchText(10));
    fillBatch(t.entry, 20);
    t.entry.unfinishedBatchUnsaved = c.workingFileUnsaved;
    t.entry.unfinishedBatchFile = c.workingFile;
    if (c.failingOperation > 0) {
      t.disk.failOperation(c.failingOperation, DOS_DISK_FULL);
    } else {
      t.disk.setDriveNotReady('A');  // the program's folder
    }
    writeBackup(t.s, t.pieces.entry);
    t.disk.clearFailures();
    EXPECT_EQ(t.console.keysRead(), 0u);
    EXPECT_EQ(t.console.bells(), 2);
    const CellGrid& g = t.ui.grid();
    EXPECT_EQ(g.rowText(25), c.warning + std::string(80 - c.warning.size(), ' '));
    EXPECT_EQ(g.at(25, 1).fg, YELLOW);
    EXPECT_EQ(g.at(25, 80).bg, RED);
    EXPECT_EQ(fileOr(t.disk, START + "zaloha.vlr"), batchText(10));
    EXPECT_EQ(fileOr(t.disk, START + "zaloha.new"), "<missing>");
    EXPECT_EQ(fileOr(t.disk, START + "zachrana.vlr"), "<missing>") << "not the emergency screen";
    EXPECT_EQ(t.entry.count(), 20);

    writeBackup(t.s, t.pieces.entry);
    EXPECT_EQ(fileOr(t.disk, START + "zaloha.vlr"), batchText(20)) << "tried again";
    EXPECT_EQ(t.ui.grid().rowText(25), c.afterRetry + std::string(80 - c.afterRetry.size(), ' '));
    EXPECT_EQ(t.ui.grid().at(25, 80).bg, c.afterRetry.empty() ? LIGHT_GREY : RED);
  }
}

// Row 25 after writes of the batch's working file and backups, each written or refused:
// the warning of every file whose last write failed stands, whichever write came last, and
// the row is blank when none did.
TEST(BackupFailure, Row25WarnsOfEachFileWhoseLastWriteFailed) {
  enum Write { WORKING_REFUSED, WORKING_WRITTEN, BACKUP_REFUSED, BACKUP_WRITTEN };
  struct Case {
    const char* what;
    std::vector<Write> writes;
    std::string row25;  // empty: blank
  };
  const std::string working = "Pozor: 'rozpracovano.vlr' nelze zapsat, odhady jsou zatim jen v pameti.";
  const std::string backup = "Pozor: zalohu 'zaloha.vlr' nelze zapsat: Disk je plny.";
  const std::string both = "Pozor: 'rozpracovano.vlr' ani 'zaloha.vlr' nelze zapsat: Disk je plny.";
  const Case cases[] = {
      {"a backup written while the working file fails", {WORKING_REFUSED, BACKUP_WRITTEN}, working},
      {"a backup written after both failed", {WORKING_REFUSED, BACKUP_REFUSED, BACKUP_WRITTEN}, working},
      {"the working file written while the backup fails", {BACKUP_REFUSED, WORKING_WRITTEN}, backup},
      {"the working file written after both failed", {WORKING_REFUSED, BACKUP_REFUSED, WORKING_WRITTEN}, backup},
      {"the working file refused after the backup was", {BACKUP_REFUSED, WORKING_REFUSED}, both},
      {"both written again", {WORKING_REFUSED, BACKUP_REFUSED, WORKING_WRITTEN, BACKUP_WRITTEN}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenSession t;
    t.clearToBlue();
    fillBatch(t.entry, 10);
    for (const Write write : c.writes) {
      if (write == WORKING_REFUSED) t.disk.failPath("rozpracovano.new", DOS_DISK_FULL);
      if (write == BACKUP_REFUSED) t.disk.failPath("zaloha.new", DOS_DISK_FULL);
      if (write == WORKING_REFUSED || write == WORKING_WRITTEN) {
        saveUnfinishedBatch(t.s, t.pieces.entry);
      } else {
        writeBackup(t.s, t.pieces.entry);
      }
      t.disk.clearFailures();
    }
    const CellGrid& g = t.ui.grid();
    EXPECT_EQ(g.rowText(25), c.row25 + std::string(80 - c.row25.size(), ' '));
    EXPECT_EQ(g.at(25, 1), (c.row25.empty() ? Cell{' ', BLUE, LIGHT_GREY} : Cell{'P', YELLOW, RED}));
    EXPECT_EQ(g.at(25, 80).bg, c.row25.empty() ? LIGHT_GREY : RED);
  }
}

// Killed at each step of a backup (the scratch file's open, its lines, the flush, the
// close, the swap): zaloha.vlr is the old backup whole, or the new one after the swap.
TEST(BackupCrash, LeavesTheOldBackupWhole) {
  int operations = 0;
  {
    ScreenSession t;
    fillBatch(t.entry, 20);
    const int before = t.disk.operationCount();
    writeBackup(t.s, t.pieces.entry);
    operations = t.disk.operationCount() - before;
  }
  ASSERT_GE(operations, 24);  // open, 20 lines, flush, close, swap
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE("killed at operation " + std::to_string(n));
    ScreenSession t;
    t.disk.addFile(START + "zaloha.vlr", batchText(10));
    fillBatch(t.entry, 20);
    t.disk.crashAtOperation(n);
    EXPECT_THROW(writeBackup(t.s, t.pieces.entry), SimulatedCrash);
    EXPECT_EQ(fileOr(t.disk, START + "zaloha.vlr"), batchText(10));
  }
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
      DomainStates states;
      for (int mark = 1;; ++mark) {
        fillBatch(states.entry, MAX_OBSERVATIONS, " backup " + std::to_string(mark));
        writeBackup(s, states.pieces.entry);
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
