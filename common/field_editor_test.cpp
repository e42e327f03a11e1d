/*
 * Feeds scripted keys to the field editor and checks the text it leaves and, in some tests, the
 * cells on the screen. The parameterised test runs a table of edits, one per row, through
 * editField; the tests after it look at the cursor mark, the one-column field, the installer's
 * field and the capitals. A script has to end with a key that leaves the field in its mode,
 * because the editor returns on nothing else.
 */
#include "common/field_editor.h"

#include <gtest/gtest.h>

#include "common/box.h"
#include "platform/scripted_console.h"

namespace zorlog {
namespace {

// The first three are extended keys and the others single characters, which the editor handles in
// separate branches.
const std::string UP = extendedKey(SCAN_UP);
const std::string LEFT = extendedKey(SCAN_LEFT);
const std::string ALT_PLUS = extendedKey(SCAN_ALT_PLUS);
const std::string BS(1, KEY_BACKSPACE);
const std::string TAB(1, KEY_TAB);
const std::string ENTER(1, KEY_ENTER);
const std::string ESC(1, KEY_ESC);

struct Edit {
  // Also used as the test's name by the generator below the table, so GoogleTest needs it unique
  // and free of blanks and punctuation.
  const char* name;
  int mode;
  int width;  // endCol - col
  std::string initial;
  std::vector<std::string> keys;
  std::string result;
};
// The case's name stands for it in the test listings (rather than its raw bytes).
void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

// One key for each character and then the keys of `after`: typed("12", {TAB}) gives "1", "2" and
// Tab.
std::vector<std::string> typed(const std::string& text, std::vector<std::string> after) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(std::string(1, c));
  keys.insert(keys.end(), after.begin(), after.end());
  return keys;
}

class FieldEditorTest : public ::testing::TestWithParam<Edit> {};

TEST_P(FieldEditorTest, LeavesTheResultInFieldText) {
  const Edit& e = GetParam();
  ScriptedConsole console(e.keys);
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  // The name to recall is passed in every mode, but only the mode 2 rows can bring it into the
  // text.
  const std::string returned = editField(ui, 13, 49, 49 + e.width, e.mode, e.initial, "SS CYG");
  EXPECT_EQ(ui.fieldText, e.result);
  EXPECT_EQ(returned, e.result);
  EXPECT_EQ(console.keysLeft(), 0u) << "the editor returned before its last key";
}

const std::string CANCELLED(1, FIELD_CANCELLED);
const std::string NEXT(1, FIELD_NEXT);

// Several keys appear in a mode where they act and again in one where they do not. In the second
// case Enter follows, so that the edit still ends and the text shows that the key added nothing.
INSTANTIATE_TEST_SUITE_P(
    Modes, FieldEditorTest,
    ::testing::Values(
        Edit{"CommaBecomesPointInMode3", 3, 26, "", typed("12,5", {ENTER}), "12.5"},
        Edit{"CommaStaysInMode0", 0, 26, "", typed("12,5", {ENTER}), "12,5"},
        Edit{"CommaBecomesPointInMode1", 1, 26, "", typed("a,b", {ENTER}), "a.b"},
        Edit{"InitialTextIsKeptAndExtended", 0, 26, "od", typed("K.dat", {ENTER}), "odK.dat"},
        Edit{"BackspaceRemovesTheLastCharacter", 0, 26, "AB", {BS, "C", ENTER}, "AC"},
        Edit{"BackspaceInAnEmptyFieldDoesNothing", 0, 26, "", {BS, BS, "x", ENTER}, "x"},
        Edit{"FullFieldTakesNoMore", 0, 3, "", typed("abcdef", {ENTER}), "abc"},
        Edit{"BlankIsTypedAsItIs", 3, 26, "", typed("A3V :", {ENTER}), "A3V :"},
        Edit{"OtherCharactersAreIgnored", 0, 26, "", typed("a+b*c!?", {ENTER}), "abc"},
        Edit{"EscCancelsWhateverWasTyped", 3, 26, "", typed("A3V5B", {ESC}), CANCELLED},
        Edit{"AltPlusAsksForTheNextField", 0, 26, "abc", {ALT_PLUS}, NEXT},
        Edit{"TabLeavesMode1", 1, 26, "", typed("12", {TAB}), "12\t"},
        Edit{"TabLeavesMode6", 6, 26, "", typed("12", {TAB}), "12\t"},
        Edit{"TabIsIgnoredInMode3", 3, 26, "", typed("12", {TAB, ENTER}), "12"},
        Edit{"UpLeavesMode3", 3, 26, "", typed("12", {UP}), "12\xff"},
        Edit{"UpLeavesMode7", 7, 26, "", {UP}, "\xff"},
        Edit{"UpIsIgnoredInMode0", 0, 26, "", typed("12", {UP, ENTER}), "12"},
        Edit{"LeftLeavesMode6", 6, 26, "", typed("5", {LEFT}), "5\xfe"},
        Edit{"LeftIsIgnoredInMode1", 1, 26, "", typed("5", {LEFT, ENTER}), "5"},
        Edit{"UpRecallsTheLastStarInAnEmptyMode2Field", 2, 26, "", typed("", {UP, " ", "X", ENTER}), "SS CYG X"},
        Edit{"UpDoesNothingInAFilledMode2Field", 2, 26, "", typed("R", {UP, ENTER}), "R"},
        Edit{"RecalledNameIsShownWholeInAShortField", 2, 3, "", {UP, ENTER}, "SS CYG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldEditor, TypedCharactersAreShownGreyOnBlueWithTheCursorMarkAfterThem) {
  ScriptedConsole console(typed("ab", {ENTER}));
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  editField(ui, 4, 49, 72, 0, "X");
  // Keys count from 0, so Enter is key 2. By then the X is in column 49, a and b are in 50 and 51,
  // and the mark is in 52.
  const CellGrid& before = console.screenAtKey(2);  // when Enter was read
  EXPECT_EQ(before.text(4, 49, 4), "Xab_");
  EXPECT_EQ(before.at(4, 50), (Cell{'a', 7, 1}));
  EXPECT_EQ(before.at(4, 52).fg, 7 + 16) << "the mark blinks";
  EXPECT_EQ(ui.grid().text(4, 49, 4), "Xab ") << "Enter blanks the mark";
}

// Esc returns without blanking, so the mark is still in column 50, behind the a.
TEST(FieldEditor, EscKeepsTheCursorMark) {
  ScriptedConsole console(typed("a", {ESC}));
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  editField(ui, 4, 49, 72, 0, "");
  EXPECT_EQ(ui.grid().text(4, 49, 2), "a_");
}

TEST(FieldEditor, OneColumnFieldDoesNotShowItsInitialText) {
  ScriptedConsole console({ENTER});
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  ui.setColor(7, 1);
  ui.clearScreen();
  // Columns 68 to 69 make a width of 1. The undrawn Q still counts as text, so the mark goes to
  // column 69 and column 68 stays as clearScreen left it.
  editField(ui, 17, 68, 69, 1, "Q");
  EXPECT_EQ(ui.fieldText, "Q");
  EXPECT_EQ(ui.grid().at(17, 68).ch, ' ');
}

TEST(InstallField, ShowsCapitalsKeepsNoCommaAndReturnsUpperCase) {
  // Ten characters are typed and the comma is refused, which leaves nine. Cursor up and Tab have
  // no effect in this editor.
  ScriptedConsole console(typed("c:\\zor,log", {UP, TAB, ENTER}));
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  editInstallField(ui, 10, 20, 50, "");
  EXPECT_EQ(ui.fieldText, "C:\\ZORLOG");
  EXPECT_EQ(ui.grid().text(10, 20, 9), "C:\\ZORLOG");
}

TEST(InstallField, EscIsIgnored) {
  ScriptedConsole console(typed("d_1 x", {ESC, ENTER}));
  ConsoleSound sound(console, false);
  Ui ui(console, sound);
  editInstallField(ui, 10, 20, 50, "");
  // The capitals prove that Enter ended the edit: fieldText holds the letters as typed until then.
  // The underscore is accepted here, though editField refuses it.
  EXPECT_EQ(ui.fieldText, "D_1 X");
}

TEST(UpperCase, LettersAndCodePageLettersBecomeCapitals) {
  EXPECT_EQ(upperCase("abc XYZ 09-:"), "ABC XYZ 09-:");
  // The two strings pair up by position, in the order of the cases in upperCase: \x84 is 132 and
  // becomes \x8e, 142.
  const std::string lower = "\x84\x94\x81\x82\xa4\x86\x87";
  const std::string upper = "\x8e\x99\x9a\x90\xa5\x8f\x80";
  EXPECT_EQ(upperCase(lower), upper);
  // Codes without a capital pass unchanged, among them 255, the value of FIELD_UP.
  EXPECT_EQ(upperCase("\xad!\xff"), "\xad!\xff");
}

}  // namespace
}  // namespace zorlog
