// The observation list on the entry screen: the page of 13 list lines, the page indicator
// and the status line on row 19, the highlight of the current observation with its output
// line on row 25, and the command lines that the F1 help box covers.
#pragma once

#include "common/ui.h"
#include "entry/observation_list.h"

namespace zorlog {

// The list page with its indicator and its arrow.
void showPage(Ui& ui, const EntryScreenState& entry, const ListView& view);
// Row 19 from column 2: the page indicator, padded over columns 2..7, so that column 7
// stays blank before the status line.
void showPageIndicator(Ui& ui, const EntryScreenState& entry, const ListView& view);
// Row 17, column 38, on the right side of the list's frame: the arrow down while
// observations follow below the page shown, else the frame's own line.
void showMoreBelowArrow(Ui& ui, const EntryScreenState& entry, const ListView& view);
void showStatusLine(Ui& ui, const EntryScreenState& entry);
// Row 19, column 43, the end of the status line: the count of the batch and "odh.".
void showCount(Ui& ui, const EntryScreenState& entry);
void highlightObservation(Ui& ui, const EntryScreenState& entry, const ListView& view);
void unhighlightObservation(Ui& ui, const EntryScreenState& entry, const ListView& view);

// Rows 19..23 again after the help box: the page indicator, the status line and the three
// command lines.
void repaintObservationList(Ui& ui, const EntryScreenState& entry, const ListView& view);

}  // namespace zorlog
