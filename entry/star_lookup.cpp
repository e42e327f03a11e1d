/*
 * Decides what a typed name means without changing any state: the catalogue is searched first, and
 * only a name it lacks is compared with the one typed before.
 */
#include "entry/star_lookup.h"

namespace zorlog {

std::optional<int> findLastStar(const StarCatalogue& catalogue, const std::string& name) {
  // Keeps a catalogue entry with an empty name from matching an empty input.
  if (name.empty()) return std::nullopt;
  std::optional<int> found;
  // No stop at the first match: a later equal name wins.
  for (int i = 1; i <= catalogue.count; ++i) {
    if (isSameStarName(catalogue.name(i), name)) found = i;
  }
  return found;
}

StarLookup lookUpStarName(const StarCatalogue& catalogue, const std::string& name,
                          const std::string& lastTypedStar) {
  // Starts as NOT_FOUND, which stands if neither branch below applies.
  StarLookup lookup;
  lookup.position = findLastStar(catalogue, name);
  if (lookup.position) {
    lookup.outcome = LookupOutcome::FOUND;
    lookup.currentStar = catalogue.name(*lookup.position);
  } else if (!name.empty() && isSameStarName(name, lastTypedStar)) {
    lookup.outcome = LookupOutcome::UNLISTED_ACCEPTED;
    lookup.currentStar = name;
  }
  return lookup;
}

}  // namespace zorlog
