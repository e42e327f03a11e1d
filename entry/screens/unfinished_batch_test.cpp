// The batch's working file through the scripted console and the virtual disk: written whole
// or not at all, a failure only warned about on row 25, and the start-up rescue into
// zachrana.vlr with its box, on every path where a file fails.
#include "entry/screens/unfinished_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/colors.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

const std::string START = BENCH_START + "/";
const std::string WORKING = START + "rozpracovano.vlr";
const std::string RESCUE = START + "zachrana.vlr";
const std::string WARNING = "Pozor: 'rozpracovano.vlr' nelze zapsat, odhady jsou zatim jen v pameti.";

std::string outputLine(int i) {
  return "SS Cyg    2451834." + std::to_string(100 + i) + "   8.80      2000-10-15.875      ABC       A3V5B";
}

void fillBatch(EntryScreenState& entry, int count) {
  for (int i = 1; i <= count; ++i) entry.observations[FIRST_LIST_POSITION + i - 1].outputLine = outputLine(i);
  entry.nextFreeRow = FIRST_LIST_POSITION + count;
}

std::string batchText(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += outputLine(i) + "\r\n";
  return text;
}

std::string fileOr(const VirtualDisk& disk, const std::string& hostPath) {
  return disk.file(hostPath).value_or("<missing>");
}

struct UnfinishedBatchTest : ::testing::Test, ScreenSession {
  UnfinishedBatchTest() { clearToBlue(); }
};

TEST_F(UnfinishedBatchTest, EachSaveReplacesTheFileByTheWholeBatch) {
  fillBatch(entry, 3);
  saveUnfinishedBatch(s, pieces.entry);
  EXPECT_EQ(fileOr(disk, WORKING), batchText(3));
  fillBatch(entry, 1);  // a batch that shrank: nothing of the longer one stays
  saveUnfinishedBatch(s, pieces.entry);
  EXPECT_EQ(fileOr(disk, WORKING), batchText(1));
  fillBatch(entry, 0);
  saveUnfinishedBatch(s, pieces.entry);
  EXPECT_EQ(fileOr(disk, WORKING), "");
  EXPECT_EQ(disk.files(), std::vector<std::string>{WORKING}) << "no scratch file left";
  EXPECT_EQ(console.bells(), 0);
  EXPECT_EQ(ui.grid().rowText(25), std::string(80, ' ')) << "nothing shown when all goes well";
  EXPECT_FALSE(s.files.expectingFailure());
}

// A full disk, a folder that cannot be written, a failing flush or swap: the old file stays
// whole, the batch stays, no key is waited for, row 25 warns, and the next save that
// succeeds puts the file right and takes the warning away.
TEST(UnfinishedBatchWriteFailure, KeepsTheOldFileAndTheBatchAndOnlyWarns) {
  struct Case {
    const char* name;
    void (*inject)(VirtualDisk&);
  };
  const Case cases[] = {
      {"disk full", [](VirtualDisk& d) { d.setDiskFullAfter(100); }},
      {"scratch file refused", [](VirtualDisk& d) { d.failPath("rozpracovano.new", DOS_PERMISSION_DENIED); }},
      {"drive not ready", [](VirtualDisk& d) { d.setDriveNotReady('A'); }},
      // the bits asked, the open, the bits set, the write, the flush, the close, the swap
      {"flush fails", [](VirtualDisk& d) { d.failOperation(5, DOS_DEVICE_IO_ERROR); }},
      {"swap fails", [](VirtualDisk& d) { d.failOperation(7, DOS_DEVICE_IO_ERROR); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenSession t;
    t.clearToBlue();
    EntryScreenState& entry = t.entry;
    fillBatch(entry, 2);
    saveUnfinishedBatch(t.s, t.pieces.entry);
    fillBatch(entry, 5);
    c.inject(t.disk);
    t.ui.setColor(WHITE, RED);
    t.ui.moveTo(7, 9);
    saveUnfinishedBatch(t.s, t.pieces.entry);
    t.disk.clearFailures();
    EXPECT_EQ(fileOr(t.disk, WORKING), batchText(2));
    EXPECT_EQ(fileOr(t.disk, START + "rozpracovano.new"), "<missing>");
    EXPECT_EQ(entry.count(), 5);
    EXPECT_EQ(t.console.keysRead(), 0u);
    EXPECT_EQ(t.console.bells(), 2) << "the two beeps of a failing file operation";
    const CellGrid& warned = t.ui.grid();
    EXPECT_EQ(warned.rowText(25), WARNING + std::string(80 - WARNING.size(), ' '));
    EXPECT_EQ(warned.at(25, 1), (Cell{'P', YELLOW, RED}));
    EXPECT_EQ(warned.at(25, 80).bg, RED);
    EXPECT_EQ(t.ui.foreground(), WHITE) << "the caller's colours and position are kept";
    EXPECT_EQ(t.ui.background(), RED);
    EXPECT_EQ(t.ui.row(), 7);
    EXPECT_EQ(t.ui.column(), 9);
    EXPECT_FALSE(t.s.files.expectingFailure());

    // The disk is back: the next change writes the whole batch and wipes the warning.
    saveUnfinishedBatch(t.s, t.pieces.entry);
    EXPECT_EQ(fileOr(t.disk, WORKING), batchText(5));
    EXPECT_EQ(t.ui.grid().rowText(25), std::string(80, ' '));
    EXPECT_EQ(t.ui.grid().at(25, 1).bg, LIGHT_GREY) << "the row as the backup leaves it";
    EXPECT_FALSE(entry.unfinishedBatchUnsaved);
  }
}

// Killed at every step of the write: the file is the old batch whole, or the new one.
TEST(UnfinishedBatchCrash, LeavesTheOldOrTheNewBatchWhole) {
  int operations = 0;
  {
    ScreenSession t;
    fillBatch(t.entry, 2);
    saveUnfinishedBatch(t.s, t.pieces.entry);
    fillBatch(t.entry, 7);
    const int before = t.disk.operationCount();
    saveUnfinishedBatch(t.s, t.pieces.entry);
    operations = t.disk.operationCount() - before;
  }
  ASSERT_GE(operations, 6);
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE("killed at operation " + std::to_string(n));
    ScreenSession t;
    fillBatch(t.entry, 2);
    saveUnfinishedBatch(t.s, t.pieces.entry);
    fillBatch(t.entry, 7);
    t.disk.crashAtOperation(n);
    EXPECT_THROW(saveUnfinishedBatch(t.s, t.pieces.entry), SimulatedCrash);
    const std::string left = fileOr(t.disk, WORKING);
    EXPECT_TRUE(left == batchText(2) || left == batchText(7)) << left;
  }
}

TEST_F(UnfinishedBatchTest, RemovalTakesTheFileAndIsQuietWhenThereIsNone) {
  fillBatch(entry, 2);
  saveUnfinishedBatch(s, pieces.entry);
  removeUnfinishedBatch(s, pieces.entry);
  removeUnfinishedBatch(s, pieces.entry);
  EXPECT_EQ(fileOr(disk, WORKING), "<missing>");
  EXPECT_EQ(console.bells(), 0);
  // A file that cannot be removed is no fatal failure: two beeps, and it stays.
  saveUnfinishedBatch(s, pieces.entry);
  disk.failPath("rozpracovano.vlr", DOS_PERMISSION_DENIED);
  removeUnfinishedBatch(s, pieces.entry);
  disk.clearFailures();
  EXPECT_EQ(fileOr(disk, WORKING), batchText(2));
  EXPECT_EQ(console.bells(), 2);
  EXPECT_EQ(entry.count(), 2) << "removing the file leaves the batch to its screen";
}

// The start-up rescue: what the start folder holds before, what it holds after, the name
// the next batch's working file takes, and what the box says, for each way it can go.
using Files = std::map<std::string, std::string>;  // name in the start folder, bytes

struct RescueCase {
  const char* name;
  Files before;
  void (*inject)(VirtualDisk&);
  Files after;
  std::string workingFile;       // of the next batch
  std::vector<std::string> box;  // of the first box: rows 13.. from column 12; empty: no box
  bool warns;
  size_t boxes = 1;
};

const std::string LINES_3 =
    "SS Cyg    2451833.396   8.50      2000-10-15.896      KRA       A3V4B\r\n"
    "U Gem     2451833.448   9.25      2000-10-15.948      KRA       A2V5B, B2V2C\r\n"
    "R CrB     2451833.458   6.20      2000-10-15.958      KRA       A2V1B\r\n";
// The bench's clock: 15 October 2000, 21:03:44.
const std::string ASIDE = "rozpracovano-20001015-210344.vlr";

Files filesIn(const VirtualDisk& disk, const std::string& folder) {
  Files found;
  for (const std::string& path : disk.files()) {
    if (path.rfind(folder, 0) == 0) found[path.substr(folder.size())] = *disk.file(path);
  }
  return found;
}

TEST(UnfinishedBatchRescue, AtStartUp) {
  const std::string older = "an older rescue\r\n";
  const std::string rescued3 = "Odhadu pripsanych do 'zachrana.vlr': 3";
  const std::vector<RescueCase> cases = {
      {"no file", {}, nullptr, {}, "rozpracovano.vlr", {}, false},
      {"an empty file goes without a word", {{"rozpracovano.vlr", ""}}, nullptr, {}, "rozpracovano.vlr", {}, false},
      {"three lines into a new rescue file", {{"rozpracovano.vlr", LINES_3}}, nullptr, {{"zachrana.vlr", LINES_3}},
       "rozpracovano.vlr", {"Posledni seznam odhadu nebyl ukoncen.", rescued3, "Zmackni klavesu..."}, false},
      {"behind an older rescue whose last line lacks its end",
       {{"rozpracovano.vlr", LINES_3}, {"zachrana.vlr", "an older rescue"}}, nullptr,
       {{"zachrana.vlr", "an older rescue\r\n" + LINES_3}}, "rozpracovano.vlr",
       {"Posledni seznam odhadu nebyl ukoncen.", rescued3, "Zmackni klavesu..."}, false},
      {"a last line without its end, read as a line", {{"rozpracovano.vlr", "SS Cyg    2451833.396   8.50"}},
       nullptr, {{"zachrana.vlr", "SS Cyg    2451833.396   8.50\r\n"}}, "rozpracovano.vlr",
       {"Posledni seznam odhadu nebyl ukoncen.", "Odhadu pripsanych do 'zachrana.vlr': 1", "Zmackni klavesu..."},
       false},
      // the look, then the read
      {"working file cannot be read: moved aside", {{"rozpracovano.vlr", LINES_3}, {"zachrana.vlr", older}},
       [](VirtualDisk& d) { d.failOperation(2, DOS_DEVICE_IO_ERROR); }, {{ASIDE, LINES_3}, {"zachrana.vlr", older}},
       "rozpracovano.vlr",
       {"Soubor 'rozpracovano.vlr' s neukoncenym", "seznamem odhadu nelze precist;",
        "je nyni v souboru '" + ASIDE + "'.", "Zmackni klavesu..."},
       true},
      {"disk full while appending: moved aside", {{"rozpracovano.vlr", LINES_3}, {"zachrana.vlr", older}},
       [](VirtualDisk& d) { d.setDiskFullAfter(80); }, {{ASIDE, LINES_3}, {"zachrana.vlr", older}},
       "rozpracovano.vlr",
       {"Posledni seznam odhadu (3) nebyl ukoncen a nelze", "jej pripsat do souboru 'zachrana.vlr';",
        "je nyni v souboru '" + ASIDE + "'.", "Zmackni klavesu..."},
       true},
      {"rescue file refused, the name of now taken: numbered",
       {{"rozpracovano.vlr", LINES_3}, {"zachrana.vlr", older}, {ASIDE, "an earlier one\r\n"}},
       [](VirtualDisk& d) { d.failPath("zachrana.vlr", DOS_PERMISSION_DENIED); },
       {{ASIDE, "an earlier one\r\n"}, {"rozpracovano-20001015-210344-2.vlr", LINES_3}, {"zachrana.vlr", older}},
       "rozpracovano.vlr",
       {"Posledni seznam odhadu (3) nebyl ukoncen a nelze", "jej pripsat do souboru 'zachrana.vlr';",
        "je nyni v souboru 'rozpracovano-20001015-210344-2.vlr'.", "Zmackni klavesu..."},
       true},
      {"neither read nor renamed: stays, the next batch goes elsewhere", {{"rozpracovano.vlr", LINES_3}},
       [](VirtualDisk& d) { d.failPath("rozpracovano.vlr", DOS_PERMISSION_DENIED); },
       {{"rozpracovano.vlr", LINES_3}}, "rozpracovano-2.vlr",
       {"Soubor 'rozpracovano.vlr' s neukoncenym", "seznamem odhadu nelze precist;",
        "zustava v souboru 'rozpracovano.vlr'.", "Nove odhady se budou ukladat do 'rozpracovano-2.vlr'.",
        "Zmackni klavesu..."},
       true},
      {"the other name of an earlier such start is rescued too",
       {{"rozpracovano.vlr", LINES_3}, {"rozpracovano-2.vlr", "SS Cyg    2451834.100\r\n"}},
       [](VirtualDisk& d) { d.failPath("rozpracovano.vlr", DOS_PERMISSION_DENIED); },
       {{"rozpracovano.vlr", LINES_3}, {"zachrana.vlr", "SS Cyg    2451834.100\r\n"}}, "rozpracovano-2.vlr",
       {"Soubor 'rozpracovano.vlr' s neukoncenym", "seznamem odhadu nelze precist;",
        "zustava v souboru 'rozpracovano.vlr'.", "Nove odhady se budou ukladat do 'rozpracovano-2.vlr'.",
        "Zmackni klavesu..."},
       true, 2},
      // the look, the read, the rescue file's read, its open, the write, the flush, the
      // close, the look before the removal: then the removal
      {"appended but not removed", {{"rozpracovano.vlr", LINES_3}},
       [](VirtualDisk& d) { d.failOperation(9, DOS_PERMISSION_DENIED); },
       {{"rozpracovano.vlr", LINES_3}, {"zachrana.vlr", LINES_3}}, "rozpracovano.vlr",
       {"Posledni seznam odhadu nebyl ukoncen.", rescued3, "Soubor 'rozpracovano.vlr' nelze smazat.",
        "Zmackni klavesu..."},
       true},
  };
  for (const RescueCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenSession t;
    for (const auto& [name, bytes] : c.before) t.disk.addFile(START + name, bytes);
    if (c.inject) c.inject(t.disk);
    t.console.addKeys(keys({"x", "x"}));
    rescueUnfinishedBatch(t.s, t.pieces.entry);
    t.disk.clearFailures();
    EXPECT_EQ(filesIn(t.disk, START), c.after);
    EXPECT_EQ(t.entry.unfinishedBatchFile, c.workingFile);
    EXPECT_FALSE(t.s.files.expectingFailure());
    if (c.box.empty()) {
      EXPECT_EQ(t.console.keysRead(), 0u);
      EXPECT_EQ(t.console.bells(), 0);
      continue;
    }
    ASSERT_EQ(t.console.keysRead(), c.boxes) << "each box waits for a key";
    const CellGrid& box = t.console.screenAtKey(0);
    for (size_t i = 0; i < c.box.size(); ++i) {
      EXPECT_EQ(box.text(13 + static_cast<int>(i), 12, static_cast<int>(c.box[i].size())), c.box[i]);
      EXPECT_LE(12 + c.box[i].size(), 69u) << "inside the frame";
    }
    const int bottom = std::max(17, 13 + static_cast<int>(c.box.size()));
    EXPECT_EQ(box.at(12, 10).ch, 201) << "the frame's corner";
    EXPECT_EQ(box.at(bottom, 70).ch, 188);
    EXPECT_EQ(box.at(14, 12).bg, c.warns ? RED : ALERT_COLOR);
    EXPECT_EQ(box.at(14, 12).fg, c.warns ? YELLOW : LIGHT_GREY);
    if (c.warns) {
      EXPECT_GE(t.console.bells(), 1);
    } else {
      EXPECT_EQ(t.console.bells(), 0);
    }
  }
}

// The working file of a batch whose usual name is held: the batch goes there, its removal
// takes that file, and the held one is never touched.
TEST_F(UnfinishedBatchTest, ABatchWhoseUsualFileIsHeldWritesUnderItsOtherName) {
  disk.addFile(WORKING, LINES_3);
  entry.unfinishedBatchFile = "rozpracovano-2.vlr";
  fillBatch(entry, 2);
  saveUnfinishedBatch(s, pieces.entry);
  EXPECT_EQ(fileOr(disk, START + "rozpracovano-2.vlr"), batchText(2));
  removeUnfinishedBatch(s, pieces.entry);
  EXPECT_EQ(filesIn(disk, START), (Files{{"rozpracovano.vlr", LINES_3}}));
  // No name free at all: the batch stays in memory, warned about.
  entry.unfinishedBatchFile.clear();
  saveUnfinishedBatch(s, pieces.entry);
  EXPECT_TRUE(entry.unfinishedBatchUnsaved);
  EXPECT_EQ(ui.grid().rowText(25).substr(0, 60), "Pozor: odhady nelze ulozit na disk, jsou zatim jen v pameti.");
  EXPECT_EQ(filesIn(disk, START), (Files{{"rozpracovano.vlr", LINES_3}}));
}

}  // namespace
}  // namespace zorlog
