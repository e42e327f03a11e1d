// Command R: the header of the observation under the cursor corrected after the header
// dialog, with the header as it was before R kept aside.
#pragma once

#include <string>

#include "catalogue/star_catalogue.h"
#include "entry/screens/entry_pieces.h"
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

HeaderCopy copyOfHeader(const EntryPieces& e);
void restoreHeader(EntryPieces& e, const HeaderCopy& copy);

// Called by command R once the header dialog was accepted (the new header is in force),
// with the header from before the dialog. The observation under the cursor takes the new
// header:
// - by night, its output line gets the new observer and is dated anew for the new night
//   at its own UT, exactly as the storing step dates it; its star, brightness and
//   estimates stay, and so does its list line;
// - by star, its estimates are checked against the comparison stars of the new star (every
//   kind that resolves comparison stars: standard, Argelander and negative estimates) and
//   it is stored again in its place with the new star and observer. A refused estimate
//   (its message shown) leaves the observation as it was and the old header in force.
// When the observer and the night or star changed, the question whether the new header
// holds for the observations that follow: "N", "n" or Esc puts the old header back whole,
// any other answer keeps the new one. The caller goes on in command mode.
void correctHeader(Session& s, EntryPieces& e, const HeaderCopy& before);

}  // namespace zorlog
