// How a typed variable-star name becomes the star of an observation: found in the
// catalogue, or taken although the catalogue lacks it when it is typed twice in a row.
#pragma once

#include <optional>
#include <string>

#include "catalogue/star_catalogue.h"

namespace zorlog {

// Catalogue position (1..count) of the LAST star called `name`, compared with the letters
// a-z taken as capitals and otherwise exactly; none for an empty name or a name the
// catalogue lacks.
//
// findStar, with which the estimate checks decode the star again and the comparison-star
// editor opens it, takes the FIRST equal name instead. The two differ only for a catalogue
// that holds one name twice, which only a hand edit of prom.vlr makes (the editor writes
// every equal line anew when it saves a star). The entry screen has always taken the later
// line, and an observer may have added a corrected line at the end of the file for just
// that; the editor has always shown the first. Both stay as the group knows them.
std::optional<int> findLastStar(const StarCatalogue& catalogue, const std::string& name);

enum class LookupOutcome {
  FOUND,             // the catalogue holds the name
  UNLISTED_ACCEPTED, // not in the catalogue, but the same name was typed just before
  NOT_FOUND,         // the message follows and the name is asked again
};

struct StarLookup {
  LookupOutcome outcome = LookupOutcome::NOT_FOUND;
  std::optional<int> position;  // FOUND: the star's catalogue position
  std::string currentStar;      // FOUND: the name as the catalogue writes it;
                                // UNLISTED_ACCEPTED: the name as typed; else unused
};

// `name` as typed; `lastTypedStar` the name given to the previous lookup. After every
// lookup the caller makes `name` the new lastTypedStar. An unlisted name is accepted when
// it equals lastTypedStar with a-z taken as capitals; an empty name is never accepted.
StarLookup lookUpStarName(const StarCatalogue& catalogue, const std::string& name,
                          const std::string& lastTypedStar);

}  // namespace zorlog
