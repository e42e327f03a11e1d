/*
 * Takes the user through one batch after another. The mode choice and the header come first, then
 * the list screen, which opens straight into typing observations, then command mode until Esc ends
 * the batch. The entry state and the list view travel through all steps in EntryPieces, while the
 * help topic and help screen are set in the Session as the input changes. A command tells the key
 * loop through a flag whether the arrival steps (cursor settled, row highlighted, panel erased)
 * must run again. Cancelling the header returns to the mode choice; Esc on the choice ends the
 * loop.
 */
#include "entry/screens/observation_entry.h"

#include <string>

#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "entry/list_cursor.h"
#include "entry/observation_deletion.h"
#include "entry/screens/batch_files.h"
#include "entry/screens/header_correction.h"
#include "entry/screens/header_dialog.h"
#include "entry/screens/mode_choice.h"
#include "entry/screens/observation_dialog.h"
#include "entry/screens/observation_list_view.h"
#include "entry/screens/unfinished_batch.h"
#include "entry/screens/yes_no_question.h"
#include "notation/screens/dialog_panel.h"
#include "state/checkpoints.h"
#include "state/help_topics.h"

namespace zorlog {

namespace {

// Drawn again after a cancelled header too: the top line of the box then covers the mode text that
// was written at column 46 of row 1.
void drawScreenFrame(Ui& ui) {
  drawBox(ui, 1, 1, 24, 80, LIGHT_GREY, MAIN_COLOR);
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(1, 30, " Nove pozorovani");
}

void drawModeSelection(Session& s) {
  Ui& ui = s.ui;
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.clearScreen();
  drawScreenFrame(ui);
  drawDialogPanel(ui);
  repaintModeChoice(ui);
  drawBox(ui, 2, 2, 18, 38, LIGHT_GREY, MAIN_COLOR);
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(3, 15, "Z o r L o g");
  const char* const introduction[] = {
      "Tato volba je hlavni casti tohoto", "programu. Slouzi k zadani napozo-", "rovanych dat tak, aby naroky na",
      "prepis vsech udaju byly minimalni", "Ovladani je logicke, funkcni kla-", "vesy a jejich uziti najdete dole.",
  };
  for (int i = 0; i < 6; ++i) ui.writeAt(5 + i, 4, introduction[i]);
  const char* const choice[] = {
      "Vyberte si zde zpusob zadavani", "dat. Pokud mate vice odhadu jedne", "hvezdy, zvolte 'H'. Mate-li pozo-",
      "rovani vice hvezd z jedne/vice", "noci, zvolte 'N'.",
  };
  for (int i = 0; i < 5; ++i) ui.writeAt(12 + i, 4, choice[i]);
}

// The mode chosen and the header accepted; false when Esc leaves the screen.
bool chooseModeAndHeader(Session& s, EntryPieces& e) {
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  for (;;) {
    s.state.shell.helpTopic = TOPIC_NONE;
    const Key key = ui.waitForKey();
    if (key == Key::ESC) return false;
    // Gets its value from N or H alone; any other key goes back to waiting before it is read.
    EntryMode chosen;
    if (key.isLetter('N')) {
      chosen = EntryMode::BY_NIGHT;
    } else if (key.isLetter('H')) {
      chosen = EntryMode::BY_STAR;
    } else {
      continue;
    }
    // The second default was left by the header of the mode chosen before: a date is never
    // offered in the star's field, nor a star in the date's. The observer fits both.
    if (chosen != entry.entryMode) entry.headerDefaults[1].clear();
    // Set after the comparison above, which needs the mode of the header before, and ahead of
    // enterHeader, which works on the entry state.
    entry.entryMode = chosen;
    const bool byNight = entry.entryMode == EntryMode::BY_NIGHT;
    ui.setColor(LIGHT_GREY, MAIN_COLOR);
    ui.writeAt(1, 46, byNight ? " - podle noci" : " - podle hvezdy");
    if (enterHeader(s, e, byNight ? TITLE_BY_NIGHT : TITLE_BY_STAR, TITLE_COLUMN_START) == HeaderResult::ACCEPTED) {
      return true;
    }
    drawDialogPanel(ui);
    drawScreenFrame(ui);
  }
}

void drawEntryScreen(Session& s, EntryPieces& e) {
  Ui& ui = s.ui;
  const EntryScreenState& entry = e.entry;
  s.state.shell.helpScreen = HelpScreen::OBSERVATION_LIST;
  showPage(ui, entry, e.view);
  drawDialogPanel(ui);
  // The command lines of rows 21..23 and the status line, as after the help box.
  repaintObservationList(ui, entry, e.view);
  drawBox(ui, 2, 2, 18, 38, LIGHT_GREY, MAIN_COLOR);
  ui.setColor(LIGHT_CYAN, MAIN_COLOR);
  ui.writeAt(3, 3, entry.entryMode == EntryMode::BY_NIGHT ? "  Hvezda     UT     mag.   odhad"
                                                          : "  Datum     UT     mag.   odhad");
  ui.writeAt(4, 3, std::string(35, '-'));
  showMoreBelowArrow(ui, entry, e.view);  // over the frame's line
  showStatusLine(ui, entry);
}

// Makes the screen ready for commands after typing, a cancelled dialog or a header. The page is
// redrawn when settling the cursor asks for it: after Esc on the empty page behind 13
// observations, the page of the last observation comes back. An empty list has no row to
// highlight.
void arriveInCommandMode(Session& s, EntryPieces& e) {
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  if (settleCursorOnArrival(entry, e.view)) showPage(ui, entry, e.view);
  if (entry.count() > 0) highlightObservation(ui, entry, e.view);
  showStatusLine(ui, entry);
  eraseDialogPanel(ui);
}

// Command P, and the entry that begins the screen and follows N: new observations on the
// page where the next one goes.
void addObservations(Session& s, EntryPieces& e) {
  EntryScreenState& entry = e.entry;
  if (turnToPageOfNextObservation(entry, e.view)) showPage(s.ui, entry, e.view);
  unhighlightObservation(s.ui, entry, e.view);
  enterObservation(s, e);
}

// Command V. Returns true when command mode begins again with its arrival steps.
bool outputToFile(Session& s, EntryPieces& e) {
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  unhighlightObservation(ui, entry, e.view);
  drawBox(ui, 2, 45, 6, 75, YELLOW, RED);
  ui.setColor(LIGHT_GREY, RED);
  ui.writeAt(3, 48, "Do jakeho souboru? ");
  // The proposal follows the observer in force and replaces the name used last: KRA gives
  // odKRA.dat. Without an observer the last name stays.
  if (!entry.observer.empty()) entry.lastOutputFileName = "od" + entry.observer + ".dat";
  clearField(ui, 4, 48, 73, LIGHT_GREY, MAIN_COLOR);
  s.state.shell.helpTopic = TOPIC_OUTPUT_FILE;
  const FieldResult name = editField(ui, 4, 49, 72, FieldMode::FILE_NAME, entry.lastOutputFileName);
  if (name.cancelled()) {
    // Painting the box in the background colour wipes it. The row was drawn plain above, so true
    // asks for the arrival steps, which highlight it again.
    drawBox(ui, 2, 45, 6, 75, MAIN_COLOR, MAIN_COLOR);
    return true;
  }
  entry.lastOutputFileName = name.text;
  exportObservations(s, e.entry, name.text);
  return false;
}

// Command N: a new night or star, with the same or another observer.
void newHeader(Session& s, EntryPieces& e) {
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  eraseDialogPanel(ui);
  unhighlightObservation(ui, entry, e.view);
  // Both fields of the next header start empty, unlike command R, which offers the header in
  // force.
  entry.headerDefaults = {"", ""};
  const bool byNight = entry.entryMode == EntryMode::BY_NIGHT;
  if (enterHeader(s, e, byNight ? TITLE_NEXT_NIGHT : TITLE_NEXT_STAR, TITLE_COLUMN_NEXT) == HeaderResult::CANCELLED) {
    return;
  }
  showStatusLine(ui, entry);
  addObservations(s, e);
}

// Command R: the header of the current observation.
void newHeaderOfObservation(Session& s, EntryPieces& e) {
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  eraseDialogPanel(ui);
  unhighlightObservation(ui, entry, e.view);
  // These defaults outlast a cancelled correction: the next batch offers them in its header, the
  // second one only if its mode is the same.
  entry.headerDefaults = {entry.observer,
                          entry.entryMode == EntryMode::BY_NIGHT ? entry.headerDate : entry.currentStar};
  // Copied before the dialog, which can change the header while it is being typed; correctHeader
  // needs the old one to compare with or put back.
  const HeaderCopy before = copyOfHeader(e);
  if (enterHeader(s, e, TITLE_HEADER_CORRECTION, TITLE_COLUMN_CORRECTION) == HeaderResult::ACCEPTED) {
    correctHeader(s, e, before);
    saveUnfinishedBatch(s, e.entry);
  }
}

// Del: asks, and deletes the current observation on A.
void deleteWithQuestion(Session& s, EntryPieces& e) {
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  if (askYesNo(s, TOPIC_DELETE_QUESTION, "Smazat odhad (A/N)?: ", AskAgain::IN_A_WIPED_BOX) != Answer::YES) return;
  s.checkpoint(CP_OBSERVATION_DELETED);
  deleteObservation(entry, e.view);
  saveUnfinishedBatch(s, e.entry);
  // The observations behind the deleted one move up a place, so the whole page is drawn again, and
  // the cursor row then shows its new occupant.
  showPage(ui, entry, e.view);
  showCount(ui, entry);
  highlightObservation(ui, entry, e.view);
}

// Command mode until Esc ends the batch (after the save question, when there is one).
void runCommandMode(Session& s, EntryPieces& e) {
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  bool arrive = true;
  for (;;) {
    if (arrive) arriveInCommandMode(s, e);
    arrive = false;
    s.state.shell.helpTopic = TOPIC_COMMAND_MODE;
    s.checkpoint(CP_COMMAND_MODE);
    const Key key = ui.waitForKey();
    // Looked up afresh for each key, since the command before may have moved the cursor or emptied
    // the list.
    const bool onObservation = cursorOnObservation(entry, e.view);
    if (key.isExtended()) {
      if (!onObservation) continue;
      const int scan = key.scanCode();
      if (scan == SCAN_DEL) {
        deleteWithQuestion(s, e);
      } else if (const std::optional<ListKey> move = listKeyOfScan(scan)) {
        // The old row is drawn plain while the view still points at it; after the move its place
        // would be lost.
        unhighlightObservation(ui, entry, e.view);
        if (moveInList(entry, e.view, *move)) showPage(ui, entry, e.view);
        highlightObservation(ui, entry, e.view);
      }
      continue;
    }
    if (!key.isCharacter()) continue;
    const char command = upperCase(key.text())[0];
    // P, N and Esc are tested ahead of the check for a current observation, because they must work
    // on an empty list as well.
    if (command == 'P') {
      addObservations(s, e);
      arrive = true;
    } else if (command == 'N') {
      newHeader(s, e);
      arrive = true;
    } else if (key == Key::ESC) {
      unhighlightObservation(ui, entry, e.view);
      // An empty batch skips the question. A cancelled question keeps the batch and returns to
      // command mode, with the row highlighted again.
      if (entry.count() > 0 && askSaveBatch(s, e.entry) == SaveAnswer::CANCELLED) {
        arrive = true;
        continue;
      }
      removeUnfinishedBatch(s, e.entry);
      endBatch(entry, e.view);
      return;
    } else if (!onObservation) {
      continue;
    } else if (command == 'O') {
      // COMMAND_MODE comes back from a cancelled extended dialog, which leaves its panel on the
      // screen; the arrival steps erase it. After KEY_LOOP the cursor stays where it was.
      arrive = correctObservation(s, e) == CorrectionEnd::COMMAND_MODE;
      showStatusLine(ui, entry);
    } else if (command == 'V') {
      arrive = outputToFile(s, e);
    } else if (command == 'R') {
      newHeaderOfObservation(s, e);
      arrive = true;
    }
  }
}

}  // namespace

void runObservationEntry(Session& s, EntryPieces& e) {
  s.ui.enableHelpKey(true);
  for (;;) {
    s.checkpoint(CP_ENTRY_MODE_CHOICE);
    // Empties the list for each batch but keeps the header defaults, so that chooseModeAndHeader
    // can offer them.
    beginBatch(e.entry, e.view);
    s.state.shell.helpScreen = HelpScreen::MODE_CHOICE;
    drawModeSelection(s);
    if (!chooseModeAndHeader(s, e)) break;
    drawEntryScreen(s, e);
    addObservations(s, e);
    runCommandMode(s, e);
  }
  s.state.shell.helpScreen = HelpScreen::NONE;
  s.ui.enableHelpKey(false);
}

}  // namespace zorlog
