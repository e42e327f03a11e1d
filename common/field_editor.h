// The one-line field editor: the only way the program reads typed text.
#pragma once

#include <string>

#include "common/ui.h"

namespace zorlog {

// Result markers in the result of an edit (and in Ui::fieldText).
constexpr char FIELD_CANCELLED = static_cast<char>(177);  // the whole result: Esc
constexpr char FIELD_NEXT = static_cast<char>(220);       // the whole result: Alt with keypad plus
constexpr char FIELD_TAB = 9;                             // appended: left with Tab (modes 1, 6)
constexpr char FIELD_UP = static_cast<char>(255);         // appended: left with cursor up (modes 3, 7)
constexpr char FIELD_LEFT = static_cast<char>(254);       // appended: left with cursor left (mode 6)

// Field modes: 0 names, dates, file names (the comma stays); 1 comma becomes point, Tab
// leaves; 2 star names, cursor up recalls the star typed last; 3 and 7 estimates and
// times, cursor up leaves; 6 Tab and cursor left leave.
constexpr int FIELD_MODE_PLAIN = 0;
constexpr int FIELD_MODE_TAB = 1;
constexpr int FIELD_MODE_STAR = 2;
constexpr int FIELD_MODE_UP = 3;
constexpr int FIELD_MODE_TAB_LEFT = 6;
constexpr int FIELD_MODE_UP_7 = 7;

// Edits the text between `col` and `endCol` - 1 of `row`, starting from `initialText`, and
// returns the result, which is also left in ui.fieldText. In mode 2 cursor up in the empty
// field brings back `recalled` (the star name typed last).
std::string editField(Ui& ui, int row, int col, int endCol, int mode, const std::string& initialText,
                      const std::string& recalled = {});

// The installer's editor: letters shown in upper case but kept as typed, no comma, only
// Backspace and Enter act; on Enter the whole text is upper-cased.
std::string editInstallField(Ui& ui, int row, int col, int endCol, const std::string& initialText);

// a-z become A-Z, and the code-page letters with diacritics become their capitals.
std::string upperCase(std::string text);

}  // namespace zorlog
