// The star lookup with its message, through the scripted console.
#include "entry/screens/star_lookup_message.h"

#include <gtest/gtest.h>

#include "common/colors.h"
#include "state/help_topics.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

// Four catalogue records, counted from 1. The second and the fourth have the same name except for
// case, and their comparison stars have different letters, which shows whose record was decoded.
struct LookupTest : ::testing::Test, ScreenSession {
  void SetUp() override {
    for (const char* record : {"R CrB       A 5.8  !  B 6.4  !", "SS Cyg      A 8.5  !", "AG Dra      C 9.9  !",
                               "ss cyg      D 10.1 !"})
      addCatalogueRecord(star.catalogue, record);
    entry.currentStar = "R CrB";
  }
  // The lookup of `name` when the message box is expected.
  bool lookUpWithMessage(const std::string& name) {
    console.addKeys(keys({"x"}));
    // Exactly one key must be read: none would mean that no message came, two that something else
    // waited as well.
    const size_t before = console.keysRead();
    const bool found = lookUpStar(s, pieces, name);
    EXPECT_EQ(console.keysRead(), before + 1) << name;
    return found;
  }
};

TEST_F(LookupTest, ACatalogueNameInLowerCaseIsFoundAsTheCatalogueWritesIt) {
  EXPECT_TRUE(lookUpStar(s, pieces, "ag dra"));
  EXPECT_EQ(entry.currentStar, "AG Dra");
  EXPECT_EQ(star.index, 3);
  // The letter of a comparison star gives its place in the table: C is 3. The magnitude text is
  // padded to five characters.
  EXPECT_EQ(star.comparisons[3].magnitudeText, "9.9  ");
  EXPECT_EQ(entry.lastTypedStar, "ag dra");
  EXPECT_FALSE(entry.unlistedStarAccepted);
  EXPECT_EQ(console.keysRead(), 0u) << "no message";
}

TEST_F(LookupTest, TheLastEqualNameWins) {
  EXPECT_TRUE(lookUpStar(s, pieces, "SS CYG"));
  EXPECT_EQ(entry.currentStar, "ss cyg");
  EXPECT_EQ(star.index, 4);
  EXPECT_EQ(star.comparisons[4].magnitudeText, "10.1 ");
  // The A of the second record would stand in place 1.
  EXPECT_EQ(star.comparisons[1].magnitudeText, "") << "the earlier line's stars are not decoded";
}

TEST_F(LookupTest, AnUnlistedNameTwiceInAnotherCaseIsAccepted) {
  numberedHelpFile();
  // The message reads F1 and opens the help, the second key closes the help, and the third closes
  // the message. screenAtKey(0) is thus the message and screenAtKey(1) the help over it.
  console.addKeys(keys({"F1", "x", "y"}));  // F1, a key for the help, one for the message
  EXPECT_FALSE(lookUpStar(s, pieces, "V1500 Cyg"));
  EXPECT_FALSE(entry.unlistedStarAccepted);
  EXPECT_EQ(entry.currentStar, "R CrB") << "unchanged";
  // The message, with F1 on its lower frame line; F1 shows topic 29 (lines 85-87).
  const CellGrid& message = console.screenAtKey(0);
  EXPECT_EQ(message.text(5, 42, 31), "Zadana hvezda nebyla nalezena v");
  EXPECT_EQ(message.text(6, 42, 34), "databazi Velory. Muzete je doplnit");
  EXPECT_EQ(message.text(7, 42, 28), "vyberem Nove srovnavacky ...");
  EXPECT_EQ(message.text(8, 65, 13), "F1-dalsi info");
  EXPECT_EQ(message.at(8, 64).ch, 205) << "on the frame line";
  EXPECT_EQ(message.at(8, 65).fg, YELLOW);
  EXPECT_EQ(message.at(5, 42).bg, RED);
  EXPECT_EQ(console.screenAtKey(1).text(20, 4, 12), "help line 85");
  EXPECT_EQ(console.screenAtKey(1).text(22, 4, 12), "help line 87");
  EXPECT_EQ(s.state.shell.helpTopic, TOPIC_STAR_NAME);
  // Ink and background are both MAIN_COLOR after the wipe, so these cells show nothing.
  EXPECT_EQ(ui.grid().at(8, 65).bg, MAIN_COLOR) << "the box is wiped";
  EXPECT_EQ(ui.grid().at(8, 65).fg, MAIN_COLOR);

  // Compared without regard to case with lastTypedStar, which the first lookup set to "V1500 Cyg".
  EXPECT_FALSE(lookUpStar(s, pieces, "v1500 CYG"));
  EXPECT_TRUE(entry.unlistedStarAccepted);
  EXPECT_EQ(entry.currentStar, "v1500 CYG") << "as typed the second time";
  EXPECT_EQ(entry.lastTypedStar, "v1500 CYG");
  // Still the three keys of the first lookup.
  EXPECT_EQ(console.keysRead(), 3u) << "no message the second time";
}

// Each name is compared only with the one typed just before, so a different name starts the count
// of typings again.
TEST_F(LookupTest, TwoDifferentUnlistedNamesGiveTheMessageTwice) {
  EXPECT_FALSE(lookUpWithMessage("X Her"));
  EXPECT_FALSE(lookUpWithMessage("Y Her"));
  EXPECT_FALSE(entry.unlistedStarAccepted);
  EXPECT_EQ(entry.lastTypedStar, "Y Her");
  EXPECT_EQ(entry.currentStar, "R CrB");
}

TEST_F(LookupTest, AnEmptyNameIsNeverFoundNorAccepted) {
  EXPECT_FALSE(lookUpWithMessage(""));
  // The same name a second time in a row, yet the message comes again, unlike with the unlisted
  // star above.
  EXPECT_FALSE(lookUpWithMessage(""));
  EXPECT_FALSE(entry.unlistedStarAccepted);
  EXPECT_EQ(entry.currentStar, "R CrB");
}

}  // namespace
}  // namespace zorlog
