/*
 * Runs the header panel as a loop around two fields and a closing question. Each field repeats
 * until its own check passes, and Esc in either one leaves the dialog. The date or star check
 * writes straight into the entry state, while the observer waits in a local variable until the
 * question is answered with yes. Any other answer redraws the panel and starts again from the
 * observer.
 */
#include "entry/screens/header_dialog.h"

#include <algorithm>

#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "entry/screens/entry_checks.h"
#include "entry/screens/yes_no_question.h"
#include "notation/screens/check_message.h"
#include "notation/screens/dialog_panel.h"
#include "state/checkpoints.h"
#include "state/help_topics.h"

namespace zorlog {

namespace {

void drawHeaderPanel(Session& s, EntryPieces& e, const std::string& title, int titleColumn) {
  Ui& ui = s.ui;
  const EntryScreenState& entry = e.entry;
  drawDialogPanel(ui);
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(10, titleColumn, title);
  ui.writeAt(12, 42, "Zkratka pozorovatele: ");
  ui.writeAt(14, 42, entry.entryMode == EntryMode::BY_NIGHT ? "Datum (rrrr mm dd): " : "Jmeno promenne: ");
  clearField(ui, 12, 64, 69, LIGHT_GREY, MAIN_COLOR);
  clearField(ui, 14, 62, 75, LIGHT_GREY, MAIN_COLOR);
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(12, 65, entry.headerDefaults[0]);
  ui.writeAt(14, 63, entry.headerDefaults[1]);
}

// The observer's abbreviation goes into every output line of the batch: one of blanks
// alone would leave them all without an observer.
bool observerAccepted(Session& s, const std::string& observer) {
  // An empty text is refused as well, since it too has no character other than a blank.
  if (observer.find_first_not_of(' ') != std::string::npos) return true;
  showCheckMessage(s.ui, {{5, 42, "Zkratka pozorovatele nesmi byt"},
                          {6, 42, "prazdna. Zadejte prosim svou"},
                          {7, 42, "zkratku (1 az 3 znaky)."}});
  clearField(s.ui, 12, 64, 69, LIGHT_GREY, MAIN_COLOR);
  return false;
}

bool dataOk(Session& s, EntryPieces& e) {
  const Answer answer = askYesNo(s, TOPIC_HEADER_AND_SAVE_QUESTIONS, "DATA O.K.? (A / N): ", AskAgain::OVER_THE_BOX);
  // An unlisted star accepted for a header that is not taken on Esc does not stay accepted
  // while the batch has nothing under it yet.
  if (answer == Answer::ESC && e.entry.count() == 0) e.entry.unlistedStarAccepted = false;
  return answer == Answer::YES;
}

}  // namespace

HeaderResult enterHeader(Session& s, EntryPieces& e, const std::string& title, int titleColumn) {
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  s.checkpoint(CP_HEADER_DIALOG);
  for (;;) {
    drawHeaderPanel(s, e, title, titleColumn);
    // Declared inside the loop, so each pass asks for the observer anew and an earlier one is not
    // carried over.
    std::string observer;
    do {
      s.state.shell.helpTopic = TOPIC_OBSERVER;
      const FieldResult typed = editField(ui, 12, 65, 68, FieldMode::PLAIN, entry.headerDefaults[0]);
      if (typed.cancelled()) return HeaderResult::CANCELLED;
      observer = upperCase(typed.text);
    } while (!observerAccepted(s, observer));

    for (;;) {
      s.state.shell.helpTopic = entry.entryMode == EntryMode::BY_NIGHT ? TOPIC_DATE : TOPIC_STAR_NAME;
      const FieldResult field =
          editField(ui, 14, 63, 74, FieldMode::STAR, entry.headerDefaults[1], entry.lastTypedStar);
      if (field.cancelled()) return HeaderResult::CANCELLED;
      const std::string& text = field.text;
      if (entry.entryMode == EntryMode::BY_NIGHT) {
        // A refused date needs no clearing here, because checkDate clears the field itself; the
        // star branch has to do it.
        if (dateAccepted(s, e, text, DateField::HEADER_DIALOG)) break;
      } else {
        // The keyword is compared exactly as typed, including its capitals, and replaced before
        // the lookup, so the check sees the real star name.
        const std::string name = text == STAR_KEYWORD ? entry.lastTypedStar : text;
        if (starAccepted(s, e, name)) break;
        clearField(ui, 14, 62, 75, LIGHT_GREY, MAIN_COLOR);
      }
    }

    if (dataOk(s, e)) {
      entry.observer = observer;
      // In "2000 01 04" the month is at index 5 and the day at 8. The date can be shorter, for
      // instance empty by star, and substr throws when it starts past the end; the minimum yields
      // an empty text instead.
      entry.monthText = entry.headerDate.substr(std::min<size_t>(5, entry.headerDate.size()), 2);
      entry.dayText = entry.headerDate.substr(std::min<size_t>(8, entry.headerDate.size()), 2);
      return HeaderResult::ACCEPTED;
    }
  }
}

}  // namespace zorlog
