#include "catalogue/screens/comparison_star_editor.h"

#include <memory>
#include <optional>
#include <string>

#include "catalogue/catalogue_line.h"
#include "catalogue/catalogue_rewrite.h"
#include "catalogue/editor_grid.h"
#include "catalogue/screens/star_editor_frame.h"
#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "common/numbers.h"
#include "state/checkpoints.h"
#include "state/help_topics.h"

namespace zorlog {

namespace {

const char* const CATALOGUE_FILE = "prom.vlr";
// The whole new catalogue is written here first, beside prom.vlr.
const char* const CATALOGUE_SCRATCH_FILE = "prom";

constexpr int MESSAGE_ROW = 25;

// What one visit of the editor works on.
struct StarEditorState {
  WorkingMagnitudes workingMagnitudes;
  std::string typedName;
  int editedStar = 0;    // catalogue position of the existing star being edited
  int currentEntry = 1;  // the entry whose field is being edited
  int endEntry = 0;      // new star: the entry after the one at which editing ended
  unsigned char chosenMark = MARK_LETTERS;
};

bool holdsStar(const std::string& magnitude) { return textToNumber(magnitude) != 0; }

std::string withoutSurroundingBlanks(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void clearMessageRow(Ui& ui, int fg, int bg) {
  ui.setColor(fg, bg);
  ui.writeAt(MESSAGE_ROW, 1, std::string(80, ' '));
}

// A message on row 25 in blue on grey, and a key to go on.
void tellAndWait(Ui& ui, const std::string& message) {
  ui.setColor(BLUE, LIGHT_GREY);
  ui.writeAt(MESSAGE_ROW, 2, message);
  ui.waitForKey();
}

void drawLabelAndBar(Ui& ui, int entry) {
  const GridPlace place = gridPlaceOfEntry(entry);
  const std::string identifier = identifierOfSlot(entry);
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(place.row, identifier.size() == 1 ? place.column : place.column - 1, identifier + ":");
  clearField(ui, place.row, place.column + 2, place.column + 9, LIGHT_GREY, MAIN_COLOR);
}

// Esc takes nothing of what the field shows: the field shows again what the entry holds
// (its magnitude, or nothing), over the cursor mark wherever the typing had brought it, so
// that the screen never shows a magnitude other than the one that would be saved.
void showHeldMagnitude(Ui& ui, int entry, const std::string& held) {
  const GridPlace place = gridPlaceOfEntry(entry);
  std::string shown = held.substr(0, MAGNITUDE_COLUMNS);
  shown.resize(MAGNITUDE_COLUMNS + 1, ' ');
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(place.row, place.column + 3, shown);
}

std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// "Magnituda musi byt cislo": a text the catalogue would read as another magnitude.
void refuseMagnitudeText(Session& s) {
  Ui& ui = s.ui;
  ui.beep();
  ui.discardTypedAhead();
  tellAndWait(ui, "Magnituda musi byt cislo, napr. 8.5 nebo 10.25. Zmackni neco.");
  clearMessageRow(ui, LIGHT_GREY, MAIN_COLOR);
}

// The field of `entry`, starting from `initialText` without its padding (the cursor stands
// after its last character), until it is left with a magnitude or with Esc: a text that is
// no magnitude is refused and the field asks again with it.
FieldResult editMagnitude(Session& s, int entry, const std::string& initialText) {
  const GridPlace place = gridPlaceOfEntry(entry);
  std::string text = withoutTrailingBlanks(initialText);
  for (;;) {
    FieldResult field = editField(s.ui, place.row, place.column + 3, place.column + 8, FieldMode::UP, text);
    if (field.cancelled() || isMagnitudeText(field.text)) return field;
    refuseMagnitudeText(s);
    text = field.text;
  }
}

// Asks one question of the editor on row 25, a single key, until the key is A or N, in
// either case. Unlike the questions of the entry screen, Esc here asks again like any other
// key.
bool askAOrN(Session& s, int topic, const std::string& question) {
  Ui& ui = s.ui;
  for (;;) {
    ui.setColor(BLUE, LIGHT_GREY);
    s.state.shell.helpTopic = topic;
    ui.writeAt(MESSAGE_ROW, 2, question);
    ui.setForeground(BLACK + BLINK);
    ui.writeText("_");
    const Key key = ui.waitForKey();
    clearMessageRow(ui, BLUE, LIGHT_GREY);
    ui.setColor(LIGHT_GREY, MAIN_COLOR);
    if (key.isLetter('N')) return false;
    if (key.isLetter('A')) return true;
  }
}

// The name field, until a name is typed (true) or Esc is pressed (false).
bool askStarName(Session& s, StarEditorState& editor) {
  Ui& ui = s.ui;
  for (;;) {
    ui.setColor(LIGHT_GREY, ALERT_COLOR);
    s.state.shell.helpTopic = TOPIC_EDITOR_STAR_NAME;
    ui.writeAt(4, 5, "Jmeno promenne hvezdy:");
    ui.writeAt(6, 5, "Jmeno hvezdy zadejte tak, jak se pisou - velkymi a malymi pismeny!!!");
    ui.setColor(WHITE, ALERT_COLOR);
    ui.writeAt(7, 5, "Napr. 'R CrB' - NE 'r crb'   'AG Dra' - NE 'ag dra'");
    clearField(ui, 4, 30, 42, LIGHT_GREY, MAIN_COLOR);
    const FieldResult name = editField(ui, 4, 31, 41, FieldMode::PLAIN, "");
    if (name.cancelled()) return false;
    // Blanks around a name are no part of it: the catalogue holds none, and a star typed
    // with them would be taken for a new one and stored a second time.
    editor.typedName = withoutSurroundingBlanks(name.text);
    if (!editor.typedName.empty()) break;
  }
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(6, 5, std::string(69, ' '));
  ui.writeAt(7, 5, std::string(69, ' '));
  return true;
}

// "Tuto srovnavacku nelze editovat": the magnitude of an entry without a mark stays.
void refuseEntryWithoutMark(Session& s, int entry, const std::string& oldText) {
  Ui& ui = s.ui;
  ShellState& shell = s.state.shell;
  const GridPlace place = gridPlaceOfEntry(entry);
  ui.beep();
  shell.helpTopic = TOPIC_COMPARISON_WITHOUT_MARK;
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(place.row, place.column + 3, oldText + std::string(6 - oldText.size(), ' '));
  ui.discardTypedAhead();
  tellAndWait(ui, "Tuto srovnavacku nelze editovat!!! Zmackni neco.");
  clearMessageRow(ui, LIGHT_GREY, MAIN_COLOR);
  ui.setColor(BLUE, LIGHT_GREY);
  shell.helpTopic = TOPIC_COMPARISON_MAGNITUDE;
}

void showExistingStar(Session& s, const CurrentStar& star, StarEditorState& editor) {
  Ui& ui = s.ui;
  const ComparisonTable& table = star.comparisons;
  for (int e = 1; e <= EXISTING_STAR_LAST_ENTRY; ++e) {
    if (!isShownEntry(e)) continue;
    drawLabelAndBar(ui, e);
    if (holdsStar(table[e].magnitudeText)) {
      const GridPlace place = gridPlaceOfEntry(e);
      ui.setColor(LIGHT_GREY, MAIN_COLOR);
      ui.writeAt(place.row, place.column + 3, table[e].magnitudeText);
      editor.workingMagnitudes[static_cast<size_t>(e)] = magnitudeColumns(table[e].magnitudeText);
    }
  }
}

// The fields of an existing star from the current entry on, until Esc or the field after
// the last one.
void editExistingStar(Session& s, const CurrentStar& star, StarEditorState& editor) {
  Ui& ui = s.ui;
  const ComparisonTable& table = star.comparisons;
  s.state.shell.helpTopic = TOPIC_COMPARISON_MAGNITUDE;
  int& e = editor.currentEntry;
  for (;;) {
    s.checkpoint(CP_EDITOR_FIELD);
    std::string& working = editor.workingMagnitudes[static_cast<size_t>(e)];
    const std::string& oldText = table[e].magnitudeText;
    std::string initialText;
    if (holdsStar(working)) {
      initialText = working;
    } else if (holdsStar(oldText)) {
      initialText = oldText;
    }
    const FieldResult field = editMagnitude(s, e, initialText);
    if (field.cancelled()) {
      showHeldMagnitude(ui, e, initialText);
      return;
    }
    const std::string& typed = field.text;
    if (textToNumber(oldText) != textToNumber(typed) && table[e].mark == MARK_NONE) {
      refuseEntryWithoutMark(s, e, oldText);
    } else if (holdsStar(typed)) {
      // A value of 0, an empty field included, leaves the entry as it was: an existing
      // comparison star is never removed here.
      working = magnitudeColumns(typed);
    }
    if (field.end == FieldEnd::UP) e = entryBackForCursorUp(e);
    if (e == EXISTING_STAR_LAST_ENTRY) return;
    e = entryAfter(e);
  }
}

// The fields of a new star from the current entry on, until Esc or the field after the
// last one (entry 35, "AD"). Only the entries before the one at which editing ended are
// saved.
void editNewStar(Session& s, StarEditorState& editor) {
  Ui& ui = s.ui;
  s.state.shell.helpTopic = TOPIC_NEW_STAR_MAGNITUDES;
  int& e = editor.currentEntry;
  for (;;) {
    s.checkpoint(CP_EDITOR_FIELD);
    std::string& working = editor.workingMagnitudes[static_cast<size_t>(e)];
    drawLabelAndBar(ui, e);
    const FieldResult field = editMagnitude(s, e, holdsStar(working) ? working : "");
    const bool cancelled = field.cancelled();
    // Whatever the field holds, an empty one and Esc included, is the entry now.
    working = cancelled ? std::string(MAGNITUDE_COLUMNS, ' ') : magnitudeColumns(field.text);
    if (cancelled) showHeldMagnitude(ui, e, working);
    if (field.end == FieldEnd::UP) e = entryBackForCursorUp(e);
    e = entryAfter(e);
    if (cancelled || e > NEW_STAR_LAST_ENTRY) {
      editor.endEntry = e;
      // Should editing go on, it does so at the entry where it ended.
      e = editor.endEntry - 1;
      if (!isShownEntry(e)) --e;
      return;
    }
  }
}

void saveExistingStar(Session& s, const CurrentStar& star, const StarEditorState& editor) {
  const std::string name(star.catalogue.name(editor.editedStar));
  const std::string line = catalogueLine(name, editor.workingMagnitudes, star.comparisons, editor.chosenMark);
  s.checkpoint(CP_EDITOR_CATALOGUE_READ);
  std::unique_ptr<InputFile> old = s.files.openForReading(CATALOGUE_FILE);
  if (!old) return;
  const std::string catalogue = catalogueWithStarReplaced(*old, name, line);
  old->close();
  // The new catalogue is written whole beside the old one, flushed and put in its place
  // in one step: whatever happens, prom.vlr is the old catalogue or the new one.
  s.checkpoint(CP_EDITOR_CATALOGUE_REPLACED);
  if (!s.files.writeWholeFile(CATALOGUE_FILE, catalogue, CATALOGUE_SCRATCH_FILE)) return;
  tellAndWait(s.ui, "Srovnavacky ulozeny. Restartuj program, aby mohly byt pouzity. Zmackni neco.");
}

void saveNewStar(Session& s, const StarEditorState& editor) {
  WorkingMagnitudes saved = editor.workingMagnitudes;
  for (int e = editor.endEntry; e <= COMPARISON_SLOTS; ++e) saved[static_cast<size_t>(e)] = std::string(MAGNITUDE_COLUMNS, ' ');
  const std::string line = catalogueLine(editor.typedName, saved, ComparisonTable{}, editor.chosenMark);
  // All of the line or nothing, after a last line that is ended first.
  s.checkpoint(CP_EDITOR_CATALOGUE_APPENDED);
  if (!s.files.appendToFile(CATALOGUE_FILE, recordLine(line) + "\r\n")) return;
  tellAndWait(s.ui, "Srovnavacky ulozeny. Restartuj program, aby mohli byt pouzity. Zmackni neco.");
}

// Editing, the questions after Esc, and the save, until the user leaves.
void editStar(Session& s, const CurrentStar& star, StarEditorState& editor, bool existing) {
  for (;;) {
    if (existing) {
      editExistingStar(s, star, editor);
    } else {
      editNewStar(s, editor);
    }
    switch (askEndOfEditing(s, editor.chosenMark)) {
      case EndOfEditing::CONTINUE_EDITING: continue;
      case EndOfEditing::LEAVE_WITHOUT_SAVING: return;
      case EndOfEditing::SAVE_CHANGES:
        if (existing) {
          saveExistingStar(s, star, editor);
        } else {
          saveNewStar(s, editor);
        }
        return;
    }
  }
}

// The editor's help screen and help key for as long as it runs, whichever way it ends.
class EditorHelp {
 public:
  explicit EditorHelp(Session& s) : s_(s) {
    s_.state.shell.helpScreen = HelpScreen::STAR_EDITOR;
    s_.ui.enableHelpKey(true);
  }
  ~EditorHelp() {
    s_.state.shell.helpScreen = HelpScreen::NONE;
    s_.ui.enableHelpKey(false);
  }
  EditorHelp(const EditorHelp&) = delete;
  EditorHelp& operator=(const EditorHelp&) = delete;

 private:
  Session& s_;
};

}  // namespace

void runComparisonStarEditor(Session& s, CurrentStar& star) {
  s.checkpoint(CP_EDITOR_START);
  EditorHelp help(s);
  // No file is open here: the catalogue was closed right after loading.
  StarEditorState editor;
  editor.workingMagnitudes.fill(std::string(MAGNITUDE_COLUMNS, ' '));
  drawStarEditorFrame(s.ui);
  s.checkpoint(CP_EDITOR_NAME);
  if (!askStarName(s, editor)) return;
  if (const std::optional<int> found = findStar(star.catalogue, editor.typedName)) {
    editor.editedStar = *found;
    star.index = *found;
    decodeComparisonStars(star.catalogue.comparisonText(*found), star.comparisons);
    showExistingStar(s, star, editor);
    editStar(s, star, editor, true);
  } else {
    editStar(s, star, editor, false);
  }
}

EndOfEditing askEndOfEditing(Session& s, unsigned char& chosenMark) {
  Ui& ui = s.ui;
  if (!askAOrN(s, TOPIC_STOP_EDITING, "Zrusit editaci (A/N)?: ")) return EndOfEditing::CONTINUE_EDITING;
  if (!askAOrN(s, TOPIC_SAVE_CHANGES, "Ulozit zmeny (A/N)?: ")) return EndOfEditing::LEAVE_WITHOUT_SAVING;
  for (;;) {
    s.state.shell.helpTopic = TOPIC_IDENTIFICATION;
    ui.setColor(BLUE, LIGHT_GREY);
    ui.writeAt(MESSAGE_ROW, 2, "Identifikace ciselne nebo s pismeny (C/P): ");
    ui.setForeground(BLACK + BLINK);
    ui.writeText("_");
    const Key key = ui.waitForKey();
    ui.setColor(BLUE, LIGHT_GREY);
    // The answer stays on the row; an extended key has no character to show.
    if (key.isCharacter()) ui.writeAt(MESSAGE_ROW, 45, key.text());
    if (key.isLetter('C')) {
      chosenMark = MARK_NUMERIC;
      return EndOfEditing::SAVE_CHANGES;
    }
    if (key.isLetter('P')) {
      chosenMark = MARK_LETTERS;
      return EndOfEditing::SAVE_CHANGES;
    }
    ui.beep();
  }
}

}  // namespace zorlog
