/*
 * Looks a typed name up in the catalogue and carries the outcome into the entry state and the star
 * pieces. Only a name that is neither found nor accepted reaches the message, which waits for a
 * key.
 */
#include "entry/screens/star_lookup_message.h"

#include "entry/star_lookup.h"
#include "notation/screens/check_message.h"
#include "state/checkpoints.h"
#include "state/help_topics.h"

namespace zorlog {

bool lookUpStar(Session& s, EntryPieces& e, const std::string& name) {
  s.checkpoint(CP_STAR_LOOKUP);
  EntryScreenState& entry = e.entry;
  s.state.shell.helpTopic = TOPIC_STAR_NOT_FOUND;
  const StarLookup lookup = lookUpStarName(e.star.catalogue, name, entry.lastTypedStar);
  // Only after the lookup, which needs the name typed before this one to recognise a second
  // typing.
  entry.lastTypedStar = name;
  switch (lookup.outcome) {
    case LookupOutcome::FOUND:
      entry.currentStar = lookup.currentStar;
      // The lookup's position is read in this case only; the comparison stars and the index must
      // come from the same catalogue record.
      decodeComparisonStars(e.star.catalogue.comparisonText(*lookup.position), e.star.comparisons);
      e.star.index = *lookup.position;
      return true;
    case LookupOutcome::UNLISTED_ACCEPTED:
      entry.unlistedStarAccepted = true;
      entry.currentStar = lookup.currentStar;
      return false;
    case LookupOutcome::NOT_FOUND:
      break;
  }
  // F1 during the wait explains topic 29; the frame's lower line says so.
  showCheckMessage(s.ui, {{5, 42, "Zadana hvezda nebyla nalezena v"},
                          {6, 42, "databazi Velory. Muzete je doplnit"},
                          {7, 42, "vyberem Nove srovnavacky ..."},
                          {8, 65, "F1-dalsi info"}});
  s.state.shell.helpTopic = TOPIC_STAR_NAME;
  return false;
}

}  // namespace zorlog
