// The star lookup as the dialogs run it: a typed name becomes the current star with its
// comparison stars, or is taken as an unlisted star on its second typing; otherwise the
// message says the star is missing (F1 tells more) and the caller asks again.
#pragma once

#include <string>

#include "entry/screens/entry_pieces.h"
#include "state/session.h"

namespace zorlog {

// True when the catalogue holds `name`: currentStar is then the name as the catalogue
// writes it and the comparison table holds its stars. False otherwise; unlistedStarAccepted
// is then set when the name was taken as unlisted (without a message), and the message was
// shown when it was not. Either way `name` becomes lastTypedStar.
bool lookUpStar(Session& s, EntryPieces& e, const std::string& name);

}  // namespace zorlog
