/*
 * Checks a deletion on lists with real contents, because here the records themselves move.
 * numbered gives each record texts that name its original place, and listOf fills a list with
 * them, so a field left behind in the shift shows up as a wrong number. The other tests follow the
 * cursor and the count through page borders, a full table, the emptying of a list and the refusal
 * on an empty row.
 */
#include "entry/observation_deletion.h"

#include <gtest/gtest.h>

#include <string>

namespace zorlog {
namespace {

// Every field of observation i carries i, so that a shifted field shows where it came from.
ObservationRecord numbered(int i, ObservationKind kind = ObservationKind::STANDARD) {
  // The same number goes into each text field; estimate 0 is unused and stays empty.
  const std::string n = std::to_string(i);
  ObservationRecord r;
  r.firstColumn = "STAR" + n;
  r.utText = n;
  for (size_t k = 1; k <= 5; ++k) r.estimates[k] = "E" + std::to_string(k) + "-" + n;
  r.kind = kind;
  r.listLine = "LIST" + n;
  r.outputLine = "OUT" + n;
  r.headerObserver = "O" + n;
  r.headerDate = "2000 10 " + n;
  r.headerStar = "HEADER" + n;
  return r;
}

// A list of `count` observations and its view on `page`, the cursor on `row`.
struct ListAndView {
  EntryScreenState entry;
  ListView view;
};

// Each third observation is an Argelander one, so the kinds differ between neighbours and a kind
// that failed to move with its record is noticed.
ListAndView listOf(int count, int page, int row) {
  ListAndView list;
  EntryScreenState& entry = list.entry;
  for (int i = 1; i <= count; ++i) {
    entry.observations[FIRST_LIST_POSITION + i - 1] =
        numbered(i, i % 3 == 0 ? ObservationKind::ARGELANDER : ObservationKind::STANDARD);
  }
  entry.nextFreeRow = FIRST_LIST_POSITION + count;
  list.view.page = page;
  list.view.cursorRow = row;
  return list;
}

// Row 7 of page 0 is position 7, the 3rd observation. The 4th to 6th then move to positions 7 to 9
// and position 10 is freed.
TEST(ObservationDeletion, FollowingObservationsMoveUpWithAllTheirFields) {
  auto [entry, view] = listOf(6, 0, 7);  // the 3rd observation
  ASSERT_TRUE(deleteObservation(entry, view));
  EXPECT_EQ(entry.count(), 5);
  // The original numbers in their new order; the kind is worked out from this number, not from the
  // new place, so the old 6th is still expected as Argelander at position 9.
  const int survivors[] = {1, 2, 4, 5, 6};
  for (int i = 0; i < 5; ++i) {
    const ObservationRecord want = numbered(survivors[i], survivors[i] % 3 == 0 ? ObservationKind::ARGELANDER
                                                                                : ObservationKind::STANDARD);
    const ObservationRecord& got = entry.observations[FIRST_LIST_POSITION + i];
    EXPECT_EQ(got.firstColumn, want.firstColumn);
    EXPECT_EQ(got.utText, want.utText);
    EXPECT_EQ(got.estimates, want.estimates);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.listLine, want.listLine);
    EXPECT_EQ(got.outputLine, want.outputLine);
    EXPECT_EQ(got.headerObserver, want.headerObserver);
    EXPECT_EQ(got.headerDate, want.headerDate);
    EXPECT_EQ(got.headerStar, want.headerStar);
  }
  // The record is read although it now lies behind the list: old contents left there would go
  // unnoticed through the count.
  const ObservationRecord& freed = entry.observations[FIRST_LIST_POSITION + 5];
  EXPECT_TRUE(freed.firstColumn.empty() && freed.utText.empty() && freed.listLine.empty() &&
              freed.outputLine.empty() && freed.headerObserver.empty() && freed.headerDate.empty() &&
              freed.headerStar.empty());
  for (size_t k = 1; k <= 5; ++k) EXPECT_TRUE(freed.estimates[k].empty());
  EXPECT_EQ(freed.kind, ObservationKind::STANDARD);  // it was the 6th, an Argelander one
}

TEST(ObservationDeletion, WhereTheCursorGoes) {
  struct Case {
    const char* what;
    int count, page, row;
    int wantPage, wantRow;
  };
  // The 20th of 20 stands on page 1, row 11. After the deletion nextFreeRow is 24, the page still
  // starts at position 18, and the row becomes 24 - 1 - 13 = 10. The only observation leaves page
  // 0 with count 0, where neither cursor branch applies and row 5 stays.
  const Case cases[] = {
      {"the 14th, alone on page 1: row 17 of page 0", 14, 1, 5, 0, 17},
      {"the 27th, alone on page 2: row 17 of page 1", 27, 2, 5, 1, 17},
      {"the 14th of 15: the 15th moves onto the row", 15, 1, 5, 1, 5},
      {"the last of a page not full: up to the new last", 20, 1, 11, 1, 10},
      {"the 13th of 13: row 16", 13, 0, 17, 0, 16},
      {"the 13th of 20: the 14th moves up onto row 17", 20, 0, 17, 0, 17},
      {"the first of many: stays", 20, 0, 5, 0, 5},
      {"the only one: row 5 of an empty list", 1, 0, 5, 0, 5},
      {"the 496th: up to the 495th", 496, 38, 6, 38, 5},
      {"the 495th of 496: the 496th moves up", 496, 38, 5, 38, 5},
  };
  for (const Case& c : cases) {
    auto [entry, view] = listOf(c.count, c.page, c.row);
    ASSERT_TRUE(deleteObservation(entry, view)) << c.what;
    EXPECT_EQ(entry.count(), c.count - 1) << c.what;
    EXPECT_EQ(view.page, c.wantPage) << c.what;
    EXPECT_EQ(view.cursorRow, c.wantRow) << c.what;
  }
}

// Each deletion has to leave the cursor where the next one can act, including the steps from page
// 2 to page 1 and from page 1 to page 0.
TEST(ObservationDeletion, DeletingTheWholeListOneByOneFromTheEnd) {
  auto [entry, view] = listOf(27, 2, 5);
  for (int left = 26; left >= 0; --left) {
    ASSERT_TRUE(deleteObservation(entry, view));
    ASSERT_EQ(entry.count(), left);
    // With nothing left, nextFreeRow - 1 is 4 while the cursor rests on row 5, so the comparison
    // would not hold.
    if (left > 0) {
      // always on the new last observation
      ASSERT_EQ(view.currentPosition(), entry.nextFreeRow - 1) << left;
    }
  }
  EXPECT_EQ(view.page, 0);
  EXPECT_EQ(view.cursorRow, FIRST_LIST_ROW);
}

// Page 1, row 5 is position 18, equal to nextFreeRow and so just behind the 13th; the refusal must
// leave both the count and that last record untouched.
TEST(ObservationDeletion, NothingHappensWithTheCursorOnNoObservation) {
  auto [entry, view] = listOf(13, 1, 5);  // the empty page behind a full one
  EXPECT_FALSE(deleteObservation(entry, view));
  EXPECT_EQ(entry.count(), 13);
  EXPECT_EQ(entry.observations[FIRST_LIST_POSITION + 12].firstColumn, "STAR13");
  auto [empty, emptyView] = listOf(0, 0, 5);
  EXPECT_FALSE(deleteObservation(empty, emptyView));
  EXPECT_EQ(empty.count(), 0);
}

}  // namespace
}  // namespace zorlog
