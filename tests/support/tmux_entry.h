// Typing into the entry screen of a zorlog that runs in tmux, as an observer does, each
// step waiting for what the program shows before the next.
#pragma once

#include <string>
#include <vector>

#include "tests/support/tmux_session.h"

namespace zorlog {

// From the choice by night or by star: "n", the observer and the date of the night,
// confirmed; true once the entry dialog waits for the first star.
bool typeNightHeader(TmuxSession& t, const std::string& observer, const std::string& date);

// One observation in the entry dialog: the star, its estimates (Tab between them) and the
// time; true once the list shows `listed`.
bool typeObservation(TmuxSession& t, const std::string& star, const std::vector<std::string>& estimates,
                     const std::string& time, const std::string& listed);

}  // namespace zorlog
