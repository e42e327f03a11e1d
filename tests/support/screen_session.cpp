/*
 * Connects the members of a ScreenSession; the key handlers capture `this`, so the object has to
 * stay where it was built.
 */
#include "tests/support/screen_session.h"

#include "common/colors.h"
#include "shell/help.h"

namespace zorlog {

ScreenSession::ScreenSession() {
  files.setErrorHandler(&handler);
  ui.setHelpHandler([this] { onHelpKey(s, entry, view); });
  ui.setEmergencyQuitHandler([this] { onEmergencyQuit(s, entry); });
  ui.enableHelpKey(true);
  clearToBlue();
}

void ScreenSession::numberedHelpFile(const std::string& prefix) {
  std::string text;
  for (int i = 1; i <= 3 * HELP_FILE_TOPICS; ++i) text += prefix + std::to_string(i) + "\r\n";
  disk.addFile(BENCH_START + "/zorlog.hlp", text);
}

void ScreenSession::clearToBlue() {
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.clearScreen();
}

}  // namespace zorlog
