// Command R on the scripted console: the header of one observation corrected by night and
// by star, the question for the observations that follow, and what the next observation
// is typed under.
#include "entry/screens/header_correction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/box.h"
#include "common/colors.h"
#include "entry/screens/observation_entry.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

// The observer and the date are each ended by Enter, then "a" and Enter answer DATA O.K.; the
// entry then waits for the first observation.
Keys nightHeader(const std::string& date, const std::string& observer = "kra") {
  return keys({"n", observer, "Enter", date, "Enter", "a", "Enter"});
}
Keys starHeader(const std::string& star, const std::string& observer = "kra") {
  return keys({"h", observer, "Enter", star, "Enter", "a", "Enter"});
}
// Types one observation: the first column (the star by night, the date by star), the estimates
// with Tab between them, and the time. Entry mode stays on afterwards, so observations can be
// chained and Esc is needed to reach the commands.
Keys observation(const std::string& first, const std::vector<std::string>& estimates, const std::string& time) {
  Keys k = keys({first, "Enter"});
  for (size_t i = 0; i < estimates.size(); ++i) {
    if (i > 0) k = k + keys({"Tab"});
    k = k + keys({estimates[i]});
  }
  return k + keys({"Enter", time, "Enter"});
}
Keys backspaces(int n) { return Keys(static_cast<size_t>(n), Key::BACKSPACE); }

// R on the current observation: the observer field kept or retyped, the second field (date
// or star) retyped, DATA O.K. answered A.
Keys correction(const std::string& secondField, const std::string& observer = "") {
  // Three backspaces remove an abbreviation such as KRA. Twelve are more than the ten characters
  // of a date or of V1500 Cygn, the longest star name here, so the second field ends up empty
  // whichever it held.
  Keys k = keys({"r"});
  k = k + (observer.empty() ? keys({"Enter"}) : backspaces(3) + keys({observer, "Enter"}));
  return k + backspaces(12) + keys({secondField, "Enter", "a", "Enter"});
}

// Each run starts the entry screen afresh on a new bench and ends where its keys do.
struct HeaderCorrectionTest : ::testing::Test {
  // Replaced by each run, so references obtained through obs, at or screen do not outlive the next
  // run; what must be compared across two runs has to be copied first.
  std::unique_ptr<ScreenSession> bench;

  void run(const Keys& k) {
    bench = std::make_unique<ScreenSession>();
    bench->numberedHelpFile();
    // The records have to be in place before the entry runs, because the typed stars are looked up
    // in them. R CrB has no comparison star C, which the refusal test relies on.
    StarCatalogue& catalogue = bench->star.catalogue;
    addCatalogueRecord(catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    addCatalogueRecord(catalogue, "V1500 Cygn  A 8.5  !  B 9.3  !");
    addCatalogueRecord(catalogue, "R CrB       A 5.8  !  B 6.4  !");
    bench->ui.enableHelpKey(false);
    bench->console.addKeys(k);
    // Running out of keys is the normal end of a script: the exception leaves the entry screen at
    // the point where it asks for one more key, and the state and the last screen stay in bench
    // for the checks.
    try {
      runObservationEntry(bench->s, bench->pieces);
    } catch (const KeysExhausted&) {
    }
  }
  EntryScreenState& entry() const { return bench->entry; }
  // Observations are counted from 1 here, so obs(1) is the one at FIRST_LIST_POSITION. The index
  // is not checked against the count.
  const ObservationRecord& obs(int i) const {
    return entry().observations[static_cast<size_t>(FIRST_LIST_POSITION + i - 1)];
  }
  // Keys are counted from 0, so at(k.size()) is the screen that was showing when the first key
  // after the script part k was awaited.
  const CellGrid& at(size_t key) const { return bench->console.screenAtKey(key); }
  const CellGrid& screen() const { return bench->console.screen(); }
  std::string statusLine() const { return screen().text(19, 8, 34); }
  int helpTopic() const { return bench->s.state.shell.helpTopic; }
};

TEST_F(HeaderCorrectionTest, ByNightTheObservationIsDatedForTheNewNight) {
  const Keys typed = nightHeader("2000 01 04") + observation("ss cyg", {"a3v5b"}, "2100") +
                     observation("ss cyg", {"a3v5b"}, "0300") + observation("V1500 cygn", {"a3v5b"}, "2100") +
                     keys({"Esc"});
  run(typed);
  // 2100 is 21/24 = .875 of the day. The Julian day starts at noon, so 2000-01-04 begins at
  // 2451547.5 and the sum is 2451548.375. The brightness is 8.5 + 3 x 0.8 / 8 = 8.80.
  ASSERT_EQ(obs(1).outputLine, "SS Cyg    2451548.375   8.80      2000-01-04.875      KRA       A3V5B");
  // 0300 falls after midnight, so the night of the 4th gives the date 01-05 and the fraction 3/24
  // = .125.
  ASSERT_EQ(obs(2).outputLine, "SS Cyg    2451548.625   8.80      2000-01-05.125      KRA       A3V5B");
  // Copied, because the second run replaces the session this line lives in.
  const std::string listLine = obs(1).listLine;

  // Each observation moved to 2000 01 05, each question answered A; then a new
  // observation of the same time under the new night.
  const Keys corrections = correction("2000 01 05") + keys({"a", "Enter"}) + keys({"Down"}) +
                           correction("2000 01 05") + keys({"a", "Enter"}) + keys({"Down", "Down"}) +
                           correction("2000 01 05") + keys({"a", "Enter"});
  // The run starts from nothing, so the typing of the three observations is repeated before the
  // corrections.
  run(typed + corrections + keys({"p"}) + observation("ss cyg", {"a3v5b"}, "0300") + keys({"Esc"}));
  EXPECT_EQ(obs(1).outputLine, "SS Cyg    2451549.375   8.80      2000-01-05.875      KRA       A3V5B")
      << "2451548.5 of the new night plus its .375";
  EXPECT_EQ(obs(2).outputLine, "SS Cyg    2451549.625   8.80      2000-01-06.125      KRA       A3V5B")
      << "3.0 h UT: the day after the night, as when stored";
  EXPECT_EQ(obs(3).outputLine, "V1500 Cygn2451549.375   8.80      2000-01-05.875      KRA       A3V5B")
      << "a ten-character star name kept whole";
  EXPECT_EQ(obs(1).listLine, listLine) << "the list shows neither date nor observer";
  EXPECT_EQ(obs(1).firstColumn, "SS Cyg");

  ASSERT_EQ(entry().count(), 4);
  // obs(2) was redated by the correction and obs(4) dated by the storing step; equal lines show
  // that the two ways agree.
  EXPECT_EQ(obs(4).outputLine, obs(2).outputLine) << "a new observation of the same time is dated alike";
  EXPECT_EQ(entry().headerDate, "2000 01 05");
  EXPECT_EQ(entry().dayText, "05");
}

TEST_F(HeaderCorrectionTest, QuestionAndWhatEachAnswerLeavesInForce) {
  struct Case {
    Keys answer;
    const char* observer;  // of the next observation
    const char* date;
  };
  const Case cases[] = {
      {keys({"a", "Enter"}), "PAV", "2000 01 05"},
      {keys({"x", "Enter"}), "PAV", "2000 01 05"},  // any other answer keeps the new header
      {keys({"Enter"}), "PAV", "2000 01 05"},
      {keys({"N", "Enter"}), "KRA", "2000 01 04"},
      {keys({"n", "Enter"}), "KRA", "2000 01 04"},
      {keys({"Esc"}), "KRA", "2000 01 04"},
  };
  for (const Case& c : cases) {
    // Each answer gets a session of its own, since the header it keeps or restores would otherwise
    // carry over into the next case.
    ScreenSession fresh;
    addCatalogueRecord(fresh.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    const Keys before = nightHeader("2000 01 04") + observation("ss cyg", {"a3v5b"}, "2100") + keys({"Esc"}) +
                        correction("2000 01 05", "pav");
    // After the answer, "p" goes back to typing observations, and the one typed then shows which
    // header is in force.
    fresh.console.addKeys(before + c.answer + keys({"p"}) + observation("ss cyg", {"a0v"}, "2200") + keys({"Esc"}));
    try {
      runObservationEntry(fresh.s, fresh.pieces);
    } catch (const KeysExhausted&) {
    }
    const EntryScreenState& e = fresh.entry;
    const std::string what = c.answer[0].text();
    ASSERT_EQ(e.count(), 2) << what;
    // correctHeader rewrites the record before it asks, so putting the old header back does not
    // undo the correction.
    EXPECT_EQ(e.observations[FIRST_LIST_POSITION].outputLine,
              "SS Cyg    2451549.375   8.80      2000-01-05.875      PAV       A3V5B")
        << what << ": the corrected observation has the new header whatever the answer";
    const std::string& next = e.observations[FIRST_LIST_POSITION + 1].outputLine;
    // The observer starts at index 54 of the line: 10 characters of star, 11 of Julian date, 3
    // blanks, 10 for the brightness with its blanks, 14 of date and 6 blanks.
    EXPECT_EQ(next.substr(54, 3), c.observer) << what;
    EXPECT_EQ(e.observer, c.observer) << what;
    EXPECT_EQ(e.headerDate, c.date) << what;
    EXPECT_EQ(fresh.console.screen().text(19, 8, 34), std::string("Zkratka = '") + c.observer + "'  Datum: " + c.date)
        << what;

    // The screen at the first key of the answer, with the question still open.
    const CellGrid& question = fresh.console.screenAtKey(before.size());
    EXPECT_EQ(question.text(17, 44, 27), "Zmenit i pro vsechny nasle-") << what;
    EXPECT_EQ(question.text(18, 44, 24), "dujici odhady? (A / N): ") << what;
    EXPECT_EQ(question.at(16, 42), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, MAIN_COLOR})) << what;
    EXPECT_EQ(question.at(19, 73), (Cell{CHAR_DOUBLE_BOTTOM_RIGHT, LIGHT_GREY, MAIN_COLOR})) << what;
    EXPECT_EQ(question.at(18, 69).ch, '_') << what;
    // Answers differ in length, Esc being one key and "a" with Enter two, so the answer's own size
    // leads to the first key after it.
    const CellGrid& after = fresh.console.screenAtKey(before.size() + c.answer.size());
    EXPECT_EQ(after.at(17, 44), (Cell{' ', MAIN_COLOR, MAIN_COLOR})) << what << ": the question box erased";
    EXPECT_EQ(after.text(19, 43, 8), "  1 odh.") << what << ": the count shown again";
  }
}

TEST_F(HeaderCorrectionTest, NoQuestionWhenNothingChanged) {
  const Keys before = nightHeader("2000 01 04") + observation("ss cyg", {"a3v5b"}, "2100") + keys({"Esc"});
  // R, both fields kept with Enter, DATA O.K. A: straight back to command mode.
  const Keys r = keys({"r", "Enter", "Enter", "a", "Enter"});
  // The record is still rewritten, but with the same observer and night, so its line comes out
  // identical. headerChanged then finds no difference and correctHeader returns before the
  // question.
  run(before + r);
  EXPECT_EQ(helpTopic(), 5) << "command mode, no question";
  EXPECT_NE(screen().text(17, 44, 27), "Zmenit i pro vsechny nasle-");
  EXPECT_EQ(obs(1).outputLine, "SS Cyg    2451548.375   8.80      2000-01-04.875      KRA       A3V5B");
}

TEST_F(HeaderCorrectionTest, ACorrectionAfterwardsKeepsTheCorrectedNight) {
  // N leaves the old header in force; the observation itself now belongs to 2000 01 05,
  // and its correction with O stores it again under that night.
  run(nightHeader("2000 01 04") + observation("ss cyg", {"a3v5b"}, "2100") + keys({"Esc"}) +
      correction("2000 01 05", "pav") + keys({"n", "Enter"}) + keys({"o", "Enter", "Enter", "Enter"}));
  // The record carries its own observer and night, set by the correction with R, and storing with
  // O uses those instead of the restored header. The three Enters after "o" keep the star, the
  // estimate and the time.
  EXPECT_EQ(obs(1).outputLine, "SS Cyg    2451549.375   8.80      2000-01-05.875      PAV       A3V5B");
  EXPECT_EQ(entry().observer, "KRA");
  EXPECT_EQ(entry().headerDate, "2000 01 04");
}

TEST_F(HeaderCorrectionTest, ByStarTheObservationIsStoredForTheNewStar) {
  run(starHeader("ss cyg") + observation("2000 01 04", {"a3v5b"}, "2100") + keys({"Esc"}) +
      correction("r crb", "pav") + keys({"a", "Enter"}));
  // By star the date belongs to the observation and not to the header, so the Julian date stays as
  // it was while the star, observer and brightness change.
  EXPECT_EQ(obs(1).outputLine, "R CrB     2451548.375   6.03      2000-01-04.875      PAV       A3V5B")
      << "5.8 + 3 x 0.6 / 8 from the comparison stars of R CrB";
  EXPECT_EQ(obs(1).listLine, " 2000 01 04  21  0  6.03  A3V5B   ");
  EXPECT_EQ(screen().text(5, 3, 34), obs(1).listLine);
  EXPECT_EQ(entry().currentStar, "R CrB");
  EXPECT_EQ(statusLine(), "Zkratka = 'PAV'  Hvezda: R CrB    ");
  // The observation is stored again in its old place, not added to the list.
  EXPECT_EQ(entry().count(), 1);
}

TEST_F(HeaderCorrectionTest, ByStarANewStarLackingAUsedComparisonStarRefuses) {
  // The first estimate would resolve with the A and B of R CrB, but the second needs C; one
  // failing estimate refuses the whole correction.
  const Keys before = starHeader("ss cyg") + observation("2000 01 04", {"a3v5b", "b2v3c"}, "2100") + keys({"Esc"});
  run(before);
  // A copy, since the next run replaces the session.
  const ObservationRecord stored = obs(1);
  const Keys r = correction("r crb", "pav");
  const Keys next = keys({"p"}) + observation("2000 01 05", {"b2v3c"}, "2100") + keys({"Esc"});
  run(before + r + keys({"x"}) + next);
  const CellGrid& message = at(before.size() + r.size());
  EXPECT_EQ(message.text(5, 42, 32), "Format odhadu neodpovida formatu");
  EXPECT_EQ(message.text(6, 42, 28), "pouzivanemu skupinou Velora.");
  // The refusal returns before anything is written to the record, so there is nothing to undo in
  // it.
  EXPECT_EQ(obs(1).outputLine, stored.outputLine) << "the observation keeps its old star and observer";
  EXPECT_EQ(obs(1).listLine, stored.listLine);
  EXPECT_EQ(obs(1).estimates, stored.estimates);
  // One key later, after "x" has dismissed the message: no question is asked, and the old header
  // is restored at once.
  const CellGrid& after = at(before.size() + r.size() + 1);
  EXPECT_EQ(after.text(19, 8, 34), "Zkratka = 'KRA'  Hvezda: SS Cyg   ") << "the old header again";
  EXPECT_EQ(after.at(5, 4).bg, LIGHT_GREY) << "command mode, the observation highlighted";

  // The next observation is typed under the old star and resolves its C.
  ASSERT_EQ(entry().count(), 2);
  // 9.3 + 2 x 0.8 / 5 = 9.62 needs the C 10.1 of SS Cyg, so this also proves that the comparison
  // stars came back together with the name.
  EXPECT_EQ(obs(2).outputLine, "SS Cyg    2451549.375   9.62      2000-01-05.875      KRA       B2V3C");
}

TEST_F(HeaderCorrectionTest, ByStarAnUnlistedNewStarRefusesLetters) {
  const Keys before = starHeader("ss cyg") + observation("2000 01 04", {"a3v5b"}, "2100") + keys({"Esc"});
  run(before);
  const ObservationRecord stored = obs(1);
  // XX Nov typed twice is taken although the catalogue lacks it.
  const Keys r = keys({"r", "Enter"}) + backspaces(12) + keys({"xx nov", "Enter", "x"}) + backspaces(6) +
                 keys({"xx nov", "Enter", "a", "Enter"});
  // The last "x" dismisses the refusal of the estimate. The "x" inside r dismissed the message
  // about the unlisted name, after its first typing.
  run(before + r + keys({"x"}));
  EXPECT_EQ(at(before.size() + r.size()).text(5, 42, 32), "Format odhadu neodpovida formatu");
  // A star outside the catalogue brings no comparison stars, so the letters A and B of the
  // estimate have nothing to resolve to.
  EXPECT_EQ(obs(1).outputLine, stored.outputLine);
  EXPECT_EQ(entry().currentStar, "SS Cyg");
  // The second typing had set the flag; restoring the header puts back the value from before R.
  EXPECT_FALSE(entry().unlistedStarAccepted);
}

}  // namespace
}  // namespace zorlog
