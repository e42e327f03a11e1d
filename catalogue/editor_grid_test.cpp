/*
 * Checks the editor's layout and the order of its fields. Places are compared with fixed rows and
 * columns, then all shown fields are laid on one set of cells to find collisions. The stepping
 * functions are checked around the gaps at O and V, then along the whole chain in both directions.
 * Many cases name entries by identifier, which slotOfIdentifier and identifierOfSlot translate.
 */
#include "catalogue/editor_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/star_catalogue.h"

namespace zorlog {
namespace {

// The shown entries in the order the fields follow each other.
std::vector<int> shownEntries() {
  // The hidden numbers are written out instead of asked of isShownEntry, so a mistake there would
  // show up in the tests that use this list.
  std::vector<int> shown;
  for (int e = 1; e <= EXISTING_STAR_LAST_ENTRY; ++e)
    if (e != 15 && e != 22) shown.push_back(e);
  return shown;
}

TEST(GridPlaceOfEntry, LaysOutSevenEntriesToAColumn) {
  struct Place {
    const char* identifier;
    int row;
    int column;
  };
  // P and W stand in row 8 because O and V keep their empty places in row 6: entry 22 gives 44 + 4
  // - 42 = 6.
  const Place places[] = {
      {"A", 6, 10},   {"G", 18, 10},  {"H", 6, 21},   {"N", 18, 21},  {"P", 8, 32},
      {"U", 18, 32},  {"W", 8, 43},   {"Z", 14, 43},  {"ZA", 16, 43}, {"ZB", 18, 43},
      {"ZC", 6, 54},  {"AA", 12, 54}, {"AD", 18, 54}, {"AE", 6, 65},
  };
  for (const Place& p : places) {
    const int entry = *slotOfIdentifier(p.identifier);
    const GridPlace place = gridPlaceOfEntry(entry);
    EXPECT_EQ(place.row, p.row) << p.identifier;
    EXPECT_EQ(place.column, p.column) << p.identifier;
  }
}

TEST(GridPlaceOfEntry, ShownFieldsDoNotOverlapAndStayInsideThePanel) {
  // The magenta panel is rows 3..20, columns 3..75; its frame must stay whole.
  std::set<std::pair<int, int>> used;
  for (int e : shownEntries()) {
    const GridPlace place = gridPlaceOfEntry(e);
    const int labelColumn = identifierOfSlot(e).size() == 2 ? place.column - 1 : place.column;
    EXPECT_GE(place.row, 4) << e;
    EXPECT_LE(place.row, 19) << e;
    EXPECT_GE(labelColumn, 4) << e;
    // The rightmost field is AE: it stands at column 65, so its bar ends in 73.
    EXPECT_LE(place.column + 8, 74) << e;  // the end of the field bar
    // insert reports false for a cell that is already taken, so two fields sharing even one cell
    // fail here.
    for (int col = labelColumn; col <= place.column + 8; ++col)
      EXPECT_TRUE(used.insert({place.row, col}).second) << "entry " << e << " column " << col;
  }
}

TEST(EntryAfter, SkipsOAndV) {
  EXPECT_FALSE(isShownEntry(15));
  EXPECT_FALSE(isShownEntry(22));
  const std::pair<const char*, const char*> steps[] = {
      {"A", "B"}, {"N", "P"}, {"U", "W"}, {"Z", "ZA"}, {"ZE", "AA"}, {"AD", "AE"}};
  for (const auto& [from, to] : steps)
    EXPECT_EQ(identifierOfSlot(entryAfter(*slotOfIdentifier(from))), to) << from;
  EXPECT_EQ(entryAfter(35), 36);
  EXPECT_EQ(entryAfter(36), 37);  // beyond the last field: the callers end the editing there
}

TEST(EntryAbove, BringsThePreviousShownFieldAndStaysOnA) {
  const std::pair<const char*, const char*> steps[] = {
      {"A", "A"}, {"B", "A"}, {"P", "N"}, {"Q", "P"}, {"W", "U"},
      {"X", "W"}, {"ZA", "Z"}, {"AA", "ZE"}, {"AE", "AD"}};
  for (const auto& [from, to] : steps)
    EXPECT_EQ(identifierOfSlot(entryAbove(*slotOfIdentifier(from))), to) << from;
  // The back step alone lands before the entry above: the next-field step follows it.
  EXPECT_EQ(entryBackForCursorUp(16), 13);
  // 23 - 2 gives 21, which is U itself, so one more step back to 20 is needed for entryAfter to
  // arrive at U.
  EXPECT_EQ(entryBackForCursorUp(23), 20);
  EXPECT_EQ(entryBackForCursorUp(1), 0);
  EXPECT_EQ(entryBackForCursorUp(2), 0);
}

TEST(EntryAbove, WalksEveryShownFieldBothWays) {
  const std::vector<int> shown = shownEntries();
  // The loop ends one short of the list because each pass needs a following field, and AE has
  // none.
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    EXPECT_EQ(entryAfter(shown[i]), shown[i + 1]) << shown[i];
    EXPECT_EQ(entryAbove(shown[i + 1]), shown[i]) << shown[i + 1];
  }
}

}  // namespace
}  // namespace zorlog
