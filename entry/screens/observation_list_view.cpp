/*
 * Paints the observation list, its page indicator, arrow, status line and highlight from the entry
 * state and the list view, changing neither. Page and row together give a list position: 13 * page
 * + row, so row 5 of page 1 is position 18, the fourteenth observation. showPage ends with the
 * indicator and the arrow, showStatusLine with the count. Each painter sets its own colours first
 * and leaves the last ones set for whatever is written next.
 */
#include "entry/screens/observation_list_view.h"

#include <string>

#include "common/box.h"
#include "common/colors.h"
#include "common/masks.h"
#include "common/numbers.h"

namespace zorlog {

namespace {
// The indicator takes columns 2..7 of row 19, so that a shorter text covers a longer one.
constexpr int PAGE_INDICATOR_WIDTH = PAGE_INDICATOR_LENGTH + 1;

void screenColours(Ui& ui) { ui.setColor(LIGHT_GREY, MAIN_COLOR); }

// `n` must not be negative: the conversion to size_t would make it huge.
std::string repeated(unsigned char ch, int n) { return std::string(static_cast<size_t>(n), static_cast<char>(ch)); }
}  // namespace

void showPage(Ui& ui, const EntryScreenState& entry, const ListView& view) {
  screenColours(ui);
  for (int r = FIRST_LIST_ROW; r <= LAST_LIST_ROW; ++r) {
    const int position = ROWS_PER_PAGE * view.page + r;
    ui.moveTo(r, 3);
    if (entry.holdsObservation(position)) {
      ui.writeText(entry.observations[position].listLine);
    } else {
      ui.writeSpaces(LIST_LINE_LENGTH);
    }
  }
  showPageIndicator(ui, entry, view);
  showMoreBelowArrow(ui, entry, view);
}

void showMoreBelowArrow(Ui& ui, const EntryScreenState& entry, const ListView& view) {
  // With 13 observations the next free position is 18, which is also the first one below page 0,
  // so no arrow shows; the fourteenth observation brings it.
  const int firstBelow = ROWS_PER_PAGE * (view.page + 1) + FIRST_LIST_ROW;
  screenColours(ui);
  ui.writeAt(LAST_LIST_ROW, 38,
             std::string(1, static_cast<char>(entry.holdsObservation(firstBelow) ? CHAR_ARROW_DOWN
                                                                                 : CHAR_DOUBLE_VERTICAL)));
}

void showPageIndicator(Ui& ui, const EntryScreenState& entry, const ListView& view) {
  std::string indicator = pageIndicatorText(view.page, entry.count());
  // Pads only; a longer text would not be cut.
  indicator.resize(std::max<size_t>(indicator.size(), PAGE_INDICATOR_WIDTH), ' ');
  screenColours(ui);
  ui.writeAt(19, 2, indicator);
}

void showStatusLine(Ui& ui, const EntryScreenState& entry) {
  screenColours(ui);
  ui.writeAt(19, 8, "Zkratka = '" + entry.observer + (entry.observer.size() == 1 ? " " : "") + "'   ");
  // The text before ends at column 24 or 25, depending on the observer's length, so the next part
  // gets a fixed start.
  ui.moveTo(19, 25);
  if (entry.entryMode == EntryMode::BY_NIGHT) {
    ui.writeText("Datum: " + entry.headerDate);
  } else {
    ui.writeText("Hvezda: " + entry.currentStar + "   ");
  }
  // The count comes last because the blanks after a long star name can run into its place: a name
  // starts at column 33, so ten letters end at 42 and the blanks cover 43..45.
  showCount(ui, entry);
}

void showCount(Ui& ui, const EntryScreenState& entry) {
  ui.setColor(LIGHT_GREY, BLUE);
  ui.writeAt(19, 43, formatWithMask("### \\  \\", {static_cast<float>(entry.count()), std::string("odh.")}));
}

void highlightObservation(Ui& ui, const EntryScreenState& entry, const ListView& view) {
  const int position = view.currentPosition();
  if (position < 0 || position > LAST_LIST_POSITION) return;
  const ObservationRecord& record = entry.observations[position];
  ui.setColor(BLUE, LIGHT_GREY);
  ui.writeAt(view.cursorRow, 3, record.listLine);
  ui.writeAt(25, 1, " " + record.outputLine.substr(0, 77));
  ui.writeSpaces(SCREEN_COLUMNS + 1 - ui.column());
  // A line of 90 characters keeps its first 74 in columns 2..75, with the dots in 76..78.
  if (record.outputLine.size() > 76) {
    ui.writeAt(25, 76, "...");
  }
}

// Call this before the cursor or the page moves, since row and position both come from the view.
// Row 25 is left as it is.
void unhighlightObservation(Ui& ui, const EntryScreenState& entry, const ListView& view) {
  const int position = view.currentPosition();
  if (position < 0 || position > LAST_LIST_POSITION) return;
  screenColours(ui);
  ui.writeAt(view.cursorRow, 3, entry.observations[position].listLine);
}


void repaintObservationList(Ui& ui, const EntryScreenState& entry, const ListView& view) {
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(20, 2, repeated(CHAR_SINGLE_HORIZONTAL, 78));
  ui.writeAt(21, 3, "P=Pripsat  O=Oprava  R=Oprava hlavicky  N=Nova noc (hvezda) / pozorovatel  ");
  ui.writeAt(22, 3, "V=Vystup do souboru  PgDn PgUp Home End Del  F1-NAPOVEDA  F10-Quit(nouze)");
  ui.writeAt(23, 3, repeated(CHAR_ARROW_UP, 1) + " O uroven vyse   ODHAD: " + repeated(CHAR_ARROW_LEFT, 1) +
                        " Odh. dolu  TAB - Odh. nahoru");
  // The help box also covered the page indicator in front of the status line.
  showPageIndicator(ui, entry, view);
  showStatusLine(ui, entry);
  // showStatusLine ends with the count and leaves the count's colours set.
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
}

}  // namespace zorlog
