// How an observation's brightness is given: by the group's estimate notation, or by one of
// the extended formats chosen after an empty first estimate part.
#pragma once

namespace zorlog {

enum class ObservationKind {
  STANDARD = 0,          // one to three estimate parts in the group's notation
  EXTENDED_PENDING = 1,  // the first part was left empty: the extended formats follow
  ARGELANDER = 2,
  NEGATIVE = 3,          // fainter than the faintest comparison star still seen
  CCD = 4,               // announced, not yet available
  OWN_FORMAT = 5,        // free estimate text and a typed brightness
};

}  // namespace zorlog
