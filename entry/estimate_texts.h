// The estimate texts of the observation being typed or corrected (texts 1..3 of
// the estimate draft): how many of them an observation keeps when Enter ends them.
// Rules only: the dialogs run the checks and the fields.
#pragma once

#include <array>
#include <string>

namespace zorlog {

// The texts of the estimate draft (notation/estimate_draft.h): texts 1..5, entry 0 unused.
using EstimateTexts = std::array<std::string, 6>;

// The standard estimate texts of an observation: 1..3.
constexpr int STANDARD_TEXTS = 3;

struct PartCounts {
  int currentPart = 1;
  int rememberedPartCount = 0;

  bool operator==(const PartCounts&) const = default;
};

// The entry: Enter on an accepted text `currentPart`. A part count remembered when the
// user stepped back from the time field, when larger, is taken (and forgotten); else the
// texts typed earlier right behind the current one stay: the count goes on while the
// next text is not empty.
PartCounts partCountAfterEnter(const EstimateTexts& texts, int currentPart, int rememberedPartCount);

// The correction: Enter gathers texts 1..3 so that the non-empty ones stand first, in
// their order, without gaps. Returns how many there are (the observation's part count);
// the caller checks each of them again as the part it now is.
int gatherEstimateTexts(EstimateTexts& texts);

}  // namespace zorlog
