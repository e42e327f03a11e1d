// The list's capacity and its page count.
#include "entry/observation_list.h"

#include <gtest/gtest.h>

namespace zorlog {
namespace {

// 116 observations give 8 + 1 = 9 pages, 117 give 9 + 1 = 10. The blank before the page goes only
// when both numbers have two digits.
TEST(PageIndicator, CountsAFullLastPageAsOneMoreInFiveCharactersAtMost) {
  struct Case {
    int page, count;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, " 1/1"}, Case{0, 12, " 1/1"}, Case{0, 13, " 1/2"}, Case{1, 14, " 2/2"},
                        Case{0, 116, " 1/9"}, Case{0, 117, " 1/10"}, Case{9, 117, "10/10"},
                        Case{37, 494, "38/39"}, Case{38, 496, "39/39"}}) {
    EXPECT_EQ(pageIndicatorText(c.page, c.count), c.text) << c.page << " " << c.count;
  }
}

TEST(ListCapacity, The497thObservationDoesNotFit) {
  EntryScreenState entry;
  // nextFreeRow is the place of the next observation, so 500 still leaves one free; no records are
  // needed, as isFull compares just this number.
  entry.nextFreeRow = LAST_LIST_POSITION;  // 495 stored
  EXPECT_FALSE(entry.isFull());
  entry.nextFreeRow = LAST_LIST_POSITION + 1;  // 496 stored
  EXPECT_EQ(entry.count(), MAX_OBSERVATIONS);
  EXPECT_TRUE(entry.isFull());
}

}  // namespace
}  // namespace zorlog
