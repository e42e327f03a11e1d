// The header of the observations that follow: the observer and, by night, the date of the
// night or, by star, the variable star; ended by the question "DATA O.K.? (A / N): ".
#pragma once

#include <string>

#include "entry/screens/entry_pieces.h"
#include "state/session.h"

namespace zorlog {

enum class HeaderResult { CANCELLED, ACCEPTED };

// The titles and their columns on the panel's top edge.
inline const std::string TITLE_BY_NIGHT = "Pozorovani podle noci";
inline const std::string TITLE_BY_STAR = "Pozorovani podle hvezdy";
constexpr int TITLE_COLUMN_START = 48;
inline const std::string TITLE_NEXT_NIGHT = "Dalsi noc";
inline const std::string TITLE_NEXT_STAR = "Dalsi hvezda";
constexpr int TITLE_COLUMN_NEXT = 53;
inline const std::string TITLE_HEADER_CORRECTION = "Oprava hlavicky";
constexpr int TITLE_COLUMN_CORRECTION = 51;

// Asks for the header in the panel, the fields showing headerDefaults. The date (by night)
// or the star (by star) takes effect as soon as it passes its check, and stays even when
// the dialog is then cancelled or answered N; the observer changes only with the answer A.
// Cancelled by Esc in either field; Esc in the question counts as N.
HeaderResult enterHeader(Session& s, EntryPieces& e, const std::string& title, int titleColumn);

}  // namespace zorlog
