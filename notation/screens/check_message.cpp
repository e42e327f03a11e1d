/*
 * Shows refusals through the common alert in one fixed box; callers place their lines by screen
 * position inside it, such as row 5, column 42.
 */
#include "notation/screens/check_message.h"

#include <utility>

#include "common/box.h"
#include "common/colors.h"

namespace zorlog {

namespace {
constexpr BoxArea CHECK_MESSAGE_BOX{4, 40, 8, 78};
}  // namespace

void showCheckMessage(Ui& ui, std::vector<AlertLine> lines, CheckSound sound) {
  const BoxArea& box = CHECK_MESSAGE_BOX;
  showAlert(ui, Alert{box.top, box.left, box.bottom, box.right, LIGHT_GREY, RED, YELLOW, std::move(lines),
                      sound == CheckSound::BEEP, true});
}

}  // namespace zorlog
