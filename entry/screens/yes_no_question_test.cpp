// The A/N questions of the entry screen on the scripted console: which answers end them,
// and how the question is put again after any other.
#include "entry/screens/yes_no_question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

TEST(AnswerOf, TakesAOrNInEitherCaseAndEscAsItsOwn) {
  const auto entered = [](const std::string& text) { return FieldResult{text, FieldEnd::ENTER}; };
  EXPECT_EQ(answerOf(entered("A")), Answer::YES);
  EXPECT_EQ(answerOf(entered("a")), Answer::YES);
  EXPECT_EQ(answerOf(entered("N")), Answer::NO);
  EXPECT_EQ(answerOf(entered("n")), Answer::NO);
  EXPECT_EQ(answerOf(FieldResult{"", FieldEnd::ESC}), Answer::ESC);
  // "AN" shows that the whole text is compared, not its first letter; "a" left with Tab shows that
  // the right letter does not count without Enter.
  for (const FieldResult& other : std::vector<FieldResult>{entered(""), entered("x"), entered("j"), entered("AN"),
                                                           {"a", FieldEnd::TAB}, {"", FieldEnd::TAB}, {"", FieldEnd::UP},
                                                           {std::string(1, FIELD_NEXT), FieldEnd::NEXT}}) {
    EXPECT_EQ(answerOf(other), std::nullopt) << "\"" << other.text << "\"";
  }
}

// The question over a screen whose rows 16 to 18 hold text, as the list does behind it.
Answer ask(ScreenSession& bench, const Keys& k, AskAgain again) {
  bench.ui.setColor(LIGHT_GREY, MAIN_COLOR);
  // The marks fill columns 40 to 79, wider than the box (45 to 73), so a test can tell what was
  // wiped from what was left alone.
  for (int row = 16; row <= 18; ++row) bench.ui.writeAt(row, 40, std::string(40, '#'));
  // The keys have to be queued before the call, and must end in an answer, since askYesNo returns
  // on nothing else.
  bench.console.addKeys(k);
  return askYesNo(bench.s, 7, "Smazat odhad (A/N)?: ", again);
}

TEST(AskYesNo, EndsOnAOrNOrEscAndWipesTheBox) {
  struct Case {
    Keys keys;
    Answer answer;
  };
  // The last case is refused twice, first for "x" with Enter and then for an empty field left with
  // Tab, before "n" ends it.
  for (const Case& c : {Case{keys({"a", "Enter"}), Answer::YES}, Case{keys({"N", "Enter"}), Answer::NO},
                        Case{keys({"Esc"}), Answer::ESC}, Case{keys({"x", "Enter", "Tab", "n", "Enter"}), Answer::NO}}) {
    ScreenSession bench;
    EXPECT_EQ(ask(bench, c.keys, AskAgain::OVER_THE_BOX), c.answer);
    // The box is wiped after the last key is read, so the wipe has to be flushed before the
    // console's screen is looked at.
    bench.ui.flush();
    const CellGrid& g = bench.console.screen();
    // Columns 46 to 72 are the 27 between the two sides of the frame.
    EXPECT_EQ(g.text(17, 46, 27), std::string(27, ' ')) << "the box wiped";
    EXPECT_EQ(g.at(16, 45).fg, MAIN_COLOR) << "its frame blue on blue";
    EXPECT_EQ(g.text(17, 40, 5), "#####") << "nothing beside it";
    EXPECT_EQ(bench.s.state.shell.helpTopic, 7);
  }
}

TEST(AskYesNo, TheQuestionOnTheScreen) {
  ScreenSession bench;
  ask(bench, keys({"a", "Enter"}), AskAgain::OVER_THE_BOX);
  // The screen as it was when the first key was read; once ask returns, the question is already
  // wiped.
  const CellGrid& g = bench.console.screenAtKey(0);
  EXPECT_EQ(g.at(16, 45).ch, CHAR_DOUBLE_TOP_LEFT);
  EXPECT_EQ(g.at(18, 73).ch, CHAR_DOUBLE_BOTTOM_RIGHT);
  EXPECT_EQ(g.text(17, 47, 21), "Smazat odhad (A/N)?: ");
  EXPECT_EQ(g.at(17, 47), (Cell{'S', LIGHT_GREY, MAIN_COLOR}));
  // 47 + 21 characters of question = column 68.
  EXPECT_EQ(g.at(17, 68).ch, '_') << "the field right after the question";
  // Column 46 lies between the frame at 45 and the question at 47; neither writes there, so the
  // mark put by ask shows through.
  EXPECT_EQ(g.at(17, 46).ch, '#') << "the frame keeps what is inside it";
}

TEST(AskYesNo, AsksAgainOverTheBoxOrInAWipedOne) {
  // After "x": the question again, its field read from key 2 on.
  ScreenSession over;
  ask(over, keys({"x", "Enter", "n", "Enter"}), AskAgain::OVER_THE_BOX);
  // Keys count from 0: "x" is 0, Enter is 1, so key 2 is the "n" typed into the second field.
  EXPECT_EQ(over.console.screenAtKey(2).text(17, 47, 21), "Smazat odhad (A/N)?: ");
  EXPECT_EQ(over.console.screenAtKey(2).at(17, 46).ch, '#');
  // Columns 70 to 72 are right of the field and still inside the frame, so they show whether the
  // box was wiped between the two questions.
  EXPECT_EQ(over.console.screenAtKey(2).text(17, 70, 3), "###");

  ScreenSession wiped;
  ask(wiped, keys({"x", "Enter", "n", "Enter"}), AskAgain::IN_A_WIPED_BOX);
  EXPECT_EQ(wiped.console.screenAtKey(2).text(17, 47, 21), "Smazat odhad (A/N)?: ");
  EXPECT_EQ(wiped.console.screenAtKey(2).at(17, 46).ch, ' ');
  EXPECT_EQ(wiped.console.screenAtKey(2).text(17, 70, 3), "   ");
  EXPECT_EQ(wiped.console.screenAtKey(2).at(17, 40).ch, '#') << "only the box is wiped";
}

}  // namespace
}  // namespace zorlog
