// Star names as the AAVSO files them. The catalogue writes a Greek letter as the group
// spells it ("mu Cep"); the AAVSO reads names without regard to letter case, so "mu Cep"
// would be the Argelander star MU Cep: it spells the two short letters "miu" and "niu".
#pragma once

#include <string>

namespace zorlog {

// `name` with a leading Greek letter of the spelling table (any letter case, followed by a
// blank) in the AAVSO's spelling; any other name as it is.
std::string aavsoStarName(const std::string& name);

}  // namespace zorlog
