/*
 * Checks the cursor and page rules on lists that exist as a count alone: listOf sets nextFreeRow
 * and leaves the records empty, which is enough because the rules compare positions and counts and
 * never read a record. Tables of cases pin single moves with their return value, and two loops
 * walk whole lists to catch a place the tables leave out. Each test unpacks a fresh list with its
 * view, calls the rule on both and then looks at the view, which the rule changes in place.
 */
#include "entry/list_cursor.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace zorlog {
namespace {

// A list of `count` observations and its view on `page`, the cursor on `row`.
struct ListAndView {
  EntryScreenState entry;
  ListView view;
};

// The place is taken as given, without normalising, so a test can also start on an empty page,
// such as page 1 of 13 observations.
ListAndView listOf(int count, int page, int row) {
  ListAndView list;
  EntryScreenState& entry = list.entry;
  // Position 5 holds the first observation, so 20 observations occupy 5..24 and nextFreeRow is 25.
  entry.nextFreeRow = FIRST_LIST_POSITION + count;
  list.view.page = page;
  list.view.cursorRow = row;
  return list;
}

// page and row are the place before the key, wantPage and wantRow the place after normalising.
// wantRedraw is the return value of moveInList, which can be true although the page number ends as
// it began.
struct MoveCase {
  const char* what;
  int count, page, row;
  ListKey key;
  int wantPage, wantRow;
  bool wantRedraw;
};

TEST(ListCursor, KeysMoveAndNormalise) {
  using K = ListKey;
  // Down on the 13th of 13 gives row 18, position 18, which equals nextFreeRow, so the cursor
  // wraps to row 5 and does not turn the page. With 20 observations position 18 is held, and the
  // same step opens page 1. End with 13 first computes page 1, row 4, and normalising makes that
  // row 17 of page 0. With 496 it is page 38 and row 496 - 494 + 4 = 6, position 500.
  const MoveCase cases[] = {
      {"down within a page", 20, 0, 7, K::DOWN, 0, 8, false},
      {"down from row 17 goes on to the next page", 20, 0, 17, K::DOWN, 1, 5, true},
      {"down on the last observation of a page not full wraps to its row 5", 20, 1, 11, K::DOWN, 1, 5, false},
      {"down on the 13th of exactly 13 wraps to row 5", 13, 0, 17, K::DOWN, 0, 5, false},
      {"down on a single observation stays", 1, 0, 5, K::DOWN, 0, 5, false},
      {"up within a page", 20, 1, 7, K::UP, 1, 6, false},
      {"up from row 5 of page 1 goes to row 17 of page 0", 20, 1, 5, K::UP, 0, 17, true},
      {"up from row 5 of page 0 with 20 wraps to row 17", 20, 0, 5, K::UP, 0, 17, false},
      {"up from row 5 of page 0 with 5 wraps to the 5th", 5, 0, 5, K::UP, 0, 9, false},
      {"up from row 5 of page 0 with 13 wraps to row 17", 13, 0, 5, K::UP, 0, 17, false},
      {"up on a single observation stays", 1, 0, 5, K::UP, 0, 5, false},
      {"pgdn with 27 from page 0 keeps the row", 27, 0, 9, K::PAGE_DOWN, 1, 9, true},
      {"pgdn onto page 2 of 27 (one observation) takes row 5", 27, 1, 9, K::PAGE_DOWN, 2, 5, true},
      {"pgdn on the last page is refused", 27, 2, 5, K::PAGE_DOWN, 2, 5, false},
      {"pgdn with exactly 13 is refused", 13, 0, 9, K::PAGE_DOWN, 0, 9, false},
      {"pgdn with 14 reaches page 1", 14, 0, 9, K::PAGE_DOWN, 1, 5, true},
      {"pgup from page 2 keeps the row", 27, 2, 5, K::PAGE_UP, 1, 5, true},
      {"pgup on page 0 is refused", 27, 0, 11, K::PAGE_UP, 0, 11, false},
      {"home", 27, 2, 5, K::HOME, 0, 5, true},
      {"home on page 0 still redraws", 27, 0, 12, K::HOME, 0, 5, true},
      {"end with 27 lands on the 27th", 27, 0, 5, K::END, 2, 5, true},
      {"end with 14 lands on the 14th", 14, 0, 8, K::END, 1, 5, true},
      {"end with exactly 13 lands on row 17 of page 0", 13, 0, 5, K::END, 0, 17, true},
      {"end with exactly 26 lands on row 17 of page 1", 26, 0, 5, K::END, 1, 17, true},
      {"end with 5", 5, 0, 5, K::END, 0, 9, true},
      {"end with 496 lands on position 500", 496, 0, 5, K::END, 38, 6, true},
      {"down on the 496th wraps to row 5 of the last page", 496, 38, 6, K::DOWN, 38, 5, false},
  };
  for (const MoveCase& c : cases) {
    // The names refer to the members of one unpacked ListAndView, so what moveInList does to view
    // is seen by the checks below.
    auto [entry, view] = listOf(c.count, c.page, c.row);
    const bool redraw = moveInList(entry, view, c.key);
    EXPECT_EQ(view.page, c.wantPage) << c.what;
    EXPECT_EQ(view.cursorRow, c.wantRow) << c.what;
    EXPECT_EQ(redraw, c.wantRedraw) << c.what;
    // Besides the exact place, each move has to leave the cursor on a held position, since a
    // deletion acts on whatever is under it.
    EXPECT_TRUE(cursorOnObservation(entry, view)) << c.what;
  }
}

// The counts lie around the page borders: a page short by one, exactly full and one over, then the
// same border a page later, and the full table.
TEST(ListCursor, EveryKeyFromEveryPlaceEndsOnAnObservation) {
  for (int count : {1, 12, 13, 14, 26, 27, 496}) {
    for (ListKey key : {ListKey::DOWN, ListKey::UP, ListKey::PAGE_UP, ListKey::PAGE_DOWN, ListKey::HOME,
                        ListKey::END}) {
      // Starts from each observation in turn: index 13 becomes page 1, row 5, position 18. An
      // empty list is left out because moveInList requires at least one observation.
      for (int index = 0; index < count; ++index) {
        auto [entry, view] = listOf(count, index / ROWS_PER_PAGE, FIRST_LIST_ROW + index % ROWS_PER_PAGE);
        moveInList(entry, view, key);
        ASSERT_TRUE(cursorOnObservation(entry, view)) << count << " " << static_cast<int>(key) << " " << index;
      }
    }
  }
}

// The 27 observations fill pages of 13, 13 and 1, so 26 steps lead from the first to the last and
// cross two page borders each way.
TEST(ListCursor, DownAndUpWalkTheWholeListAndWrapOnTheirPage) {
  auto [entry, view] = listOf(27, 0, FIRST_LIST_ROW);
  for (int i = 1; i < 27; ++i) moveInList(entry, view, ListKey::DOWN);
  EXPECT_EQ(view.currentPosition(), FIRST_LIST_POSITION + 26);
  moveInList(entry, view, ListKey::DOWN);  // the last page holds one observation: stays on it
  EXPECT_EQ(view.currentPosition(), FIRST_LIST_POSITION + 26);
  for (int i = 1; i < 27; ++i) moveInList(entry, view, ListKey::UP);
  EXPECT_EQ(view.currentPosition(), FIRST_LIST_POSITION);
  moveInList(entry, view, ListKey::UP);  // wraps on page 0, not to the end of the list
  EXPECT_EQ(view.page, 0);
  EXPECT_EQ(view.cursorRow, LAST_LIST_ROW);
}

// Delete and Left stand for the scan codes that are no list key: they must give nullopt, so that a
// caller can tell them from a movement.
TEST(ListCursor, ScanCodesOfTheListKeys) {
  EXPECT_EQ(listKeyOfScan(SCAN_DOWN), ListKey::DOWN);
  EXPECT_EQ(listKeyOfScan(SCAN_UP), ListKey::UP);
  EXPECT_EQ(listKeyOfScan(SCAN_PGUP), ListKey::PAGE_UP);
  EXPECT_EQ(listKeyOfScan(SCAN_PGDN), ListKey::PAGE_DOWN);
  EXPECT_EQ(listKeyOfScan(SCAN_HOME), ListKey::HOME);
  EXPECT_EQ(listKeyOfScan(SCAN_END), ListKey::END);
  EXPECT_EQ(listKeyOfScan(SCAN_DEL), std::nullopt);
  EXPECT_EQ(listKeyOfScan(SCAN_LEFT), std::nullopt);
}

// The starting rows 9, 11 and 17 show that the row is reset even when the page stays and the
// result is false.
TEST(ListCursor, ArrivalPutsTheCursorOnRowFiveOfAPageWithObservations) {
  struct Case {
    int count, page, row;
    int wantPage;
    bool wantRedraw;
  };
  // With 13 observations on page 1, row 5 is position 18, which is not held, so the page becomes
  // (13 - 1) / 13 = 0. An empty list has no page to go back to and returns false.
  for (const Case& c : {Case{0, 0, 9, 0, false}, Case{20, 1, 11, 1, false}, Case{20, 0, 17, 0, false},
                        // P with a full page turned to the empty page behind it, then Esc
                        Case{13, 1, 5, 0, true}, Case{26, 2, 5, 1, true}}) {
    auto [entry, view] = listOf(c.count, c.page, c.row);
    EXPECT_EQ(settleCursorOnArrival(entry, view), c.wantRedraw) << c.count << " " << c.page;
    EXPECT_EQ(view.page, c.wantPage) << c.count << " " << c.page;
    EXPECT_EQ(view.cursorRow, FIRST_LIST_ROW);
    // On an empty list row 5 is still set, but no observation is there.
    EXPECT_EQ(cursorOnObservation(entry, view), c.count > 0);
  }
}

// The page only ever turns forward, to count / 13.
TEST(ListCursor, PageOfTheNextObservation) {
  struct Case {
    int count, page;
    int wantPage;
    bool turned;
  };
  // With 13 stored the next one has index 13 and belongs on page 1. With 40 it belongs on page 3,
  // so the view jumps from page 1 past page 2 in one call.
  for (const Case& c : {Case{0, 0, 0, false}, Case{12, 0, 0, false}, Case{13, 0, 1, true}, Case{20, 0, 1, true},
                        Case{20, 1, 1, false}, Case{40, 1, 3, true}}) {
    auto [entry, view] = listOf(c.count, c.page, FIRST_LIST_ROW);
    EXPECT_EQ(turnToPageOfNextObservation(entry, view), c.turned) << c.count << " " << c.page;
    EXPECT_EQ(view.page, c.wantPage) << c.count << " " << c.page;
  }
}

// Unlike the rule tested above, this one reports true on a page border even when the view is
// already there, because a newly opened page has to be drawn anyway.
TEST(ListCursor, ANewObservationThatOpensAPageShowsIt) {
  struct Case {
    int count, page;
    bool shown;
    int wantPage;
  };
  // Count 0 is a multiple of 13 too, so the first observation shows page 0. With 13 the result is
  // true from page 0 and from page 1 alike; with 14 the page is already open and nothing turns.
  for (const Case& c : {Case{0, 0, true, 0}, Case{12, 0, false, 0}, Case{13, 0, true, 1}, Case{13, 1, true, 1},
                        Case{14, 1, false, 1}, Case{26, 1, true, 2}}) {
    auto [entry, view] = listOf(c.count, c.page, FIRST_LIST_ROW);
    EXPECT_EQ(turnToPageOpenedByNextObservation(entry, view), c.shown) << c.count;
    EXPECT_EQ(view.page, c.wantPage) << c.count;
  }
}

}  // namespace
}  // namespace zorlog
