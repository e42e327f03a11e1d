/*
 * Lets the user pick an estimate format from a menu and type the estimate in it, filling the
 * caller's draft. The loop in extendedFormatDialog hands the chosen letter to one handler and
 * draws the menu again until a handler reports COMPLETED or Esc is pressed in the menu. The
 * handlers share a Target that refers to the caller's draft and kind, and each sets the help topic
 * and the kind before it reads a key, so backing out does not undo them. Comparisons and negative
 * estimates must pass their check, while an own format is taken as typed. keepTexts comes last and
 * drops texts left by abandoned formats.
 */
#include "notation/screens/extended_format_dialog.h"

#include <array>
#include <string>

#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "common/numbers.h"
#include "notation/argelander.h"
#include "notation/check_result.h"
#include "notation/screens/dialog_panel.h"
#include "notation/screens/estimate_check.h"
#include "state/checkpoints.h"

namespace zorlog {

namespace {

// Columns 25-29 of an output line: the brightness an own format was stored with.
constexpr size_t OUTPUT_BRIGHTNESS_FROM = 24;
constexpr size_t OUTPUT_BRIGHTNESS_LENGTH = 5;

// MENU sends the dialog back to its menu with nothing completed; COMPLETED ends it with true.
enum class Outcome { MENU, COMPLETED };

// What the dialog works on: the draft, the star its estimates name, the kind of its
// observation and, in a correction, the stored observation whose texts pre-fill the fields.
struct Target {
  EstimateDraft& draft;
  NotationContext& context;
  ObservationKind& kind;
  const StoredEstimate* stored;

  // Empty for a new observation, so the handlers can pass the result to editField as the pre-fill
  // in both cases.
  std::string storedText(int k) const {
    return stored != nullptr ? stored->texts[static_cast<size_t>(k)] : std::string();
  }
};

// The panel box, which clears the dialog area; texts then go in light grey on magenta.
void drawPanel(Ui& ui) {
  drawDialogPanel(ui);
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
}

void drawBar(Ui& ui, int row, int col, int endCol) { clearField(ui, row, col, endCol, LIGHT_GREY, MAIN_COLOR); }

// A completed format keeps texts 1..count; what an abandoned format typed behind them goes.
void keepTexts(EstimateDraft& draft, int count) {
  // With count 2, texts 3 to 5 are emptied and currentPart becomes 2. With count 0, used for CCD,
  // all five are emptied and currentPart is 1, because parts are numbered from 1. The numbers in
  // draft.parts are not touched.
  for (int k = count + 1; k <= ESTIMATE_PARTS; ++k) draft.texts[static_cast<size_t>(k)].clear();
  draft.currentPart = count > 0 ? count : 1;
}

void drawMenu(Ui& ui) {
  drawPanel(ui);
  ui.writeAt(10, 45, "Rozsireny vyber formatu odhadu");
  ui.writeAt(11, 42, "a - Argelander");
  ui.writeAt(12, 42, "m - Mensi nez");
  ui.writeAt(13, 42, "c - CCD");
  ui.writeAt(14, 42, "v - Vlastni format");
}

// A field left with Tab or cursor up counts as left with Enter.
struct ComparisonField {
  int row, col, endCol;
  FieldMode mode;
};
// Comparisons 1..5: three in the left column, two in the right.
constexpr std::array<ComparisonField, ESTIMATE_PARTS + 1> COMPARISON_FIELDS = {{
    {0, 0, 0, FieldMode::PLAIN},
    {11, 47, 57, FieldMode::TAB},
    {13, 47, 57, FieldMode::UP},
    {15, 47, 57, FieldMode::UP},
    {11, 65, 75, FieldMode::UP},
    {13, 65, 75, FieldMode::UP},
}};
// At least two comparisons give a brightness.
constexpr int LEAST_COMPARISONS = 2;

Outcome argelander(Session& s, Target& target) {
  Ui& ui = s.ui;
  EstimateDraft& draft = target.draft;
  s.state.shell.helpTopic = ARGELANDER_TOPIC;
  target.kind = ObservationKind::ARGELANDER;
  drawPanel(ui);
  ui.writeAt(10, 50, "Argelanderova metoda");
  drawBar(ui, 11, 45, 58);
  drawBar(ui, 13, 45, 58);
  drawBar(ui, 15, 45, 58);
  drawBar(ui, 11, 64, 76);
  drawBar(ui, 13, 64, 76);
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(11, 44, "1:");
  ui.writeAt(13, 44, "2:");
  ui.writeAt(15, 44, "3:");
  ui.writeAt(11, 62, "4:");
  ui.writeAt(13, 62, "5:");
  if (target.stored != nullptr) {
    ui.setColor(LIGHT_GREY, MAIN_COLOR);
    for (int k = 1; k <= ESTIMATE_PARTS; ++k) {
      const ComparisonField& f = COMPARISON_FIELDS[static_cast<size_t>(k)];
      ui.writeAt(f.row, f.col, target.storedText(k));
    }
  }

  int count = 0;
  // count rises to k only when comparison k is accepted, and that is what lets the loop go on. If
  // the third field is left empty, count stays 2, k becomes 4, and 2 == 3 fails, so the fourth
  // field is not asked.
  for (int k = 1; k <= ESTIMATE_PARTS && count == k - 1; ++k) {
    const ComparisonField& f = COMPARISON_FIELDS[static_cast<size_t>(k)];
    for (;;) {
      // The pre-fill is the stored text and not the last one typed, so a refused comparison comes
      // back as it was stored, or empty for a new observation.
      const FieldResult result = editField(ui, f.row, f.col, f.endCol, f.mode, target.storedText(k));
      if (result.cancelled()) return Outcome::MENU;
      const std::string text = upperCase(result.text);
      if (text.empty()) {
        if (k <= LEAST_COMPARISONS) continue;
        break;  // the comparisons end here
      }
      draft.texts[static_cast<size_t>(k)] = text;
      if (checkArgelanderOnScreen(s, draft, target.context, text, k)) {
        count = k;
        break;
      }
      // The end column of a bar is not painted itself, while a field's endCol belongs to the
      // field, hence the + 1: field 1 is cleared from column 47 to 57.
      drawBar(ui, f.row, f.col, f.endCol + 1);
      // Takes back the text put into the draft before the check, so that Esc in the repeated field
      // does not leave a refused comparison there.
      draft.texts[static_cast<size_t>(k)].clear();
    }
  }
  // count is at least 2 here, because an empty first or second field is asked again.
  computeArgelanderBrightness(count, draft.parts, draft.currentPart);
  keepTexts(draft, count);
  return Outcome::COMPLETED;
}

Outcome negativeEstimate(Session& s, Target& target) {
  Ui& ui = s.ui;
  EstimateDraft& draft = target.draft;
  s.state.shell.helpTopic = NEGATIVE_ESTIMATE_TOPIC;
  target.kind = ObservationKind::NEGATIVE;
  drawPanel(ui);
  ui.writeAt(10, 53, "Negativni odhad");
  drawBar(ui, 14, 45, 52);
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(11, 42, "Zadej posledni viditelnou srovn.");
  ui.writeAt(12, 42, "hvezdu.");
  ui.writeAt(14, 44, "<");
  std::string text;
  for (;;) {
    // Tab counts as Enter.
    const FieldResult result = editField(ui, 14, 46, 51, FieldMode::TAB, target.storedText(1));
    if (result.cancelled()) return Outcome::MENU;
    text = upperCase(result.text);
    if (text.empty()) continue;
    if (checkNegativeEstimateOnScreen(s, draft, target.context, text)) break;
  }
  // Set after the check has passed, so a refused text does not reach draft.texts.
  draft.texts[1] = text;
  keepTexts(draft, 1);
  return Outcome::COMPLETED;
}

// Returns MENU although the kind is set: the menu's Esc branch finds the kind CCD and completes
// the observation there.
Outcome ccd(Session& s, Target& target) {
  Ui& ui = s.ui;
  s.state.shell.helpTopic = CCD_TOPIC;
  target.kind = ObservationKind::CCD;
  drawPanel(ui);
  ui.writeAt(10, 50, "CCD pozorovani");
  ui.writeAt(11, 42, "Format CCD pozorovani nebyl dosud");
  ui.writeAt(12, 42, "v VELORE sjednocen. Pristi verze ale");
  ui.writeAt(13, 42, "tuto funkci jiz bude mit zabudovanu.");
  ui.writeAt(15, 50, "Zmacknete cokoliv...");
  ui.waitForKey();
  return Outcome::MENU;
}

Outcome ownFormat(Session& s, Target& target) {
  Ui& ui = s.ui;
  EstimateDraft& draft = target.draft;
  s.state.shell.helpTopic = OWN_FORMAT_TOPIC;
  target.kind = ObservationKind::OWN_FORMAT;
  drawPanel(ui);
  ui.writeAt(10, 49, "Vlastni format odhadu");
  ui.writeAt(11, 42, "Zadejte ODHAD: ");
  ui.writeAt(14, 42, "Jasnost: ");
  ui.writeAt(14, 59, "mag.");
  drawBar(ui, 12, 42, 76);
  drawBar(ui, 14, 50, 57);
  std::string estimate, brightness;
  if (target.stored != nullptr) {
    estimate = target.storedText(1);
    const std::string& line = target.stored->outputLine;
    // Column 25 is index 24. The size test keeps substr from throwing on a shorter line, which
    // leaves the brightness field empty.
    if (line.size() > OUTPUT_BRIGHTNESS_FROM) brightness = line.substr(OUTPUT_BRIGHTNESS_FROM, OUTPUT_BRIGHTNESS_LENGTH);
  }
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(12, 43, estimate);
  ui.writeAt(14, 51, brightness);

  // The estimate as typed: no case conversion, commas kept.
  const FieldResult typed = editField(ui, 12, 43, 75, FieldMode::PLAIN, estimate);
  if (typed.cancelled()) return Outcome::MENU;
  // Written before the brightness is asked, so Esc in that field leaves the text in the draft.
  // Whichever format is completed later replaces or empties it.
  draft.texts[1] = typed.text;
  // Esc leaves a brightness of 0 behind.
  const FieldResult magnitude = editField(ui, 14, 51, 56, FieldMode::TAB, brightness);
  draft.parts[1].firstMagnitude = textToNumber(magnitude.text);
  if (magnitude.cancelled()) return Outcome::MENU;
  keepTexts(draft, 1);
  return Outcome::COMPLETED;
}

}  // namespace

bool extendedFormatDialog(Session& s, EstimateDraft& draft, NotationContext& context, const StoredEstimate* stored,
                          ObservationKind& kind) {
  Ui& ui = s.ui;
  s.checkpoint(CP_EXTENDED_FORMAT_MENU);
  Target target{draft, context, kind, stored};
  // Set once, ahead of the loop: after a return from a format, the menu still has that format's
  // topic.
  s.state.shell.helpTopic = EXTENDED_MENU_TOPIC;
  for (;;) {
    drawMenu(ui);
    Outcome outcome = Outcome::MENU;
    for (bool chosen = false; !chosen;) {
      const Key key = ui.waitForKey();
      if (key == Key::ESC) {
        // The kind may be CCD from a choice made in this menu or from the caller, so Esc as the
        // first key also returns true for a CCD observation.
        if (kind != ObservationKind::CCD) return false;
        keepTexts(draft, 0);
        return true;
      }
      if (!key.isCharacter()) continue;
      chosen = true;
      switch (upperCase(key.text())[0]) {
        case 'A': outcome = argelander(s, target); break;
        case 'M': outcome = negativeEstimate(s, target); break;
        case 'C': outcome = ccd(s, target); break;
        case 'V': outcome = ownFormat(s, target); break;
        default: chosen = false; break;
      }
    }
    if (outcome == Outcome::COMPLETED) return true;
  }
}

}  // namespace zorlog
