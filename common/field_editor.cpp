/*
 * Reads one line of typed text from a screen row, key by key, and echoes it. Both editors run the
 * same loop: prepare the field, wait for a key, change text and screen together, and stop on a key
 * that leaves. They share the drawing helpers, which keep the edit column equal to the field's
 * start plus the text's length. Which characters are taken depends on the editor and, in the
 * general one, on its mode.
 */
#include "common/field_editor.h"

#include "common/box.h"
#include "common/colors.h"
#include "platform/keys.h"

namespace zorlog {

namespace {

// The blank is missing here because editField lets it through itself; the underscore is refused in
// every mode.
bool isFieldCharacter(unsigned char c, FieldMode mode) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ':' ||
         c == '\\' || c == '-' || c == ',' || (c == '/' && mode == FieldMode::FILE_NAME);
}

bool isInstallCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ':' ||
         c == '\\' || c == '-' || c == '_' || c == ' ';
}

void blankCursor(Ui& ui, int row, int col) {
  ui.moveTo(row, col);
  ui.writeText(" ");
}

// A field one column wide gets neither colour nor text here, so its initial text is kept but not
// seen. With col 68, endCol 69 and "Q", editing starts at column 69, already full, until Backspace
// takes the Q away.
void startEditing(Ui& ui, int row, int col, int endCol, const std::string& initialText) {
  if (endCol - col > 1) {
    ui.setColor(LIGHT_GREY, MAIN_COLOR);
    ui.moveTo(row, col);
    ui.writeText(initialText, true);
  }
}

// Shows `shown` at the edit column, keeps `stored`, and moves the mark on.
void typeCharacter(Ui& ui, int row, int& editCol, std::string& text, char shown, char stored) {
  ui.moveTo(row, editCol);
  ui.writeText(std::string(1, shown));
  ++editCol;
  text += stored;
  showFieldCursor(ui, row, editCol);
}

// Takes back the last character: a blank over the mark, which moves one column back.
void takeBackCharacter(Ui& ui, int row, int& editCol, std::string& text) {
  // The mark stands one column right of the last character, so drawing it again one column back
  // also wipes that character. Callers check editCol > col first.
  blankCursor(ui, row, editCol);
  --editCol;
  showFieldCursor(ui, row, editCol);
  if (!text.empty()) text.pop_back();
}

bool commaBecomesPoint(FieldMode mode) { return mode != FieldMode::PLAIN && mode != FieldMode::FILE_NAME; }
bool tabLeaves(FieldMode mode) { return mode == FieldMode::TAB || mode == FieldMode::TAB_LEFT; }

}  // namespace

FieldResult editField(Ui& ui, int row, int col, int endCol, FieldMode mode, const std::string& initialText,
                      const std::string& recalled) {
  startEditing(ui, row, col, endCol, initialText);
  std::string text = initialText;
  int editCol = col + static_cast<int>(text.size());
  showFieldCursor(ui, row, editCol);
  // Leaves the field with a blank over the cursor mark.
  const auto leave = [&](FieldEnd end) {
    blankCursor(ui, row, editCol);
    return FieldResult{text, end};
  };
  for (;;) {
    const Key key = ui.waitForKey();
    if (key.isExtended()) {
      const int scan = key.scanCode();
      // The typed text is dropped and the mark stays on the screen, because this does not go
      // through leave().
      if (scan == SCAN_ALT_PLUS) return FieldResult{std::string(1, FIELD_NEXT), FieldEnd::NEXT};
      if (scan == SCAN_UP && mode == FieldMode::STAR && text.empty()) {
        text = recalled;
        ui.moveTo(row, editCol);
        ui.writeText(recalled);
        // The recalled name is not cut to the field. "SS CYG" in a field of width 3 puts editCol
        // at col + 6, so characters are refused until four Backspaces bring it below endCol.
        editCol += static_cast<int>(recalled.size());
        showFieldCursor(ui, row, editCol);
      } else if (scan == SCAN_UP && mode == FieldMode::UP) {
        return leave(FieldEnd::UP);
      } else if (scan == SCAN_LEFT && mode == FieldMode::TAB_LEFT) {
        return leave(FieldEnd::LEFT);
      }
      continue;
    }
    if (!key.isCharacter()) continue;
    const unsigned char c = static_cast<unsigned char>(key.character());
    if (isFieldCharacter(c, mode) || c == ' ') {
      // endCol is the first column outside the field: a full field refuses characters, but its
      // mark is drawn there.
      if (editCol >= endCol) continue;
      const char typed = (c == ',' && commaBecomesPoint(mode)) ? '.' : static_cast<char>(c);
      typeCharacter(ui, row, editCol, text, typed, typed);
    } else if (key == Key::BACKSPACE) {
      if (editCol > col) takeBackCharacter(ui, row, editCol, text);
    } else if (key == Key::ENTER) {
      return leave(FieldEnd::ENTER);
    } else if (key == Key::ESC) {
      return FieldResult{{}, FieldEnd::ESC};
    } else if (key == Key::TAB && tabLeaves(mode)) {
      return leave(FieldEnd::TAB);
    }
  }
}

std::string editInstallField(Ui& ui, int row, int col, int endCol, const std::string& initialText) {
  startEditing(ui, row, col, endCol, initialText);
  std::string text = initialText;
  int editCol = col + static_cast<int>(text.size());
  showFieldCursor(ui, row, editCol);
  for (;;) {
    const Key key = ui.waitForKey();
    if (!key.isCharacter()) continue;
    const unsigned char c = static_cast<unsigned char>(key.character());
    if (isInstallCharacter(c)) {
      if (editCol >= endCol) continue;
      // The capital goes to the screen only; the text keeps the typed letter until Enter converts
      // it whole. upperCase keeps the length, so index 0 exists.
      typeCharacter(ui, row, editCol, text, upperCase(std::string(1, static_cast<char>(c)))[0],
                    static_cast<char>(c));
    } else if (key == Key::BACKSPACE) {
      if (editCol > col) takeBackCharacter(ui, row, editCol, text);
    } else if (key == Key::ENTER) {
      blankCursor(ui, row, editCol);
      return upperCase(text);
    }
  }
}

std::string upperCase(std::string text) {
  for (char& ch : text) {
    // Where plain char is signed, byte 132 would read as -124 and match no case below, hence the
    // unsigned copy.
    const unsigned char c = static_cast<unsigned char>(ch);
    unsigned char u = c;
    if (c >= 'a' && c <= 'z') u = static_cast<unsigned char>(c - 'a' + 'A');
    switch (c) {
      case 132: u = 142; break;
      case 148: u = 153; break;
      case 129: u = 154; break;
      case 130: u = 144; break;
      case 164: u = 165; break;
      case 134: u = 143; break;
      case 135: u = 128; break;
      default: break;
    }
    ch = static_cast<char>(u);
  }
  return text;
}

}  // namespace zorlog
