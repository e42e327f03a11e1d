// The fatal-error path through whole runs: the emergency screen, zorlog.err, the rescue
// question and zachrana.vlr; and the rescue without asking when the program is ended from
// outside.
#include "shell/fatal_error.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "shell/zorlog_program.h"
#include "state/checkpoints.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

// A list of observations as the storing step leaves it.
void fillList(EntryScreenState& entry, int count) {
  for (int i = 0; i < count; ++i) {
    // Each line is 20 characters for numbers below 10, so 22 bytes in the rescue file with its
    // line end.
    entry.observations[FIRST_LIST_POSITION + i].outputLine = "2451834.3750  line " + std::to_string(i + 1);
  }
  // One past the last filled position, which is where writeRescueFile stops.
  entry.nextFreeRow = FIRST_LIST_POSITION + count;
}

// A screen row without its trailing blanks.
std::string trimmed(const CellGrid& g, int row) {
  std::string text = g.rowText(row);
  // On a blank row nothing is found and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct FatalTest : ::testing::Test {
  Bench bench;
  int listed = 0;
  RunResult run(const Keys& keyList) {
    bench.console.addKeys(keyList);
    ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
    fillList(program.states().entry, listed);
    return program.run();
  }
  std::string startFile(const std::string& name) {
    const auto bytes = bench.disk.file(BENCH_START + "/" + name);
    return bytes ? *bytes : "<missing>";
  }
};

// An empty zorlog.cfg raises error 62 while the last checkpoint is 31; both numbers appear on the
// screen and in the log.
TEST_F(FatalTest, EmptyConfigurationIsReadPastItsEnd) {
  bench.disk.addFile(BENCH_START + "/zorlog.cfg", "");
  RunResult r = run({});
  EXPECT_FALSE(r.keysExhausted) << "no question without a list";
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.keepScreen) << "the report is shown again after the terminal is restored";
  const CellGrid& g = r.finalScreen;
  EXPECT_EQ(g.text(1, 20, 24), "N O U Z O V Y  R E Z I M");
  EXPECT_EQ(g.at(1, 20).fg, 15);
  // The title on row 1 is followed by two empty lines, hence row 4. The numbers bring their own
  // blanks, and trimmed() drops the one after 31.
  EXPECT_EQ(trimmed(g, 4), "V programu nastala fatalni chyba cislo 62 na radku 31");
  EXPECT_EQ(trimmed(g, 5), "Informujte prosim programatora.");
  // No question is asked, so nothing stands between the message and the closing lines at row 19.
  for (int row = 6; row <= 18; ++row) EXPECT_EQ(g.rowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(trimmed(g, 19), "Omlouvame se za tyto potize zpusobene nedokonalym naprogramovanim");
  EXPECT_EQ(trimmed(g, 20), "Pokud nas budete informovat, pokusime se chybu odstranit.");
  EXPECT_EQ(trimmed(g, 21), "Informace o chybe najdete v souboru zorlog.err");
  EXPECT_EQ(bench.console.bells(), 2);
  // 34 characters before the line end
  EXPECT_EQ(startFile("zorlog.err"), "10-15-2000   21:03:44    62    31 \r\n");
}

TEST_F(FatalTest, TwoFailuresLogTwoLinesTheOlderFirst) {
  bench.disk.addFile(BENCH_START + "/zorlog.cfg", "");
  run({});
  // Only the clock changes between the runs, so the times show which run wrote which line.
  bench.clock.set(DateTime{2000, 10, 16, 1, 2, 3, 0});
  run({});
  EXPECT_EQ(startFile("zorlog.err"),
            "10-15-2000   21:03:44    62    31 \r\n"
            "10-16-2000   01:02:03    62    31 \r\n");
}

TEST_F(FatalTest, RescueQuestionSavesOnlyOnA) {
  struct Case {
    Keys answer;
    bool saved;
  };
  for (const Case& c : {Case{keys({"a", "Enter"}), true}, Case{keys({"A", "Enter"}), true},
                        Case{keys({"x", "Backspace", "a", "Enter"}), true}, Case{keys({"ano", "Enter"}), false},
                        Case{keys({"n", "Enter"}), false}, Case{keys({"Enter"}), false},
                        Case{keys({"F10", "a", "Enter"}), true}}) {
    Bench b;
    b.disk.addFile(BENCH_START + "/zorlog.cfg", "");
    b.console.addKeys(c.answer);
    ZorlogProgram program(b.console, b.sound, b.clock, b.disk);
    fillList(program.states().entry, 2);
    RunResult r = program.run();
    ASSERT_FALSE(r.keysExhausted);
    const CellGrid& g = r.finalScreen;
    EXPECT_EQ(trimmed(g, 8), "Nalezl jsem neulozena data, pravdepodobne se jedna o ztracene");
    EXPECT_EQ(trimmed(g, 9), "odhady.");
    EXPECT_EQ(g.text(10, 1, 24), "Prejete si je zachovat? ");
    const auto rescue = b.disk.file(BENCH_START + "/zachrana.vlr");
    if (c.saved) {
      ASSERT_TRUE(rescue.has_value());
      EXPECT_EQ(*rescue, "2451834.3750  line 1\r\n2451834.3750  line 2\r\n");
      EXPECT_EQ(trimmed(g, 11), "Data byla ulozena do souboru 'zachrana.vlr'");
    } else {
      EXPECT_FALSE(rescue.has_value());
      EXPECT_EQ(g.rowText(11), std::string(80, ' '));
    }
    EXPECT_EQ(trimmed(g, 19).substr(0, 12), "Omlouvame se");
  }
}

TEST_F(FatalTest, TheAnswerIsEchoed) {
  bench.disk.addFile(BENCH_START + "/zorlog.cfg", "");
  listed = 1;
  run(keys({"a", "n", "o", "Backspace", "Enter"}));
  // Keys count from 0: key 3 is Backspace, so this is the screen just before it acts, and key 4 is
  // Enter, with the "o" already blanked.
  EXPECT_EQ(bench.console.screenAtKey(3).text(10, 25, 4), "ano ");
  EXPECT_EQ(bench.console.screenAtKey(4).text(10, 25, 4), "an  ");
}

TEST_F(FatalTest, TwoRescuesAppend) {
  bench.disk.addFile(BENCH_START + "/zorlog.cfg", "");
  listed = 1;
  run(keys({"a", "Enter"}));
  listed = 2;
  run(keys({"a", "Enter"}));
  // One line from the first run, then two from the second: the earlier rescue stays in front.
  EXPECT_EQ(startFile("zachrana.vlr"),
            "2451834.3750  line 1\r\n2451834.3750  line 1\r\n2451834.3750  line 2\r\n");
}

// The rescue file is appended to like any file users rely on: a last line without its end
// is ended first, and a rescue that fails part way leaves the file as it was.
TEST_F(FatalTest, ARescueEndsALastLineOfTheFile) {
  bench.disk.addFile(BENCH_START + "/zorlog.cfg", "");
  bench.disk.addFile(BENCH_START + "/zachrana.vlr", "typed by hand");
  listed = 2;
  run(keys({"a", "Enter"}));
  EXPECT_EQ(startFile("zachrana.vlr"), "typed by hand\r\n2451834.3750  line 1\r\n2451834.3750  line 2\r\n");
}

// The rescue file cannot take the list (the log line fits, then the disk is full): it is
// cut back, the screen says why and offers another try or an end without it. The observer
// frees space and tries again, or gives up; then the working file stays for the next start.
TEST_F(FatalTest, ARescueThatCannotBeWrittenIsOfferedAgain) {
  for (const bool freed : {true, false}) {
    SCOPED_TRACE(freed ? "space freed, tried again" : "given up");
    Bench b;
    auto startFile = [&](const std::string& name) { return b.disk.file(BENCH_START + "/" + name).value_or("<missing>"); };
    b.disk.addFile(BENCH_START + "/zorlog.cfg", "");
    b.disk.addFile(BENCH_START + "/zachrana.vlr", "an earlier rescue\r\n");
    b.disk.addFile(BENCH_START + "/rozpracovano.vlr", "the batch as the working file holds it\r\n");
    b.disk.setDiskFullAfter(36 + 22 + 5);  // the log line, part of the rescue
    b.console.addKeys(keys({"a", "Enter"}));
    b.console.whenKeysRunOut([&] {
      if (b.console.keysRead() != 2) return;
      // An answer that is neither A nor N asks again.
      b.console.addKeys(keys({"x", "Enter"}));
      if (freed) {
        b.disk.clearFailures();
        b.console.addKeys(keys({"a", "Enter"}));
      } else {
        b.console.addKeys(keys({"n", "Enter"}));
      }
    });
    ZorlogProgram program(b.console, b.sound, b.clock, b.disk);
    fillList(program.states().entry, 2);
    RunResult r = program.run();
    EXPECT_FALSE(r.keysExhausted);
    EXPECT_EQ(r.status, 2);
    const CellGrid& offered = b.console.screenAtKey(2);
    EXPECT_EQ(trimmed(offered, 10), "Prejete si je zachovat? a");
    EXPECT_EQ(trimmed(offered, 11), "Soubor 'zachrana.vlr' nelze zapsat: Disk je plny.");
    EXPECT_EQ(trimmed(offered, 12), "Uvolnete misto na disku, nebo jej pripravte, a zkuste to znovu.");
    EXPECT_EQ(trimmed(offered, 13), "Zkusit znovu (A), nebo skoncit a odhady ztratit (N)?");
    EXPECT_EQ(trimmed(b.console.screenAtKey(4), 13), "Zkusit znovu (A), nebo skoncit a odhady ztratit (N)?")
        << "asked again after x";
    EXPECT_EQ(startFile("zorlog.err").size(), 36u);
    EXPECT_EQ(trimmed(r.finalScreen, 21), "Informace o chybe najdete v souboru zorlog.err");
    if (freed) {
      EXPECT_EQ(trimmed(r.finalScreen, 11), "Data byla ulozena do souboru 'zachrana.vlr'");
      EXPECT_EQ(trimmed(r.finalScreen, 12), "");
      EXPECT_EQ(startFile("zachrana.vlr"),
                "an earlier rescue\r\n2451834.3750  line 1\r\n2451834.3750  line 2\r\n");
      EXPECT_EQ(startFile("rozpracovano.vlr"), "<missing>") << "rescued: nothing left for the next start";
    } else {
      EXPECT_EQ(startFile("zachrana.vlr"), "an earlier rescue\r\n") << "cut back to where it ended";
      EXPECT_EQ(startFile("rozpracovano.vlr"), "the batch as the working file holds it\r\n");
    }
  }
}

// zorlog.err cannot be written: the screen says so instead of pointing at it, and the
// rescue question is asked all the same.
TEST_F(FatalTest, ALogThatCannotBeWrittenStillAsksTheRescueQuestion) {
  bench.disk.addFile(BENCH_START + "/zorlog.cfg", "");
  bench.disk.failPath("zorlog.err", 61);
  listed = 1;
  RunResult r = run(keys({"a", "Enter"}));
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.message.empty());
  EXPECT_TRUE(r.keepScreen);
  EXPECT_EQ(r.finalScreen.text(1, 20, 24), "N O U Z O V Y  R E Z I M");
  EXPECT_EQ(trimmed(r.finalScreen, 10), "Prejete si je zachovat? a");
  EXPECT_EQ(trimmed(r.finalScreen, 11), "Data byla ulozena do souboru 'zachrana.vlr'");
  EXPECT_EQ(trimmed(r.finalScreen, 21), "Zaznam o chybe nelze zapsat do souboru zorlog.err: Disk je plny.");
  EXPECT_EQ(startFile("zachrana.vlr"), "2451834.3750  line 1\r\n");
}

// A console whose n-th key read fails as a fault of the program would (an index out of range).
class FaultyConsole : public ScriptedConsole {
 public:
  explicit FaultyConsole(size_t failingRead) : failingRead_(failingRead) {}
  Key readKey(int timeoutMs) override {
    if (reads_++ == failingRead_) throw std::out_of_range("position outside the text");
    return ScriptedConsole::readKey(timeoutMs);
  }

 private:
  size_t failingRead_;
  size_t reads_ = 0;
};

TEST_F(FatalTest, AFaultOfTheProgramEndsThroughTheEmergencyScreen) {
  FaultyConsole console(1);
  console.addKeys(keys({"Down", "a", "Enter"}));
  ConsoleSound sound(console, false);
  bench.installProgram();
  ZorlogProgram program(console, sound, bench.clock, bench.disk);
  fillList(program.states().entry, 1);
  RunResult r = program.run();
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.keepScreen);
  EXPECT_EQ(trimmed(r.finalScreen, 4), "V programu nastala fatalni chyba cislo 5 na radku 34");
  EXPECT_EQ(bench.programFile("zorlog.err"), "10-15-2000   21:03:44    5    34 \r\n");
  EXPECT_EQ(bench.programFile("zachrana.vlr"), "2451834.3750  line 1\r\n");
  EXPECT_EQ(console.bells(), 2);
}

// A fault in the middle of a paste: the rest of the paste does not answer the rescue
// question (its "n" would give the batch up); the key pressed after the question appeared
// does.
TEST_F(FatalTest, KeysTypedAheadDoNotAnswerTheRescueQuestion) {
  FaultyConsole console(1);
  console.addKeys(ScriptedConsole::typedAhead(keys({"Down", "n", "Enter"})));
  console.addKeys(keys({"a", "Enter"}));
  ConsoleSound sound(console, false);
  bench.installProgram();
  ZorlogProgram program(console, sound, bench.clock, bench.disk);
  fillList(program.states().entry, 1);
  const RunResult r = program.run();
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(console.keysDiscarded(), 2u);
  EXPECT_EQ(r.finalScreen.text(10, 25, 1), "a");
  EXPECT_EQ(bench.programFile("zachrana.vlr"), "2451834.3750  line 1\r\n");
}

TEST_F(FatalTest, TerminationRescuesAFilledListWithoutAsking) {
  for (int signal : {SIGTERM, SIGHUP}) {
    Bench b;
    b.installProgram();
    b.console.addKeys(keys({"Down"}));
    b.console.addTermination(signal);
    ZorlogProgram program(b.console, b.sound, b.clock, b.disk);
    fillList(program.states().entry, 3);
    RunResult r = program.run();
    EXPECT_EQ(r.signal, signal);
    EXPECT_EQ(r.status, 128 + signal);
    EXPECT_EQ(b.programFile("zachrana.vlr"),
              "2451834.3750  line 1\r\n2451834.3750  line 2\r\n2451834.3750  line 3\r\n");
    EXPECT_EQ(b.programFile("zorlog.err"), "10-15-2000   21:03:44    " + std::to_string(128 + signal) + "    34 \r\n");
  }
}

// Nobody is there to free space: the end says on standard error that the rescue failed, and
// the working file stays for the next start.
TEST_F(FatalTest, TerminationWhoseRescueCannotBeWrittenKeepsTheWorkingFile) {
  bench.installProgram();
  bench.console.addKeys(keys({"Down"}));
  bench.console.whenKeysRunOut([&] {
    bench.disk.addFile(BENCH_PROGRAM + "/rozpracovano.vlr", "the batch as the working file holds it\r\n");
    bench.disk.setDiskFullAfter(0);
    bench.console.addTermination(SIGTERM);
  });
  ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
  fillList(program.states().entry, 3);
  RunResult r = program.run();
  EXPECT_EQ(r.status, 128 + SIGTERM);
  EXPECT_EQ(r.message, "zorlog: odhady nelze pripsat do souboru zachrana.vlr (Disk je plny)");
  bench.disk.clearFailures();
  EXPECT_EQ(bench.programFile("rozpracovano.vlr"), "the batch as the working file holds it\r\n");
}

// rescueOnTermination returns at once when the list is empty, before either file is opened, so
// even the log has no line.
TEST_F(FatalTest, TerminationWithAnEmptyListWritesNothing) {
  bench.installProgram();
  bench.console.addTermination(SIGHUP);
  ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
  RunResult r = program.run();
  EXPECT_EQ(r.signal, SIGHUP);
  EXPECT_EQ(bench.programFile("zachrana.vlr"), "<missing>");
  EXPECT_EQ(bench.programFile("zorlog.err"), "<missing>");
}

TEST_F(FatalTest, TerminationDuringTheRescueQuestionKeepsTheList) {
  bench.disk.addFile(BENCH_START + "/zorlog.cfg", "");
  // Typed without Enter, so the question is still waiting when the signal comes. The list is saved
  // because of the signal; the half-given answer is not looked at.
  bench.console.type("a");
  bench.console.addTermination(SIGHUP);
  listed = 2;
  RunResult r = run({});
  EXPECT_EQ(r.status, 128 + SIGHUP);
  EXPECT_EQ(startFile("zachrana.vlr"), "2451834.3750  line 1\r\n2451834.3750  line 2\r\n");
}

}  // namespace
}  // namespace zorlog
