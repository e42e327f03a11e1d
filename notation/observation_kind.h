// What kind of observation a list row holds; the extended-format dialog sets the kinds
// other than STANDARD.
#pragma once

namespace zorlog {

enum class ObservationKind { STANDARD = 0, EXTENDED_PENDING = 1, ARGELANDER = 2, NEGATIVE = 3, CCD = 4, OWN_FORMAT = 5 };

}  // namespace zorlog
