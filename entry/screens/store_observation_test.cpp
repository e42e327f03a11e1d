// The storing step through the scripted console: the list row, the output line, the count,
// the backups of every tenth new observation, the correction in place and the full list.
#include "entry/screens/store_observation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/box.h"
#include "common/colors.h"
#include "entry/date_time_check.h"
#include "notation/estimate_validation.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

const std::string START = BENCH_START + "/";

// Runs the storing step without its dialog: the helpers leave the state, the draft and the page as
// the dialog would, and the tests then look at the record, the screen and the simulated disk.
struct StoreTest : ::testing::Test, ScreenSession {

  void SetUp() override {
    // The magnitudes behind every brightness expected below: A3V5B is 8.5 + 3/8 * 0.8 = 8.80,
    // A4V4B is 8.90, and B1V7C is 9.3 + 1/8 * 0.8 = 9.40.
    addCatalogueRecord(star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    entry.entryMode = EntryMode::BY_NIGHT;
    // In small letters, so that the capitals in the output line must come from the store.
    entry.observer = "abc";
    setDate("2000 01 01");
    entry.currentStar = "SS Cyg";
  }
  void setDate(const std::string& text) {
    entry.headerDate = text;
    const DateCheck date = checkDate(text);
    entry.year = date.year;
    entry.month = date.month;
    entry.day = date.day;
  }
  // What the entry dialog leaves for the storing step: the checked estimate texts and time.
  void typeObservation(const std::vector<std::string>& estimates, const std::string& ut) {
    NotationContext context{star.catalogue, star.comparisons, star.index, entry.currentStar};
    for (size_t j = 0; j < estimates.size(); ++j) {
      draft.texts[j + 1] = estimates[j];
      // Validation also fills draft.parts, from which the brightness is computed. A failed ASSERT
      // leaves only this helper, not the test that called it.
      ASSERT_EQ(validateEstimate(estimates[j], static_cast<int>(j + 1), draft.parts, context), accepted());
    }
    draft.currentPart = static_cast<int>(estimates.size());
    entry.utText = ut;
    entry.utHours = checkTime(ut).hours;
  }
  // A new observation as the dialog stores it: the page where it goes is shown first.
  void storeNew(const std::vector<std::string>& estimates = {"A3V5B"}, const std::string& ut = "2100") {
    typeObservation(estimates, ut);
    // After 13 observations the next one goes to position 18, so the page must become 1 before the
    // store works out its row.
    if (entry.count() % ROWS_PER_PAGE == 0) view.page = entry.count() / ROWS_PER_PAGE;
    ASSERT_TRUE(storeObservation(s, pieces, draft));
  }
  // The text "<missing>" tells an absent backup from an empty one.
  std::string zaloha() const { return disk.file(START + "zaloha.vlr").value_or("<missing>"); }
  // What a backup must hold: the output lines in list order, each ended by CR and LF.
  std::string listText() const {
    std::string text;
    for (int p = FIRST_LIST_POSITION; p < entry.nextFreeRow; ++p) text += entry.observations[p].outputLine + "\r\n";
    return text;
  }
};

TEST_F(StoreTest, ANewObservationGetsItsRowItsLinesAndTheCount) {
  // The mean of 8.80 and 8.90 gives 8.85. 21:30 is 0.896 of the day, and since a Julian day begins
  // at noon, its fraction is .396.
  storeNew({"A3V5B", "A4V4B"}, "2130");
  const ObservationRecord& r = entry.observations[FIRST_LIST_POSITION];
  EXPECT_EQ(r.listLine, " SS Cyg      21 30  8.85  A3V5B   ");
  EXPECT_EQ(ui.grid().text(5, 3, LIST_LINE_LENGTH), r.listLine) << "what the row shows";
  EXPECT_EQ(ui.grid().at(5, 10).fg, LIGHT_GREY);
  EXPECT_EQ(ui.grid().at(5, 10).bg, MAIN_COLOR);
  EXPECT_EQ(r.outputLine, "SS Cyg    2451545.396   8.85      2000-01-01.896      ABC       A3V5B, A4V4B");
  EXPECT_EQ(r.firstColumn, "SS Cyg");
  EXPECT_EQ(r.utText, "2130");
  EXPECT_EQ(r.estimates[1], "A3V5B");
  EXPECT_EQ(r.estimates[2], "A4V4B");
  EXPECT_EQ(entry.observer, "ABC") << "the header keeps the capitals";
  EXPECT_EQ(draft.texts[1], "");
  EXPECT_EQ(draft.texts[2], "");
  EXPECT_EQ(draft.parts[1].firstStar, "");
  EXPECT_EQ(draft.parts[1].firstMagnitude, 0);
  EXPECT_EQ(entry.count(), 1);
  EXPECT_EQ(ui.grid().text(19, 43, 8), "  1 odh.");
  EXPECT_EQ(zaloha(), "<missing>");
}

TEST_F(StoreTest, ByStarTheListShowsTheDateAnd24HoursGoOnAsZero) {
  entry.entryMode = EntryMode::BY_STAR;
  setDate("2000 01 15");
  // 24 hours make a whole day, so the output line has the 16th with .000, while the list line
  // keeps the typed date and hour.
  storeNew({"A3V5B"}, "2400");
  const ObservationRecord& r = entry.observations[FIRST_LIST_POSITION];
  EXPECT_EQ(r.listLine, " 2000 01 15  24  0  8.80  A3V5B   ");
  EXPECT_EQ(r.firstColumn, "2000 01 15");
  EXPECT_EQ(r.outputLine, "SS Cyg    2451559.500   8.80      2000-01-16.000      ABC       A3V5B");
  EXPECT_EQ(entry.utHours, 0);
}

TEST_F(StoreTest, EveryTenthNewObservationIsBackedUp) {
  for (int i = 1; i <= 9; ++i) storeNew();
  EXPECT_EQ(zaloha(), "<missing>") << "the ninth leaves it alone";
  storeNew();
  const std::string tenth = listText();
  EXPECT_EQ(zaloha(), tenth);
  // The times run from "1100" to "1900", so these lines differ from the first ten and a backup
  // made too early would show.
  for (int i = 11; i <= 19; ++i) storeNew({"A3V5B"}, std::to_string(100 + i).substr(1) + "00");
  EXPECT_EQ(zaloha(), tenth) << "the backup holds the batch as it was";
  storeNew();
  EXPECT_EQ(zaloha(), listText());
  const std::string twentieth = zaloha();
  EXPECT_EQ(std::count(twentieth.begin(), twentieth.end(), '\n'), 20);
  EXPECT_EQ(ui.grid().text(19, 43, 8), " 20 odh.") << "the count after the backup";
  EXPECT_EQ(console.keysRead(), 0u);
  // One wait of a second for each of the two backups, and none for the other stores.
  EXPECT_EQ(clock.waits(), (std::vector<int>{1000, 1000}));
}

TEST_F(StoreTest, TheFirstObservationOfTheSecondPageGoesToTheFirstRowOfThatPage) {
  // The first 13 fill page 0; the fourteenth finds a count of 13, and storeNew turns the page.
  for (int i = 1; i <= 14; ++i) storeNew();
  EXPECT_EQ(view.page, 1);
  EXPECT_EQ(ui.grid().text(5, 3, LIST_LINE_LENGTH), entry.observations[18].listLine);
}

TEST_F(StoreTest, ACorrectionRebuildsItsLinesInPlaceAndMakesNoBackup) {
  for (int i = 1; i <= 10; ++i) storeNew();
  // The tenth store wrote this file. With it gone, a backup made by the correction would be seen,
  // as the count is still ten.
  disk.removeFile(START + "zaloha.vlr");
  const std::string seventh = entry.observations[11].outputLine;
  // The mean of 8.90 and 9.40 is 9.15. A quarter past midnight belongs to the night of the header
  // date, so the output line has the next day, 2000-01-02.010.
  typeObservation({"A4V4B", "B1V7C"}, "0015");
  // Lies beyond currentPart, which is 2, and must still reach the record, as a correction copies
  // every place.
  draft.texts[5] = "kept";
  // Position 6 is the second observation and also its row, as the view is still on page 0.
  ASSERT_TRUE(storeObservation(s, pieces, draft, 6));
  const ObservationRecord& r = entry.observations[6];
  EXPECT_EQ(r.listLine, " SS Cyg       0 15  9.15  A4V4B   ");
  EXPECT_EQ(ui.grid().text(6, 3, LIST_LINE_LENGTH), r.listLine);
  EXPECT_EQ(ui.grid().at(6, 10).fg, MAIN_COLOR) << "the corrected row stays inverse";
  EXPECT_EQ(ui.grid().at(6, 10).bg, LIGHT_GREY);
  EXPECT_EQ(r.outputLine, "SS Cyg    2451545.510   9.15      2000-01-02.010      ABC       A4V4B, B1V7C");
  EXPECT_EQ(r.utText, "0015");
  EXPECT_EQ(r.estimates[5], "kept");
  EXPECT_EQ(draft.texts[1], "A4V4B") << "a correction leaves the texts";
  EXPECT_EQ(entry.observations[11].outputLine, seventh);
  EXPECT_EQ(entry.count(), 10);
  EXPECT_EQ(ui.grid().text(19, 43, 8), " 10 odh.");
  EXPECT_EQ(zaloha(), "<missing>");
}

TEST_F(StoreTest, ANegativeObservationShowsItsSign) {
  // The kind is set by hand because storeObservation takes it from the record and this test calls
  // it directly.
  entry.observations[FIRST_LIST_POSITION].kind = ObservationKind::NEGATIVE;
  draft.texts[1] = "C";
  // Differs from the 10.1 of star C in the catalogue record, so the 11.50 expected below can only
  // come from the decoded part.
  draft.parts[1].firstMagnitude = 11.5f;
  draft.currentPart = 1;
  entry.utText = "2100";
  entry.utHours = 21;
  ASSERT_TRUE(storeObservation(s, pieces, draft));
  EXPECT_EQ(entry.observations[FIRST_LIST_POSITION].listLine, " SS Cyg      21  0<11.50  C       ");
  EXPECT_EQ(entry.observations[FIRST_LIST_POSITION].outputLine,
            "SS Cyg    2451545.375   <11.50    2000-01-01.875      ABC       C");
}

TEST_F(StoreTest, A497thObservationIsRefused) {
  // Fills the list directly; storing 496 observations would go through 49 backups.
  for (int p = FIRST_LIST_POSITION; p <= LAST_LIST_POSITION; ++p) entry.observations[p].outputLine = "line";
  // One past the last position is what a full list looks like: 501 with the first position at 5
  // makes 496.
  entry.nextFreeRow = LAST_LIST_POSITION + 1;
  // 496 / 13 = 38, the page with the last two observations.
  view.page = MAX_OBSERVATIONS / ROWS_PER_PAGE;
  typeObservation({"A3V5B"}, "2100");
  // The refusal waits for this key; screenAtKey(0) below is the screen at that moment, before the
  // box is wiped.
  console.addKeys(keys({"x"}));
  EXPECT_FALSE(storeObservation(s, pieces, draft));
  EXPECT_EQ(entry.count(), MAX_OBSERVATIONS);
  EXPECT_EQ(entry.observations[LAST_LIST_POSITION].outputLine, "line");
  EXPECT_EQ(draft.texts[1], "A3V5B") << "nothing taken";
  const CellGrid& message = console.screenAtKey(0);
  EXPECT_EQ(message.text(5, 42, 31), "Seznam je plny: vejde se do nej");
  EXPECT_EQ(message.text(6, 42, 33), "nejvyse 496 odhadu. Ulozte je (V)");
  EXPECT_EQ(message.text(7, 42, 28), "a zacnete novy seznam (Esc).");
  EXPECT_EQ(message.at(5, 42).fg, YELLOW);
  EXPECT_EQ(message.at(5, 42).bg, RED);
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(ui.grid().at(5, 42).bg, MAIN_COLOR) << "the box is wiped";
  EXPECT_EQ(zaloha(), "<missing>");
}

}  // namespace
}  // namespace zorlog
