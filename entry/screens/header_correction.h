// Command R: the header of the observation under the cursor corrected after the header
// dialog, with the header as it was before R kept aside.
#pragma once

#include <string>

#include "files/star_catalogue.h"
#include "state/session.h"

namespace zorlog {

// The whole header as command R found it: observer, date with its numbers and texts, and
// the star with its comparison stars.
struct HeaderCopy {
  std::string observer;
  std::string headerDate;
  float year = 0, month = 0, day = 0;
  std::string monthText, dayText;
  std::string currentStar;
  ComparisonTable comparisons;
  int currentStarIndex = 0;
  bool unlistedStarAccepted = false;
};

HeaderCopy copyOfHeader(const RunState& state);
void restoreHeader(RunState& state, const HeaderCopy& copy);

// Called by command R once the header dialog was accepted, with the header from before
// the dialog. Until the correction of the observation itself is built, the observation
// stays as it is and the old header is put back whole: the next observations are typed
// under the header they had.
void correctHeader(Session& s, const HeaderCopy& before);

}  // namespace zorlog
