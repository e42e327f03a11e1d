#include "notation/screens/extended_format_dialog.h"

namespace zorlog {

bool extendedFormatDialog(Session&, bool, ObservationKind&) { return false; }

}  // namespace zorlog
