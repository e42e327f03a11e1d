// The extended-format dialog driven key by key on the scripted console: its menu, the
// Argelander comparisons, the negative estimate, the CCD notice and the own format, for a
// new observation and for a correction whose stored texts pre-fill the fields.
#include "notation/screens/extended_format_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/box.h"
#include "common/colors.h"
#include "notation/check_result.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

// A drawn bar starts one column left of its field, so an empty field in use reads as one bar cell,
// the cursor mark, then more bar cells.
const std::string BAR(1, static_cast<char>(CHAR_FULL_BLOCK));
std::string bars(int n) { return std::string(static_cast<size_t>(n), static_cast<char>(CHAR_FULL_BLOCK)); }

// The observation a correction starts from, as the list stores it.
struct StoredObservation {
  // The kind is not part of what run() passes on as the stored observation; a test that wants the
  // dialog to start with it copies it into the fixture's own kind.
  ObservationKind kind = ObservationKind::STANDARD;
  std::array<std::string, ESTIMATE_PARTS + 1> estimates{};
  std::string outputLine;
};

// Drives the whole dialog from a list of keys. The kind starts as EXTENDED_PENDING, the value an
// empty first estimate text gives it, and the draft, the kind and the help topic are kept from one
// run() to the next within a test.
struct ExtendedDialogTest : ::testing::Test {
  ScreenSession bench;
  Session& s = bench.s;
  std::string currentStar;
  NotationContext context{bench.star.catalogue, bench.star.comparisons, bench.star.index, currentStar};
  StoredObservation storedObservation;
  ObservationKind kind = ObservationKind::EXTENDED_PENDING;
  bool stored = false;  // what the dialog returned
  bool finished = false;  // false: the keys ran out first

  void SetUp() override {
    bench.numberedHelpFile();
    addCatalogueRecord(bench.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    currentStar = "SS Cyg";
    bench.ui.enableHelpKey(true);
  }
  // Queues the keys and starts the dialog from its menu. When it waits for a key beyond the last
  // one, KeysExhausted ends it, so a test can look at the screen it was waiting on; `stored` then
  // keeps its former value, and `finished` has to be looked at first.
  void run(const Keys& k, bool forCurrentObservation = false) {
    bench.console.addKeys(k);
    try {
      const StoredEstimate estimate{storedObservation.estimates, storedObservation.outputLine};
      stored = extendedFormatDialog(s, bench.draft, context, forCurrentObservation ? &estimate : nullptr, kind);
      finished = true;
    } catch (const KeysExhausted&) {
      finished = false;
    }
  }
  // The observation stored before, for a correction.
  StoredObservation& current() { return storedObservation; }
  // The screen as it stood when key number `key` was awaited, counted from 0. Each character of a
  // typed string is a key of its own: in "a", "Enter", "a3v", the 3 is key 3.
  const CellGrid& at(size_t key) const { return bench.console.screenAtKey(key); }
  std::string text(int k) const { return bench.draft.texts.at(static_cast<size_t>(k)); }
  float magnitude() const { return bench.draft.parts[1].firstMagnitude; }
};

TEST_F(ExtendedDialogTest, MenuIgnoresOtherKeysAndEscCancels) {
  // The first four keys are no choice in the menu: x and 1 are characters without a format, F5 and
  // Down are not characters. None of them reaches a handler, so the kind stays as it was, and key
  // 4 is the Esc.
  run(keys({"x", "1", "F5", "Down", "Esc"}));
  ASSERT_TRUE(finished);
  EXPECT_FALSE(stored) << "cancelled: nothing is stored";
  EXPECT_EQ(kind, ObservationKind::EXTENDED_PENDING);
  const CellGrid& menu = at(4);
  EXPECT_EQ(menu.text(10, 45, 30), "Rozsireny vyber formatu odhadu");
  EXPECT_EQ(menu.at(10, 45), (Cell{'R', LIGHT_GREY, ALERT_COLOR}));
  EXPECT_EQ(menu.text(11, 42, 14), "a - Argelander");
  EXPECT_EQ(menu.text(12, 42, 13), "m - Mensi nez");
  EXPECT_EQ(menu.text(13, 42, 7), "c - CCD");
  EXPECT_EQ(menu.text(14, 42, 18), "v - Vlastni format");
  EXPECT_EQ(menu.at(16, 40).ch, CHAR_DOUBLE_BOTTOM_LEFT) << "the panel box";
  EXPECT_EQ(s.state.shell.helpTopic, EXTENDED_MENU_TOPIC);
}

TEST_F(ExtendedDialogTest, ArgelanderScreenAndTwoComparisons) {
  // Enter on the empty first and second fields asks them again; Enter on the empty third
  // computes from two.
  run(keys({"a", "Enter", "a3v", "Enter", "Enter", "v5b", "Enter", "Enter"}));
  ASSERT_TRUE(finished);
  EXPECT_TRUE(stored);
  EXPECT_EQ(kind, ObservationKind::ARGELANDER);
  EXPECT_EQ(text(1), "A3V");
  EXPECT_EQ(text(2), "V5B");
  EXPECT_EQ(text(3), "");
  EXPECT_EQ(bench.draft.currentPart, 2);
  // From A to B there are 3 + 5 = 8 steps for 9.3 - 8.5 = 0.8 mag, so a step is 0.1. Both
  // comparisons then agree: 8.5 + 0.3 and 9.3 - 0.5 are 8.8.
  EXPECT_FLOAT_EQ(magnitude(), 8.8f);

  const CellGrid& screen = at(1);  // waiting in the first field
  EXPECT_EQ(screen.text(10, 50, 20), "Argelanderova metoda");
  EXPECT_EQ(screen.text(11, 44, 2), "1:");
  EXPECT_EQ(screen.text(13, 44, 2), "2:");
  EXPECT_EQ(screen.text(15, 44, 2), "3:");
  EXPECT_EQ(screen.text(11, 62, 2), "4:");
  EXPECT_EQ(screen.text(13, 62, 2), "5:");
  EXPECT_EQ(screen.at(11, 44), (Cell{'1', LIGHT_GREY, ALERT_COLOR}));
  EXPECT_EQ(screen.text(11, 48, 10), bars(10)) << "the bar to column 57, the cursor mark in 47";
  EXPECT_EQ(screen.text(11, 64, 12), bars(12));
  EXPECT_EQ(screen.at(11, 76), (Cell{' ', ALERT_COLOR, ALERT_COLOR})) << "bars end before column 76";
  EXPECT_EQ(s.state.shell.helpTopic, ARGELANDER_TOPIC);
  const CellGrid& askedAgain = at(2);  // the first key of "a3v" after Enter on the empty field
  EXPECT_EQ(askedAgain.at(11, 47).ch, '_') << "still the first field";
  EXPECT_EQ(at(6).at(13, 47).ch, '_') << "after A3V: the second field";
}

TEST_F(ExtendedDialogTest, FiveArgelanderComparisonsEndTheInput) {
  // No Enter follows the fifth comparison: the loop ends after the last field, so the dialog does
  // not wait for an empty one as it does with fewer comparisons. The capital A shows that the menu
  // takes both letter cases.
  run(keys({"A", "a3v", "Enter", "v5b", "Enter", "v13c", "Enter", "b0v", "Enter", "v8c", "Up"}));
  ASSERT_TRUE(finished);
  EXPECT_TRUE(stored);
  EXPECT_EQ(bench.draft.currentPart, 5);
  EXPECT_EQ(text(5), "V8C") << "cursor up leaves the field as Enter does";
  // Pairs of A3V, V5B, V13C, B0V, V8C (A 8.5, B 9.3, C 10.1): 0.8/8, 1.6/16, 0.8/3, 1.6/11,
  // 0.8/8, none, 0.8/3, -0.8/-13, none, 0.8/8 make the step value 0.114033; the five
  // comparisons then give 8.8421, 8.7298, 8.6176, 9.3 and 9.1877.
  EXPECT_NEAR(magnitude(), 8.93545f, 1e-4f);
}

TEST_F(ExtendedDialogTest, RejectedFourthComparisonIsAskedAgainWithItsPreFill) {
  // A correction: the stored comparisons pre-fill the fields; the fourth is changed into
  // one SS Cyg lacks, refused, and shown again as stored.
  StoredObservation& r = current();
  r.kind = ObservationKind::ARGELANDER;
  r.estimates = {"", "A3V", "V5B", "A1V", "V1C", ""};
  kind = r.kind;
  const Keys toFourth = keys({"a", "Enter", "Enter", "Enter"});
  // Two Backspaces cut the pre-filled V1C down to V, and the typed characters make it V9zf, whose
  // star is not in the table.
  const Keys changed = keys({"Backspace", "Backspace", "9zf", "Enter"});
  // The x ends the message. The first Enter then accepts the restored V1C, and the second leaves
  // the empty fifth field, which ends the input with four comparisons.
  run(toFourth + changed + keys({"x"}) + keys({"Enter", "Enter"}), true);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(stored);
  EXPECT_EQ(bench.draft.currentPart, 4);
  EXPECT_EQ(text(4), "V1C");

  const CellGrid& shown = at(1);
  EXPECT_EQ(shown.text(11, 47, 3), "A3V");
  EXPECT_EQ(shown.text(11, 65, 3), "V1C");
  EXPECT_EQ(shown.at(11, 65), (Cell{'V', LIGHT_GREY, MAIN_COLOR}));
  // 4 keys lead to the fourth field and 6 change it, so the message waits for key 10 and the field
  // is shown again at key 11.
  const size_t message = toFourth.size() + changed.size();
  EXPECT_EQ(at(message).text(5, 42, 32), "Format odhadu neodpovida formatu");
  EXPECT_EQ(at(message).text(11, 65, 4), "V9zf") << "typed behind the box";
  const CellGrid& again = at(message + 1);
  EXPECT_EQ(again.text(11, 65, 4), "V1C_") << "the same pre-fill, the bar cleared from column 65";
  EXPECT_EQ(again.text(11, 69, 7), bars(7));
  EXPECT_EQ(again.at(11, 64), (Cell{CHAR_FULL_BLOCK, MAIN_COLOR, MAIN_COLOR}));
  EXPECT_EQ(again.at(6, 42), (Cell{' ', MAIN_COLOR, MAIN_COLOR})) << "the message wiped";
}

TEST_F(ExtendedDialogTest, ArgelanderRejectionExplainsTheArgelanderTopic) {
  run(keys({"a", "a3b", "Enter", "F1"}));
  EXPECT_FALSE(finished);
  EXPECT_EQ(bench.console.screen().text(20, 4, 12), "help line 91") << "topic 31";
  EXPECT_EQ(s.state.shell.helpTopic, ARGELANDER_TOPIC);
}

TEST_F(ExtendedDialogTest, EscInAFieldReturnsToTheMenuKeepingTheKind) {
  run(keys({"a", "a3v", "Enter", "Esc"}));
  EXPECT_FALSE(finished);
  EXPECT_EQ(kind, ObservationKind::ARGELANDER);
  EXPECT_EQ(bench.console.screen().text(10, 45, 30), "Rozsireny vyber formatu odhadu");
  EXPECT_EQ(s.state.shell.helpTopic, ARGELANDER_TOPIC) << "the menu does not set its topic again";
  // This starts a second dialog, since the first ended when its keys ran out. The kind is already
  // ARGELANDER when it opens, and Esc in the menu returns false for it just as for
  // EXTENDED_PENDING.
  run(keys({"Esc"}));
  EXPECT_TRUE(finished);
  EXPECT_FALSE(stored) << "an abandoned Argelander entry stores nothing";
  EXPECT_EQ(kind, ObservationKind::ARGELANDER);
}

TEST_F(ExtendedDialogTest, NegativeEstimateRefusesUntilAStarOrMagnitudeResolves) {
  struct Case {
    const char* typed;
    bool accepted;
    float magnitude;
    const char* text;
  };
  // Letters are looked up as a star after conversion to upper case, so b gives the 9.3 of star B.
  // A number is taken at face value: 95 stays 95 and gets no decimal point, while 0 is refused.
  const Case cases[] = {
      {"b", true, 9.3f, "B"},  {"9.5", true, 9.5f, "9.5"}, {"95", true, 95, "95"},
      {"abc", false, 0, ""},   {"zf", false, 0, ""},       {"0", false, 0, ""},
      // The field holds five characters: a sixth digit is not taken.
      {"123456", true, 12345, "12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A session for each case, so that no draft text, help topic or message from the case before
    // can satisfy the expectations.
    ScreenSession fresh;
    addCatalogueRecord(fresh.star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
    const std::string star = "SS Cyg";
    NotationContext freshContext{fresh.star.catalogue, fresh.star.comparisons,
                                 fresh.star.index, star};
    ObservationKind k = ObservationKind::EXTENDED_PENDING;
    fresh.console.addKeys(keys({"m", c.typed, "Enter"}));
    // Stays false in the refused cases: the message waits for a key the script does not have, and
    // the exception leaves the dialog before it can return.
    bool done = false;
    try {
      done = extendedFormatDialog(fresh.s, fresh.draft, freshContext, nullptr, k);
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(done, c.accepted);
    // Holds for refused texts too, because the kind is set as soon as the format is chosen.
    EXPECT_EQ(k, ObservationKind::NEGATIVE);
    EXPECT_EQ(fresh.draft.texts[1], c.text);
    if (c.accepted) {
      EXPECT_FLOAT_EQ(fresh.draft.parts[1].firstMagnitude, c.magnitude);
      EXPECT_EQ(fresh.draft.currentPart, 1);
    } else {
      EXPECT_EQ(fresh.console.screen().text(5, 42, 32), "Format odhadu neodpovida formatu");
      EXPECT_EQ(fresh.s.state.shell.helpTopic, NEGATIVE_ESTIMATE_TOPIC);
    }
  }
}

TEST_F(ExtendedDialogTest, NegativeEstimateScreenAsksAgainAfterARefusal) {
  // The x only ends the message. The field comes back empty, as a new observation has no pre-fill,
  // so the two Backspaces find nothing to delete and b alone is checked.
  run(keys({"m", "Enter", "zf", "Enter", "x", "Backspace", "Backspace", "b", "Enter"}));
  ASSERT_TRUE(finished);
  EXPECT_TRUE(stored);
  EXPECT_FLOAT_EQ(magnitude(), 9.3f);
  const CellGrid& screen = at(1);
  EXPECT_EQ(screen.text(10, 53, 15), "Negativni odhad");
  EXPECT_EQ(screen.text(11, 42, 32), "Zadej posledni viditelnou srovn.");
  EXPECT_EQ(screen.text(12, 42, 7), "hvezdu.");
  EXPECT_EQ(screen.at(14, 44), (Cell{'<', LIGHT_GREY, ALERT_COLOR}));
  // Seven columns, 45 to 51: the bar cell before the field, the cursor mark in 46 and the five
  // cells behind it.
  EXPECT_EQ(screen.text(14, 45, 7), BAR + "_" + bars(5));
  EXPECT_EQ(at(2).at(14, 46).ch, '_') << "Enter on the empty field asks again";
  EXPECT_EQ(at(6).at(14, 46).ch, '_') << "asked again after the refusal";
}

TEST_F(ExtendedDialogTest, CcdNoticeThenTheMenuAndEscKeepsTheKind) {
  // A text as an earlier entry might leave it. Esc in the menu has to empty it, because a CCD
  // observation is stored without texts.
  bench.draft.texts[2] = "LEFT";
  // The y just ends the notice. The observation is completed by the Esc after it, pressed in the
  // menu.
  run(keys({"c", "y", "Esc"}));
  ASSERT_TRUE(finished);
  EXPECT_TRUE(stored) << "an observation of kind CCD is stored as it is";
  EXPECT_EQ(kind, ObservationKind::CCD);
  EXPECT_EQ(text(2), "") << "no texts for a CCD observation";
  const CellGrid& notice = at(1);
  EXPECT_EQ(notice.text(10, 50, 14), "CCD pozorovani");
  EXPECT_EQ(notice.text(11, 42, 33), "Format CCD pozorovani nebyl dosud");
  EXPECT_EQ(notice.text(12, 42, 36), "v VELORE sjednocen. Pristi verze ale");
  EXPECT_EQ(notice.text(13, 42, 36), "tuto funkci jiz bude mit zabudovanu.");
  EXPECT_EQ(notice.text(15, 50, 20), "Zmacknete cokoliv...");
  EXPECT_EQ(at(2).text(10, 45, 30), "Rozsireny vyber formatu odhadu") << "any key: the menu again";
  EXPECT_EQ(s.state.shell.helpTopic, CCD_TOPIC);
}

TEST_F(ExtendedDialogTest, AnotherFormatAfterTheCcdNoticeReplacesIt) {
  // The first Esc leaves the star field, the second the menu. By then the kind is NEGATIVE, so the
  // rule that lets Esc complete a CCD observation no longer applies.
  run(keys({"c", "y", "m", "Esc", "Esc"}));
  ASSERT_TRUE(finished);
  EXPECT_FALSE(stored) << "the negative estimate, chosen last, was not completed";
  EXPECT_EQ(kind, ObservationKind::NEGATIVE);
}

TEST_F(ExtendedDialogTest, OwnFormatTakesAnyTextAndABrightness) {
  run(keys({"v", "Jasnejsi, nez a", "Enter", "95", "Enter"}));
  ASSERT_TRUE(finished);
  EXPECT_TRUE(stored);
  EXPECT_EQ(kind, ObservationKind::OWN_FORMAT);
  EXPECT_EQ(text(1), "Jasnejsi, nez a") << "as typed: case and comma kept";
  EXPECT_FLOAT_EQ(magnitude(), 95);
  const CellGrid& screen = at(1);
  EXPECT_EQ(screen.text(10, 49, 21), "Vlastni format odhadu");
  EXPECT_EQ(screen.text(11, 42, 15), "Zadejte ODHAD: ");
  EXPECT_EQ(screen.text(14, 42, 8), "Jasnost:");
  EXPECT_EQ(screen.text(14, 59, 4), "mag.");
  // Key 1 is awaited in the estimate field, so the cursor mark is in column 43 there, while the
  // brightness bar below is still unbroken.
  EXPECT_EQ(screen.text(12, 42, 34), BAR + "_" + bars(32));
  EXPECT_EQ(screen.text(14, 50, 7), bars(7));
  EXPECT_EQ(s.state.shell.helpTopic, OWN_FORMAT_TOPIC);
}

TEST_F(ExtendedDialogTest, OwnFormatAcceptsNothingAtAll) {
  // Neither field of an own format is checked: an empty estimate is kept as it is, and an empty
  // brightness counts as 0.
  run(keys({"v", "Enter", "Enter"}));
  ASSERT_TRUE(finished);
  EXPECT_TRUE(stored);
  EXPECT_EQ(text(1), "");
  EXPECT_FLOAT_EQ(magnitude(), 0);
}

TEST_F(ExtendedDialogTest, OwnFormatCorrectionKeepsTheStoredMagnitudeOnEnter) {
  StoredObservation& r = current();
  r.kind = ObservationKind::OWN_FORMAT;
  r.estimates[1] = "slabsi nez B";
  // The name with its blanks takes 10 characters, the date 11 and the gap 3, so 12.30 begins at
  // index 24, where the dialog cuts out five characters.
  r.outputLine = "SS Cyg    2451833.399   12.30     2000-10-15.899      KRA       slabsi nez B";
  kind = r.kind;
  // Enter in each field takes the pre-fill unchanged, so the brightness goes from the output line
  // through the field and back to a number.
  run(keys({"v", "Enter", "Enter"}), true);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(stored);
  EXPECT_EQ(text(1), "slabsi nez B");
  EXPECT_FLOAT_EQ(magnitude(), 12.3f);
  const CellGrid& screen = at(1);
  EXPECT_EQ(screen.text(12, 43, 12), "slabsi nez B");
  EXPECT_EQ(screen.text(14, 51, 5), "12.30");
  EXPECT_EQ(screen.at(14, 51), (Cell{'1', LIGHT_GREY, MAIN_COLOR}));
}

TEST_F(ExtendedDialogTest, EscInTheOwnBrightnessGoesBackToTheMenu) {
  // The first Esc leaves the brightness field, after the estimate has already gone into the draft;
  // the second leaves the menu with the kind OWN_FORMAT, for which nothing is to be stored.
  run(keys({"v", "text", "Enter", "Esc", "Esc"}));
  ASSERT_TRUE(finished);
  EXPECT_FALSE(stored);
  EXPECT_EQ(kind, ObservationKind::OWN_FORMAT);
  EXPECT_EQ(text(1), "text") << "what was set stays";
}

}  // namespace
}  // namespace zorlog
