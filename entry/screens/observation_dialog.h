// The dialog in the panel where one observation is typed (the star by night or the date by
// star, one to three estimate texts, the UT time) or an observation of the list corrected.
#pragma once

#include "entry/screens/entry_pieces.h"
#include "state/session.h"

namespace zorlog {

// Typed observations, one after another, each stored as soon as its time is accepted.
// Returns on Esc in any field or when the extended entry of an observation is cancelled;
// what was typed of the unfinished observation is dropped.
void enterObservation(Session& s, EntryPieces& e);

// Where command mode goes on after a correction.
enum class CorrectionEnd {
  KEY_LOOP,      // its key loop, the cursor where it was
  COMMAND_MODE,  // command mode with its arrival steps
};

// Corrects the observation under the cursor and stores it again in its place, with the
// first 75 characters of its new output line on row 25. Esc leaves it unchanged.
CorrectionEnd correctObservation(Session& s, EntryPieces& e);

}  // namespace zorlog
