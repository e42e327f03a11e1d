/*
 * Runs the two Enter rules on small sets of texts. The counting rule takes its texts as const and
 * returns both counts together, so one comparison covers the part count and the remembered count.
 * The gathering rule changes its argument, so its return value and the array left behind are
 * checked separately.
 */
#include "entry/estimate_texts.h"

#include <gtest/gtest.h>

namespace zorlog {
namespace {

// Sets texts 1 to 3; entry 0 and texts 4 and 5 stay empty.
EstimateTexts texts(const char* t1, const char* t2, const char* t3) { return {"", t1, t2, t3, "", ""}; }

TEST(EstimateTexts, PartCountAfterEnter) {
  struct Case {
    const char* what;
    EstimateTexts texts;
    int currentPart, remembered;
    PartCounts want;
  };
  const Case cases[] = {
      {"one text", texts("A3V5B", "", ""), 1, 0, {1, 0}},
      {"Tab, Tab, Enter on text 3", texts("A", "B", "C"), 3, 0, {3, 0}},
      // text 1, Tab, text 2, cursor left, Enter on text 1: text 2 follows without a gap
      {"text 2 behind text 1 stays", texts("A", "B", ""), 1, 0, {2, 0}},
      {"texts 2 and 3 behind text 1 stay", texts("A", "B", "C"), 1, 0, {3, 0}},
      {"a gap ends the count", texts("A", "", "C"), 1, 0, {1, 0}},
      {"from text 2 on", texts("A", "B", "C"), 2, 0, {3, 0}},
      // up from the time field after three texts, left twice, Enter on text 1
      {"a remembered larger count is taken and forgotten", texts("A", "B", "C"), 1, 3, {3, 0}},
      {"a remembered count not larger stays aside", texts("A", "B", "C"), 3, 3, {3, 3}},
      {"a remembered count wins over the texts", texts("A", "B", "C"), 1, 2, {2, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(partCountAfterEnter(c.texts, c.currentPart, c.remembered), c.want) << c.what;
  }
}

TEST(EstimateTexts, GatheringClosesTheGaps) {
  struct Case {
    EstimateTexts before;
    EstimateTexts after;
    int count;
  };
  // In "A", "", "C" the third text is the second one filled, so it moves to 2 and 3 is emptied.
  const Case cases[] = {
      {texts("A", "B", "C"), texts("A", "B", "C"), 3},
      {texts("A", "", ""), texts("A", "", ""), 1},
      {texts("A", "", "C"), texts("A", "C", ""), 2},
      {texts("", "B", "C"), texts("B", "C", ""), 2},
      {texts("", "", "C"), texts("C", "", ""), 1},
      {texts("", "B", ""), texts("B", "", ""), 1},
      {texts("A", "B", ""), texts("A", "B", ""), 2},
      {texts("", "", ""), texts("", "", ""), 0},
  };
  for (const Case& c : cases) {
    // Gathering works in place; the copy keeps the texts from before for the failure message.
    EstimateTexts t = c.before;
    EXPECT_EQ(gatherEstimateTexts(t), c.count) << c.before[1] << "|" << c.before[2] << "|" << c.before[3];
    EXPECT_EQ(t, c.after) << c.before[1] << "|" << c.before[2] << "|" << c.before[3];
  }
}

TEST(EstimateTexts, GatheringLeavesTheExtendedTextsAlone) {
  // The loop ends at text 3, so D and E are neither moved nor counted: the result is 1, not 3.
  EstimateTexts t = {"", "", "B", "", "D", "E"};
  EXPECT_EQ(gatherEstimateTexts(t), 1);
  EXPECT_EQ(t, (EstimateTexts{"", "B", "", "", "D", "E"}));
}

}  // namespace
}  // namespace zorlog
