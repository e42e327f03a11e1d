// The checks of the typed date, time and star as the entry's dialogs run them: each shows
// its own message on rejection, and the caller only learns whether to go on.
#pragma once

#include <string>

#include "entry/screens/date_time_check_message.h"
#include "entry/screens/entry_pieces.h"
#include "state/session.h"

namespace zorlog {

// Typed in a star field in place of a name, it stands for the star typed last.
inline const std::string STAR_KEYWORD = "ToSaMy";

// Checks `date` as the header date of the entry state (the date of the night, or by star
// the date of the observation); accepted, it is the header date with its year, month and
// day. A refused text leaves the header date as it was, so that a dialog left with Esc
// after a refusal stores nothing under a date that never passed.
bool dateAccepted(Session& s, EntryPieces& e, const std::string& date, DateField field);

// Looks `name` up as a new star: found in the catalogue (its comparison stars become
// current), or accepted as a star the catalogue lacks because it is typed the second
// time. unlistedStarAccepted is cleared first, so that afterwards it tells about this
// name alone: a flag left from an earlier star never lets a new unlisted name through
// without its second typing.
bool starAccepted(Session& s, EntryPieces& e, const std::string& name);

}  // namespace zorlog
