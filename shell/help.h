// The two hot keys: F10 ends the program from any screen (asking first, A/N, when the
// batch is only in memory: its working file could not be written), F1 shows the
// three-line help of the current input step and repaints what its box covered.
#pragma once

#include "entry/observation_list.h"
#include "state/session.h"

namespace zorlog {

// Help topics of the input steps run by the shell itself.
constexpr int HELP_FILE_TOPICS = 34;

void onEmergencyQuit(Session& s, const EntryScreenState& entry);
void onHelpKey(Session& s, const EntryScreenState& entry, const ListView& view);
void showHelp(Session& s, int topic);
// Has the screen named by helpScreen repaint what the help box covered of it (the list
// of observations is `entry`'s, on the page of `view`).
void repaintAfterHelp(Session& s, const EntryScreenState& entry, const ListView& view);

}  // namespace zorlog
