// The installer's one screen: the frame with its title, the input panel with the three
// fields, the confirmation and the progress panel with its message rows.
#pragma once

#include <string_view>

#include "common/ui.h"

namespace zorlog {

// Rows and columns of the form (a field's text runs from its column to its end column - 1).
constexpr int SOURCE_ROW = 7;
constexpr int TARGET_ROW = 9;
constexpr int DATABASE_ROW = 11;
constexpr int PATH_FIELD_COLUMN = 26;
constexpr int DATABASE_FIELD_COLUMN = 41;
constexpr int FIELD_END_COLUMN = 64;
constexpr int ANSWER_ROW = 15;
constexpr int ANSWER_COLUMN = 43;
constexpr int ANSWER_END_COLUMN = 45;

// The progress panel's message rows, written from MESSAGE_COLUMN; the name of the file
// being copied stands at NAME_COLUMN of the first row.
constexpr int MESSAGE_ROW_1 = 17;
constexpr int MESSAGE_ROW_2 = 18;
constexpr int MESSAGE_ROW_3 = 19;
constexpr int MESSAGE_COLUMN = 26;
constexpr int NAME_COLUMN = 37;

// The whole screen cleared in grey on blue, the outer frame, the title, the input panel
// and the three field bars.
void drawInstallScreen(Ui& ui);
// The labels of the three fields, grey on magenta.
void drawFormLabels(Ui& ui);
// The frame and the question of the confirmation, grey on blue.
void drawConfirmation(Ui& ui);
void drawProgressPanel(Ui& ui);
// `text` at (`row`, `col`) in the panel's colours, grey on magenta.
void showProgress(Ui& ui, int row, std::string_view text, int col = MESSAGE_COLUMN);

}  // namespace zorlog
