#include "shell/help.h"

#include <string>

#include "common/box.h"
#include "common/colors.h"
#include "common/program_exit.h"
#include "shell/checkpoints.h"

namespace zorlog {

namespace {

const char* const HELP_FILE = "zorlog.hlp";

std::string repeated(unsigned char ch, int n) { return std::string(static_cast<size_t>(n), static_cast<char>(ch)); }

void repaintModeChoice(Ui& ui) {
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(20, 2, repeated(CHAR_SINGLE_HORIZONTAL, 78));
  ui.writeAt(21, 16, "Pozorovani podle noci    Pozorovani podle hvezdy");
  ui.setColor(WHITE, MAIN_COLOR);
  ui.writeAt(21, 33, "N");
  ui.writeAt(21, 58, "H");
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
}

void repaintObservationList(Ui& ui, const EntryScreenState& entry) {
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(20, 2, repeated(CHAR_SINGLE_HORIZONTAL, 78));
  ui.writeAt(21, 3, "P=Pripsat  O=Oprava  R=Oprava hlavicky  N=Nova noc (hvezda) / pozorovatel  ");
  ui.writeAt(22, 3, "V=Vystup do souboru  PgDn PgUp Home End Del  F1-NAPOVEDA  F10-Quit(nouze)");
  ui.writeAt(23, 3, repeated(CHAR_ARROW_UP, 1) + " O uroven vyse   ODHAD: " + repeated(CHAR_ARROW_LEFT, 1) +
                         " Odh. dolu  TAB - Odh. nahoru");
  // The help box also covered the page indicator in front of the status line.
  showPageIndicator(ui, entry);
  showStatusLine(ui, entry);
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
}

void repaintStarEditor(Ui& ui) {
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(19, 3, repeated(CHAR_DOUBLE_VERTICAL, 1) + std::string(71, ' ') + repeated(CHAR_DOUBLE_VERTICAL, 1));
  ui.writeAt(20, 3,
          repeated(CHAR_DOUBLE_BOTTOM_LEFT, 1) + repeated(CHAR_DOUBLE_HORIZONTAL, 71) +
              repeated(CHAR_DOUBLE_BOTTOM_RIGHT, 1));
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(21, 2, repeated(CHAR_SINGLE_HORIZONTAL, 78));
  ui.writeAt(22, 3, "ENTER - Potvrzeni   " + repeated(CHAR_ARROW_UP, 1) +
                         " - O radek vyse   Esc - Konec + moznost ulozeni");
  ui.writeAt(23, 3, "F1 - MiniHelp   F10 - KONEC (Nouze)");
}

}  // namespace

void onEmergencyQuit(Session& s) {
  s.ui.setColor(LIGHT_GREY, BLACK);
  s.ui.clearScreen();
  throw ProgramExit{0, false, {}};
}

void onHelpKey(Session& s) {
  showHelp(s, s.state.shell.helpTopic);
  repaintAfterHelp(s);
}

void showHelp(Session& s, int topic) {
  Ui& ui = s.ui;
  ShellState& shell = s.state.shell;
  drawBox(ui, 19, 2, 23, 79, LIGHT_GREY, ALERT_COLOR);
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(19, 35, "MINI HELP");
  std::unique_ptr<InputFile> help;
  if (topic == 0) {
    ui.writeAt(20, 4, "Lituji, ale pro tuto polozku neni napoveda.");
  } else {
    s.checkpoint(CP_HELP_FILE_OPEN);
    shell.expectingFileError = true;
    const bool savedCheckFailed = shell.checkFailed;
    shell.checkFailed = false;
    help = s.files.openForReading(HELP_FILE);
    const bool missing = shell.checkFailed || !help;
    shell.checkFailed = savedCheckFailed;
    shell.expectingFileError = false;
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
  drawBox(ui, 19, 2, 23, 79, MAIN_COLOR, MAIN_COLOR);
  help.reset();
}

void repaintAfterHelp(Session& s) {
  switch (s.state.shell.helpScreen) {
    case 1: repaintModeChoice(s.ui); break;
    case 2: repaintObservationList(s.ui, s.state.entry); break;
    case 3: repaintStarEditor(s.ui); break;
    default: break;
  }
}

}  // namespace zorlog
