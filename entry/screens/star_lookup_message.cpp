#include "entry/screens/star_lookup_message.h"

#include "common/alert.h"
#include "common/box.h"
#include "common/colors.h"
#include "entry/star_lookup.h"
#include "state/checkpoints.h"
#include "state/help_topics.h"

namespace zorlog {

bool lookUpStar(Session& s, const std::string& name) {
  s.checkpoint(CP_STAR_LOOKUP);
  RunState& state = s.state;
  EntryScreenState& entry = state.entry;
  state.shell.helpTopic = TOPIC_STAR_NOT_FOUND;
  const StarLookup lookup = lookUpStarName(state.catalogue, name, entry.lastTypedStar);
  entry.lastTypedStar = name;
  switch (lookup.outcome) {
    case LookupOutcome::FOUND:
      entry.currentStar = lookup.currentStar;
      decodeComparisonStars(state.catalogue.comparisonText(*lookup.position), state.comparisons);
      state.currentStarIndex = *lookup.position;
      return true;
    case LookupOutcome::UNLISTED_ACCEPTED:
      entry.unlistedStarAccepted = true;
      entry.currentStar = lookup.currentStar;
      return false;
    case LookupOutcome::NOT_FOUND:
      break;
  }
  // F1 during the wait explains topic 29; the frame's lower line says so.
  Ui& ui = s.ui;
  showAlert(ui, Alert{4, 40, 8, 78, LIGHT_GREY, RED, YELLOW,
                      {{5, 42, "Zadana hvezda nebyla nalezena v"},
                       {6, 42, "databazi Velory. Muzete je doplnit"},
                       {7, 42, "vyberem Nove srovnavacky ..."},
                       {8, 65, "F1-dalsi info"}},
                      false, false});
  state.shell.helpTopic = TOPIC_STAR_NAME;
  drawBox(ui, 4, 40, 8, 78, MAIN_COLOR, MAIN_COLOR);
  return false;
}

}  // namespace zorlog
