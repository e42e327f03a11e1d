/*
 * Drives both editors and upperCase with scripted keys, then checks the returned text, the way the
 * field was left and the cells on the screen. A table of cases runs through one parameterised test
 * for editField's results; separate tests look at what is drawn, at the installer's editor and at
 * the capitals. Each editing test needs a last key that leaves the field.
 */
#include "common/field_editor.h"

#include <gtest/gtest.h>

#include "common/box.h"
#include "platform/scripted_console.h"

namespace zorlog {
namespace {

constexpr Key UP = Key::UP;
constexpr Key LEFT = Key::LEFT;
constexpr Key ALT_PLUS = Key::ALT_PLUS;
constexpr Key BS = Key::BACKSPACE;
constexpr Key TAB = Key::TAB;
constexpr Key ENTER = Key::ENTER;
constexpr Key ESC = Key::ESC;

// The table below fills these members by position, so a change of their order must be made there
// too.
struct Edit {
  const char* name;
  FieldMode mode;
  int width;  // endCol - col
  std::string initial;
  std::vector<Key> keys;
  std::string text;
  FieldEnd end;
};
// The case's name stands for it in the test listings (rather than its raw bytes).
void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

// Puts the special keys behind the characters of the text: typed("12", {TAB, ENTER}) gives four
// keys.
std::vector<Key> typed(const std::string& text, std::vector<Key> after) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key(c));
  keys.insert(keys.end(), after.begin(), after.end());
  return keys;
}

class FieldEditorTest : public ::testing::TestWithParam<Edit> {};

TEST_P(FieldEditorTest, ReturnsTheTextAndHowTheFieldWasLeft) {
  const Edit& e = GetParam();
  ScriptedConsole console(e.keys);
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  // The field starts at column 49, so width 3 makes endCol 52 and leaves columns 49 to 51. "SS
  // CYG" is handed over in all modes, though only STAR reads it.
  const FieldResult result = editField(ui, 13, 49, 49 + e.width, e.mode, e.initial, "SS CYG");
  EXPECT_EQ(result.text, e.text);
  EXPECT_EQ(result.end, e.end);
  // Keys left over mean that a key meant to be ignored has ended the edit.
  EXPECT_EQ(console.keysLeft(), 0u) << "the editor returned before its last key";
}

const std::string NEXT(1, FIELD_NEXT);
constexpr FieldMode PLAIN = FieldMode::PLAIN;
// TAB and UP already name keys here, so the modes of those names get a suffix.
constexpr FieldMode TAB_MODE = FieldMode::TAB;
constexpr FieldMode STAR = FieldMode::STAR;
constexpr FieldMode UP_MODE = FieldMode::UP;
constexpr FieldMode TAB_LEFT = FieldMode::TAB_LEFT;
constexpr FieldEnd ENTERED = FieldEnd::ENTER;

// Where a key must be ignored, Enter follows it and has to be the key that ends the edit. In
// FullFieldTakesNoMore, a, b and c bring the edit column from 49 to 52, and d, e and f are
// refused. The function at the end makes the case's name part of the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, FieldEditorTest,
    ::testing::Values(
        Edit{"CommaBecomesPointInModeUp", UP_MODE, 26, "", typed("12,5", {ENTER}), "12.5", ENTERED},
        Edit{"CommaStaysInModePlain", PLAIN, 26, "", typed("12,5", {ENTER}), "12,5", ENTERED},
        Edit{"CommaBecomesPointInModeTab", TAB_MODE, 26, "", typed("a,b", {ENTER}), "a.b", ENTERED},
        Edit{"CommaBecomesPointInModeStar", STAR, 26, "", typed("1,2", {ENTER}), "1.2", ENTERED},
        Edit{"InitialTextIsKeptAndExtended", PLAIN, 26, "od", typed("K.dat", {ENTER}), "odK.dat", ENTERED},
        Edit{"BackspaceRemovesTheLastCharacter", PLAIN, 26, "AB", {BS, Key('C'), ENTER}, "AC", ENTERED},
        Edit{"BackspaceInAnEmptyFieldDoesNothing", PLAIN, 26, "", {BS, BS, Key('x'), ENTER}, "x", ENTERED},
        Edit{"FullFieldTakesNoMore", PLAIN, 3, "", typed("abcdef", {ENTER}), "abc", ENTERED},
        Edit{"BlankIsTypedAsItIs", UP_MODE, 26, "", typed("A3V :", {ENTER}), "A3V :", ENTERED},
        Edit{"OtherCharactersAreIgnored", PLAIN, 26, "", typed("a+b*c!?/", {ENTER}), "abc", ENTERED},
        Edit{"SlashAndBackslashAreKeptInAFileName", FieldMode::FILE_NAME, 23, "", typed("sub/a\\no,c.dat", {ENTER}),
             "sub/a\\no,c.dat", ENTERED},
        Edit{"SlashIsIgnoredInAnEstimate", UP_MODE, 26, "", typed("A3V/5B", {ENTER}), "A3V5B", ENTERED},
        Edit{"EscCancelsWhateverWasTyped", UP_MODE, 26, "", typed("A3V5B", {ESC}), "", FieldEnd::ESC},
        Edit{"AltPlusAsksForTheNextField", PLAIN, 26, "abc", {ALT_PLUS}, NEXT, FieldEnd::NEXT},
        Edit{"TabLeavesModeTab", TAB_MODE, 26, "", typed("12", {TAB}), "12", FieldEnd::TAB},
        Edit{"TabLeavesModeTabLeft", TAB_LEFT, 26, "", typed("12", {TAB}), "12", FieldEnd::TAB},
        Edit{"TabIsIgnoredInModeUp", UP_MODE, 26, "", typed("12", {TAB, ENTER}), "12", ENTERED},
        Edit{"TabIsIgnoredInModeStar", STAR, 26, "", typed("12", {TAB, ENTER}), "12", ENTERED},
        Edit{"UpLeavesModeUp", UP_MODE, 26, "", typed("12", {UP}), "12", FieldEnd::UP},
        Edit{"UpLeavesAnEmptyModeUpField", UP_MODE, 26, "", {UP}, "", FieldEnd::UP},
        Edit{"UpIsIgnoredInModePlain", PLAIN, 26, "", typed("12", {UP, ENTER}), "12", ENTERED},
        Edit{"LeftLeavesModeTabLeft", TAB_LEFT, 26, "", typed("5", {LEFT}), "5", FieldEnd::LEFT},
        Edit{"LeftIsIgnoredInModeTab", TAB_MODE, 26, "", typed("5", {LEFT, ENTER}), "5", ENTERED},
        Edit{"UpRecallsTheLastStarInAnEmptyModeStarField", STAR, 26, "", typed("", {UP, Key(' '), Key('X'), ENTER}), "SS CYG X",
             ENTERED},
        Edit{"UpDoesNothingInAFilledModeStarField", STAR, 26, "", typed("R", {UP, ENTER}), "R", ENTERED},
        Edit{"RecalledNameIsShownWholeInAShortField", STAR, 3, "", {UP, ENTER}, "SS CYG", ENTERED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldEditor, TypedCharactersAreShownGreyOnBlueWithTheCursorMarkAfterThem) {
  ScriptedConsole console(typed("ab", {ENTER}));
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  editField(ui, 4, 49, 72, FieldMode::PLAIN, "X");
  // Keys count from 0: a is 0, b is 1 and Enter is 2. X stands in column 49, a in 50, b in 51 and
  // the mark in 52.
  const CellGrid& before = console.screenAtKey(2);  // when Enter was read
  EXPECT_EQ(before.text(4, 49, 4), "Xab_");
  EXPECT_EQ(before.at(4, 50), (Cell{'a', 7, 1}));
  EXPECT_EQ(before.at(4, 52).fg, 7 + 16) << "the mark blinks";
  EXPECT_EQ(ui.grid().text(4, 49, 4), "Xab ") << "Enter blanks the mark";
}

TEST(FieldEditor, EscKeepsTheCursorMark) {
  ScriptedConsole console(typed("a", {ESC}));
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  editField(ui, 4, 49, 72, FieldMode::PLAIN, "");
  // Esc returns without blanking, so the mark still follows the a.
  EXPECT_EQ(ui.grid().text(4, 49, 2), "a_");
}

TEST(FieldEditor, OneColumnFieldDoesNotShowItsInitialText) {
  ScriptedConsole console({ENTER});
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  // At this width the field sets no colour and draws no text, so the test prepares the screen
  // itself. The mark goes to column 69, behind the unseen Q, and column 68 must stay blank.
  ui.setColor(7, 1);
  ui.clearScreen();
  EXPECT_EQ(editField(ui, 17, 68, 69, FieldMode::TAB, "Q").text, "Q");
  EXPECT_EQ(ui.grid().at(17, 68).ch, ' ');
}

TEST(InstallField, ShowsCapitalsKeepsNoCommaAndReturnsUpperCase) {
  // The comma is dropped and cursor up and Tab are ignored, so nine characters remain when Enter
  // comes.
  ScriptedConsole console(typed("c:\\zor,log", {UP, TAB, ENTER}));
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  EXPECT_EQ(editInstallField(ui, 10, 20, 50, ""), "C:\\ZORLOG");
  EXPECT_EQ(ui.grid().text(10, 20, 9), "C:\\ZORLOG");
}

TEST(InstallField, EscIsIgnored) {
  // The underscore and the blank are both taken here, unlike in editField, which refuses the
  // underscore.
  ScriptedConsole console(typed("d_1 x", {ESC, ENTER}));
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  EXPECT_EQ(editInstallField(ui, 10, 20, 50, ""), "D_1 X");
}

TEST(UpperCase, LettersAndCodePageLettersBecomeCapitals) {
  EXPECT_EQ(upperCase("abc XYZ 09-:"), "ABC XYZ 09-:");
  // These are the seven cases of upperCase's switch in hexadecimal, in its order: \x84 is 132 and
  // becomes 142, \x8e. Bytes without a case, such as \xad and \xff, come back unchanged.
  const std::string lower = "\x84\x94\x81\x82\xa4\x86\x87";
  const std::string upper = "\x8e\x99\x9a\x90\xa5\x8f\x80";
  EXPECT_EQ(upperCase(lower), upper);
  EXPECT_EQ(upperCase("\xad!\xff"), "\xad!\xff");
}

}  // namespace
}  // namespace zorlog
