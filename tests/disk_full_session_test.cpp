// Whole nights of zorlog on the in-memory disk that fills up at any one write: every
// observation typed ends up in exactly one of the files meant to hold it (the export, the
// batches thrown away, the rescue of an unfinished batch), byte for byte, and the program
// never ends by itself on the way. The observer is a careful one: told that something
// could not be written (row 25, a box, the question asked again), he frees space and goes
// on, and a batch he sees is only in memory he saves before he leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/zorlog_program.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

// Observation i (from 0) of a batch: the three stars in turn, two minutes apart from 21:30.
Keys observation(int i) {
  static const char* const stars[] = {"ss cyg", "r crb", "u gem"};
  static const char* const estimates[] = {"a3v5b", "a1v1b", "a2v2b"};
  const int minutes = 21 * 60 + 30 + 2 * i;
  std::string time = std::to_string(minutes / 60) + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
  return keys({stars[i % 3], "Enter", estimates[i % 3], "Enter", time, "Enter"});
}

// The first observation of the night of 15 October.
const std::string FIRST_LINE = "SS Cyg    2451833.396   8.80      2000-10-15.896      KRA       A3V5B\r\n";

struct Batch {
  const char* date;
  int observations;
};
// Exported through the save question, thrown away with Enter alone, left unfinished: 25
// observations, two of the batches with a backup at their tenth.
const Batch EXPORTED{"2000 10 15", 11};
const Batch DISCARDED{"2000 10 16", 10};
const Batch UNFINISHED{"2000 10 17", 4};
const Keys SAVE_TO_EXPORT = keys({"Esc", "noc.dat", "Enter"});

// Gives zorlog the keys of the night as it asks for them, looking at the screen.
class CarefulObserver {
 public:
  explicit CarefulObserver(Bench& bench) : b_(bench) {
    b_.console.whenKeysRunOut([this] { next(); });
  }
  ~CarefulObserver() { b_.console.whenKeysRunOut({}); }

  int timesSpaceFreed = 0;
  // The program never got where the night leads (the observer stopped typing).
  bool lostTheWay = false;
  // The unfinished batch was seen only in memory at the end and saved to the export.
  bool savedTheLastBatch = false;

 private:
  enum class Phase { START, TYPING, SAVING, DISCARDING, DONE };

  const Batch& batch() const { return batch_ == 0 ? EXPORTED : batch_ == 1 ? DISCARDED : UNFINISHED; }
  const CellGrid& screen() const { return b_.console.screen(); }
  void add(const Keys& k) { b_.console.addKeys(k); }

  void freeSpaceWhenTold() {
    const bool told = screen().text(25, 1, 6) == "Pozor:" || screen().text(4, 47, 23) == "Soubor zustal, jak byl." ||
                      screen().text(7, 42, 16) == "Nelze je odlozit";
    if (!told) return;
    b_.disk.clearFailures();
    ++timesSpaceFreed;
  }

  void startBatch() {
    if (batch_ == 0) add(keys({"Enter"}));  // from the main menu
    add(keys({"n", "kra", "Enter", batch().date, "Enter", "a", "Enter"}));
    typed_ = 0;
    phase_ = Phase::TYPING;
  }

  void next() {
    // A night takes about 60 rounds; a program that went astray gets no more keys.
    if (++rounds_ > 200) {
      lostTheWay = true;
      return;
    }
    const bool warned = screen().text(25, 1, 6) == "Pozor:";
    freeSpaceWhenTold();
    switch (phase_) {
      case Phase::START:
        startBatch();
        return;
      case Phase::TYPING:
        if (typed_ < batch().observations) {
          add(observation(typed_++));
        } else if (batch_ == 0) {
          add(keys({"Esc"}) + SAVE_TO_EXPORT);
          phase_ = Phase::SAVING;
        } else if (batch_ == 1) {
          add(keys({"Esc", "Esc", "Enter"}));
          phase_ = Phase::DISCARDING;
        } else if (warned) {
          savedTheLastBatch = true;
          add(keys({"Esc"}) + SAVE_TO_EXPORT);
          phase_ = Phase::SAVING;
        } else {
          phase_ = Phase::DONE;  // and the run dies here
        }
        return;
      case Phase::SAVING:
        if (screen().text(5, 68, 7) == "Hotovo.") {
          add(keys({"x"}));
          ++batch_;
          phase_ = batch_ > 2 ? Phase::DONE : Phase::START;
        } else {
          add(keys({"x", "x"}) + SAVE_TO_EXPORT);  // the box's two keys, then again
        }
        return;
      case Phase::DISCARDING:
        if (screen().text(7, 42, 16) == "Nelze je odlozit") {
          add(keys({"Enter"}));
        } else {
          ++batch_;
          startBatch();
        }
        return;
      case Phase::DONE:
        return;
    }
  }

  Bench& b_;
  Phase phase_ = Phase::START;
  int batch_ = 0;
  int typed_ = 0;
  int rounds_ = 0;
};

struct Files {
  std::string exported, discarded, rescued, working;
};

struct NightResult {
  RunResult night;
  RunResult restart;
  Files files;
  int timesSpaceFreed = 0;
  bool lostTheWay = false;
  bool savedTheLastBatch = false;
  std::vector<size_t> writes;  // of the night
};

// The night on a fresh disk that fills at its write number `fullAt` (from 1; 0: never),
// then a start with room again.
NightResult runNight(int fullAt, const std::vector<size_t>& writesOfAFullNight) {
  Bench bench;
  bench.installProgram(threeStarCatalogue());
  bench.disk.changeDirectory("A:\\");
  bench.disk.keepWriteSizes();
  if (fullAt > 0) {
    size_t room = writesOfAFullNight[static_cast<size_t>(fullAt - 1)] / 2;  // the write gets half its bytes in
    for (int w = 0; w + 1 < fullAt; ++w) room += writesOfAFullNight[static_cast<size_t>(w)];
    bench.disk.setDiskFullAfter(room);
  }
  NightResult r;
  {
    CarefulObserver observer(bench);
    ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
    r.night = program.run();
    r.timesSpaceFreed = observer.timesSpaceFreed;
    r.lostTheWay = observer.lostTheWay;
    r.savedTheLastBatch = observer.savedTheLastBatch;
  }
  r.writes = bench.disk.writeSizes();
  bench.disk.clearFailures();
  bench.disk.changeDirectory("A:\\");
  bench.console.addKeys(keys({"x"}));  // the rescue's box, if any
  ZorlogProgram restarted(bench.console, bench.sound, bench.clock, bench.disk);
  r.restart = restarted.run();
  r.files = {bench.programFile("noc.dat"), bench.programFile("zahozeno.vlr"), bench.programFile("zachrana.vlr"),
             bench.programFile("rozpracovano.vlr")};
  for (const std::string& path : bench.disk.files()) {
    EXPECT_EQ(path.find(".new"), std::string::npos) << path << " left behind";
    EXPECT_EQ(path.find("zorlog.err"), std::string::npos) << "nothing was fatal";
  }
  return r;
}

size_t linesIn(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(DiskFullSession, EveryObservationEndsUpInExactlyOneFileWhereverTheDiskFills) {
  const NightResult clean = runNight(0, {});
  ASSERT_TRUE(clean.night.keysExhausted) << "the night ends only when the observer stops";
  EXPECT_EQ(clean.timesSpaceFreed, 0);
  EXPECT_FALSE(clean.lostTheWay);
  ASSERT_EQ(linesIn(clean.files.exported), 11u);
  EXPECT_EQ(clean.files.exported.substr(0, FIRST_LINE.size()), FIRST_LINE);
  ASSERT_EQ(linesIn(clean.files.discarded), 10u);
  ASSERT_EQ(linesIn(clean.files.rescued), 4u) << "the unfinished batch, rescued at the restart";
  EXPECT_EQ(clean.files.working, "<missing>");
  // Working file after each of the 25, two backups of 10 lines, the export's 11 lines,
  // zahozeno.vlr's one append: every one of them is a place where the disk may fill.
  ASSERT_EQ(clean.writes.size(), 25u + 2 * 10 + 11 + 1);

  for (int k = 1; k <= static_cast<int>(clean.writes.size()); ++k) {
    SCOPED_TRACE("the disk full from write " + std::to_string(k));
    const NightResult r = runNight(k, clean.writes);
    EXPECT_TRUE(r.night.keysExhausted) << "ended by itself, status " << r.night.status;
    EXPECT_GE(r.timesSpaceFreed, 1) << "the full disk was never told";
    EXPECT_FALSE(r.lostTheWay);
    EXPECT_TRUE(r.restart.keysExhausted);
    const std::string lastBatch = clean.files.rescued;
    EXPECT_EQ(r.files.exported, clean.files.exported + (r.savedTheLastBatch ? lastBatch : ""));
    EXPECT_EQ(r.files.discarded, clean.files.discarded);
    EXPECT_EQ(r.files.rescued, r.savedTheLastBatch ? "<missing>" : lastBatch);
    EXPECT_EQ(r.files.working, "<missing>");
  }
}

// A night thrown away by Enter alone is in zahozeno.vlr, and the help of the save question
// says where it goes.
TEST(DiskFullSession, ANightThrownAwayIsInZahozeno) {
  Bench bench;
  bench.installProgram(threeStarCatalogue());
  bench.disk.changeDirectory("A:\\");
  bench.console.addKeys(keys({"Enter", "n", "kra", "Enter", "2000 10 15", "Enter", "a", "Enter"}) + observation(0) +
                        observation(1) + keys({"Esc", "Esc", "F1", "x", "Enter", "Esc", "Up", "Enter"}));
  ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
  const RunResult r = program.run();
  EXPECT_FALSE(r.keysExhausted);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(bench.programFile("zahozeno.vlr").substr(0, FIRST_LINE.size()), FIRST_LINE);
  EXPECT_EQ(linesIn(bench.programFile("zahozeno.vlr")), 2u);
  EXPECT_EQ(bench.programFile("rozpracovano.vlr"), "<missing>");
  const size_t helpShown = bench.console.keysRead() - 5;  // the key that closes the help
  EXPECT_NE(bench.console.screenAtKey(helpShown).rowText(22).find("zahozeno.vlr"), std::string::npos)
      << bench.console.screenAtKey(helpShown).rowText(22);
}

}  // namespace
}  // namespace zorlog
