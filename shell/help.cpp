/*
 * Draws over the current screen, waits for a key and puts the screen back. The help takes rows 19
 * to 23, wipes them and leaves the redrawing to the screen named in the session's shell state,
 * while the question before ending restores a saved copy itself. An agreed end leaves by a thrown
 * ProgramExit, so no caller gets control back from it.
 */
#include "shell/help.h"

#include <string>

#include "catalogue/screens/star_editor_frame.h"
#include "common/box.h"
#include "common/colors.h"
#include "common/program_exit.h"
#include "entry/screens/mode_choice.h"
#include "entry/screens/observation_list_view.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {
const char* const HELP_FILE = "zorlog.hlp";

// F10 while the batch is only in memory: a box says that ending loses it and asks. A ends,
// N or Esc gives back the screen as it was; other keys, F1 and F10 do nothing.
bool endAnyway(Session& s) {
  Ui& ui = s.ui;
  // Taken before the box is drawn, or the box itself would be restored.
  const Ui::ScreenCopy before = ui.copyOfScreen();
  drawBox(ui, 9, 12, 15, 68, LIGHT_GREY, RED);
  ui.setColor(YELLOW, RED);
  ui.writeAt(10, 14, "Odhady tohoto seznamu nejsou ulozeny na disku");
  ui.writeAt(11, 14, "(jejich zapis se nezdaril). Skoncite-li nyni,");
  ui.writeAt(12, 14, "budou ztraceny.");
  ui.writeAt(14, 14, "Presto skoncit? (A/N): ");
  // Keys already queued behind the F10 must not answer the question.
  ui.discardTypedAhead();
  ui.beep();
  for (;;) {
    // Hot keys stay off here, or F10 would open this question again from within itself.
    const Key key = ui.waitForKeyWithoutHotKeys();
    if (key.isLetter('A')) return true;
    if (key.isLetter('N') || key == Key::ESC) break;
  }
  ui.restoreScreen(before);
  return false;
}
}  // namespace

void onEmergencyQuit(Session& s, const EntryScreenState& entry) {
  if (!entry.batchOnDisk() && !endAnyway(s)) return;
  s.ui.setColor(LIGHT_GREY, BLACK);
  s.ui.clearScreen();
  throw ProgramExit{0, false, {}};
}

void onHelpKey(Session& s, const EntryScreenState& entry, const ListView& view) {
  showHelp(s, s.state.shell.helpTopic);
  repaintAfterHelp(s, entry, view);
}

void showHelp(Session& s, int topic) {
  Ui& ui = s.ui;
  drawBox(ui, 19, 2, 23, 79, LIGHT_GREY, ALERT_COLOR);
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(19, 35, "MINI HELP");
  std::unique_ptr<InputFile> help;
  if (topic == 0) {
    ui.writeAt(20, 4, "Lituji, ale pro tuto polozku neni napoveda.");
  } else {
    s.checkpoint(CP_HELP_FILE_OPEN);
    bool missing = false;
    {
      // The guard ends with this block, so a missing file is tolerated while opening, but a
      // failure in the reads below is not covered by it.
      FileSystem::ExpectedFailure expected(s.files);
      help = s.files.openForReading(HELP_FILE);
      missing = !help;
    }
    if (missing) {
      ui.writeAt(20, 4, "Nebyl nalezen soubor 'zorlog.hlp'. ");
    } else {
      s.checkpoint(CP_HELP_FILE_READ);
      for (int i = 0; i < 3 * topic - 3; ++i) help->readLine();
      for (int i = 1; i <= 3; ++i) {
        const std::string line = help->readLine();
        ui.setColor(LIGHT_GREY, ALERT_COLOR);
        ui.writeAt(19 + i, 4, line);
      }
    }
  }
  ui.waitForKey();
  // Foreground and background are the same colour, so the frame vanishes with the text.
  drawBox(ui, 19, 2, 23, 79, MAIN_COLOR, MAIN_COLOR);
  help.reset();
}

void repaintAfterHelp(Session& s, const EntryScreenState& entry, const ListView& view) {
  // Each screen repaints what the box covered of it.
  switch (s.state.shell.helpScreen) {
    case HelpScreen::MODE_CHOICE: repaintModeChoice(s.ui); break;
    case HelpScreen::OBSERVATION_LIST: repaintObservationList(s.ui, entry, view); break;
    case HelpScreen::STAR_EDITOR: repaintStarEditor(s.ui); break;
    case HelpScreen::NONE: break;
  }
}

}  // namespace zorlog
