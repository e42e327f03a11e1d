// The one-line field editor: the only way the program reads typed text.
#pragma once

#include <string>

#include "common/ui.h"

namespace zorlog {

// The text of a field left with Alt and keypad plus, which a screen that stores whatever a
// field held stores as it is (see FieldResult).
constexpr char FIELD_NEXT = static_cast<char>(220);

// How a field was left.
enum class FieldEnd {
  ENTER,
  ESC,
  NEXT,  // Alt with keypad plus
  TAB,   // modes TAB and TAB_LEFT
  UP,    // cursor up, mode UP
  LEFT,  // cursor left, mode TAB_LEFT
};

// The result of an edit: what the field held when it was left, and how it was left. After
// Esc the text is empty. No screen gives Alt with keypad plus a meaning of its own: its
// text is FIELD_NEXT alone, which the screens take as typed text.
struct FieldResult {
  std::string text;
  FieldEnd end = FieldEnd::ENTER;

  bool cancelled() const { return end == FieldEnd::ESC; }
};

// Whether a typed comma becomes a point, and which keys besides Enter, Esc and Alt with
// keypad plus leave the field.
enum class FieldMode {
  PLAIN,      // names and dates: the comma stays a comma
  FILE_NAME,  // file names: as PLAIN, and "/" is typed like the backslash (both separate)
  TAB,        // a comma becomes a point; Tab leaves
  STAR,       // star names: a comma becomes a point; cursor up in the empty field recalls
              // the star typed last
  UP,         // estimates and times: a comma becomes a point; cursor up leaves
  TAB_LEFT,   // estimate texts: a comma becomes a point; Tab and cursor left leave
};

// Edits the text between `col` and `endCol` - 1 of `row`, starting from `initialText`. In
// mode STAR cursor up in the empty field brings back `recalled` (the star name typed last).
FieldResult editField(Ui& ui, int row, int col, int endCol, FieldMode mode, const std::string& initialText,
                      const std::string& recalled = {});

// The installer's editor: letters shown in upper case but kept as typed, no comma, only
// Backspace and Enter act; the text is returned upper-cased.
std::string editInstallField(Ui& ui, int row, int col, int endCol, const std::string& initialText);

// a-z become A-Z, and the code-page letters with diacritics become their capitals.
std::string upperCase(std::string text);

}  // namespace zorlog
