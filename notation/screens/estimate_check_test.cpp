// The estimate checks on the screen: the format message of a rejection, its help, and what
// the dialog finds afterwards.
#include "notation/screens/estimate_check.h"

#include <gtest/gtest.h>

#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

// Runs the checks on a scripted console with comparison stars A 8.5, B 9.3 and C 10.1. The context
// is built before SetUp fills currentStar, so it has to see the name assigned later; currentStar
// must stay declared ahead of it.
struct EstimateCheckTest : ::testing::Test {
  ScreenSession bench;
  Ui& ui = bench.ui;
  Session& s = bench.s;
  ObservationKind kind = ObservationKind::STANDARD;
  std::string currentStar;
  NotationContext context{bench.star.catalogue, bench.star.comparisons, bench.star.index, currentStar};

  void SetUp() override {
    bench.numberedHelpFile();
    addCatalogueRecord(bench.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    currentStar = "SS CYG";
    // Topic 3 is the one the tests expect to find again after checkEstimateOnScreen, whether the
    // text was accepted or rejected.
    s.state.shell.helpTopic = 3;
    s.state.shell.helpScreen = HelpScreen::OBSERVATION_LIST;
  }
  // Types `text` into the estimate field and checks it as part `part`: true when accepted.
  bool check(const std::string& text, int part = 1) {
    // The check takes its text from the draft. The copy written at row 13, column 49 lets a test
    // see whether the field was kept or blanked.
    bench.draft.currentPart = part;
    bench.draft.texts[static_cast<size_t>(part)] = text;
    ui.moveTo(13, 49);
    ui.writeText(text);
    return checkEstimateOnScreen(s, bench.draft, context, kind);
  }
};

TEST_F(EstimateCheckTest, AcceptedPartShowsNothing) {
  EXPECT_TRUE(check("A3V5B"));
  EXPECT_EQ(s.state.shell.helpTopic, 3);
  EXPECT_EQ(bench.draft.parts[1].firstStar, "A");
  EXPECT_FLOAT_EQ(bench.draft.parts[1].secondMagnitude, 9.3f);
  EXPECT_EQ(bench.console.keysRead(), 0u) << "no message waited for a key";
  EXPECT_EQ(ui.grid().text(13, 49, 5), "A3V5B");
}

TEST_F(EstimateCheckTest, RejectionShowsTheMessageWithTheReasonsHelp) {
  // Three waits: F1 opens the help from the message, x leaves the help and y ends the message. So
  // screenAtKey(0) holds the message and screenAtKey(1) the help.
  bench.console.addKeys(keys({"F1", "x", "y"}));
  const bool accepted = check("A3B");  // no V where it belongs: topic 22
  const CellGrid& box = bench.console.screenAtKey(0);
  EXPECT_EQ(box.text(5, 42, 32), "Format odhadu neodpovida formatu");
  EXPECT_EQ(box.text(6, 42, 28), "pouzivanemu skupinou Velora.");
  EXPECT_EQ(box.text(7, 65, 13), "F1-dalsi info");
  EXPECT_EQ(box.at(5, 42), (Cell{'F', YELLOW, RED}));
  EXPECT_EQ(box.at(4, 40), (Cell{CHAR_DOUBLE_TOP_LEFT, LIGHT_GREY, RED}));
  // F1 during the wait: topic 22 is lines 64 to 66
  const CellGrid& help = bench.console.screenAtKey(1);
  EXPECT_EQ(help.text(20, 4, 12), "help line 64");
  EXPECT_EQ(help.text(22, 4, 12), "help line 66");
  // afterwards: box wiped, field blanked, flags as the dialog expects them
  EXPECT_EQ(ui.grid().at(5, 42), (Cell{' ', MAIN_COLOR, MAIN_COLOR}));
  for (int c = 49; c <= 74; ++c) EXPECT_EQ(ui.grid().at(13, c), (Cell{CHAR_FULL_BLOCK, MAIN_COLOR, MAIN_COLOR}));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(s.state.shell.helpTopic, 3);
  EXPECT_TRUE(bench.draft.parts[1].firstStar.empty());
  EXPECT_EQ(bench.console.keysRead(), 3u);
}

TEST_F(EstimateCheckTest, EmptyFirstPartAwaitsTheExtendedFormats) {
  // An empty first text is accepted and changes the kind; the same empty text in part 2 leaves the
  // kind alone.
  EXPECT_TRUE(check(""));
  EXPECT_EQ(kind, ObservationKind::EXTENDED_PENDING);
  kind = ObservationKind::STANDARD;
  check("", 2);
  EXPECT_EQ(kind, ObservationKind::STANDARD);
}

TEST_F(EstimateCheckTest, ArgelanderRejectionKeepsItsTopic) {
  s.state.shell.helpTopic = 31;
  // One key for one message: the refusal of A3V5B, a whole estimate and not a single comparison,
  // uses it up. A3V must then pass without waiting, and brings the 8.5 of star A.
  bench.console.addKeys(keys({"x"}));
  EXPECT_FALSE(checkArgelanderOnScreen(s, bench.draft, context, "A3V5B", 1));
  EXPECT_EQ(s.state.shell.helpTopic, 31);
  EXPECT_EQ(bench.console.screenAtKey(0).text(5, 42, 32), "Format odhadu neodpovida formatu");
  EXPECT_TRUE(checkArgelanderOnScreen(s, bench.draft, context, "A3V", 1));
  EXPECT_FLOAT_EQ(bench.draft.parts[1].firstMagnitude, 8.5f);
}

}  // namespace
}  // namespace zorlog
