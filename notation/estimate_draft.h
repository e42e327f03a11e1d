// Notation's state for the run: the estimate of the observation being typed, as its texts
// and as the parts decoded from them, from the dialog to the storing of the observation.
#pragma once

#include <array>
#include <string>

#include "notation/estimate_part.h"

namespace zorlog {

struct EstimateDraft {
  std::array<std::string, ESTIMATE_PARTS + 1> texts{};  // estimate texts 1..5 as typed (0 unused)
  int currentPart = 0;          // the text being typed, or how many the observation keeps
  int rememberedPartCount = 0;  // texts typed beyond it that Enter on an earlier one keeps
  EstimateParts parts;          // the texts decoded
};

}  // namespace zorlog
