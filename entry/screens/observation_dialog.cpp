#include "entry/screens/observation_dialog.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "entry/date_time_check.h"
#include "entry/estimate_texts.h"
#include "entry/list_cursor.h"
#include "entry/screens/entry_checks.h"
#include "entry/screens/header_correction.h"
#include "entry/screens/observation_list_view.h"
#include "entry/screens/store_observation.h"
#include "entry/star_lookup.h"
#include "notation/screens/dialog_panel.h"
#include "notation/screens/estimate_check.h"
#include "notation/screens/extended_format_dialog.h"
#include "state/checkpoints.h"
#include "state/help_topics.h"

namespace zorlog {

namespace {

void setTopic(Session& s, int topic) { s.state.shell.helpTopic = topic; }

// The panel with its title, the three labels and the three input bars.
void drawDialog(Session& s, const std::string& title) {
  Ui& ui = s.ui;
  drawDialogPanel(ui);
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(10, 52, title);
  ui.writeAt(11, 42, s.state.entry.entryMode == EntryMode::BY_NIGHT ? "Jmeno hvezdy: " : "Datum: ");
  ui.writeAt(13, 42, "Odhad: ");
  ui.writeAt(15, 42, "Cas UT: ");
}

void clearFirstBar(Ui& ui) { clearField(ui, 11, 58, 75, LIGHT_GREY, MAIN_COLOR); }
void clearEstimateBar(Ui& ui) { clearField(ui, 13, 49, 75, LIGHT_GREY, MAIN_COLOR); }
void clearTimeBar(Ui& ui) { clearField(ui, 15, 58, 64, LIGHT_GREY, MAIN_COLOR); }

void clearAllBars(Ui& ui) {
  clearFirstBar(ui);
  clearEstimateBar(ui);
  clearTimeBar(ui);
}

// "(n)" beside the estimate field: which of the texts is being typed.
void showPartNumber(Session& s, int part) {
  s.ui.setColor(LIGHT_GREY, ALERT_COLOR);
  s.ui.writeAt(13, 75, "(" + std::to_string(part) + ")");
}

// The date typed by star becomes the date of the observation.
bool observationDateAccepted(Session& s, const std::string& text) {
  EntryScreenState& entry = s.state.entry;
  if (!dateAccepted(s, text, DateField::OBSERVATION_DIALOG)) return false;
  entry.monthText = text.substr(std::min<size_t>(5, text.size()), 2);
  entry.dayText = text.substr(std::min<size_t>(8, text.size()), 2);
  return true;
}

// Checks text `part` of pendingEstimates. A rejected text is not kept among the texts:
// the field asks for it again empty, and no later step takes it as accepted.
bool estimateAccepted(Session& s, int part, ObservationKind& kind) {
  EntryScreenState& entry = s.state.entry;
  entry.currentPart = part;
  if (checkEstimateOnScreen(s, kind)) return true;
  entry.pendingEstimates[static_cast<size_t>(part)].clear();
  return false;
}

// What an observation leaves behind in the parse of its parts is not carried into the
// next one: the parts are empty and no marked star has been used.
void startEstimateTexts(Session& s) {
  EntryScreenState& entry = s.state.entry;
  for (std::string& text : entry.pendingEstimates) text.clear();
  s.state.estimates = EstimateParts{};
  entry.currentPart = 1;
}

// By night the unlisted star was accepted for the observation just finished or dropped.
void forgetObservationStar(Session& s) {
  if (s.state.entry.entryMode == EntryMode::BY_NIGHT) s.state.entry.unlistedStarAccepted = false;
}

// The header the observation at `record` was typed under becomes the header in force, so
// that its correction is stored with its own observer and night, or its own star, even
// when command N has begun another since.
void takeHeaderOf(Session& s, const ObservationRecord& record) {
  EntryScreenState& entry = s.state.entry;
  entry.observer = record.headerObserver;
  if (entry.entryMode == EntryMode::BY_NIGHT && !record.headerDate.empty()) {
    const DateCheck date = checkDate(record.headerDate);
    entry.headerDate = record.headerDate;
    entry.year = date.year;
    entry.month = date.month;
    entry.day = date.day;
    entry.monthText = record.headerDate.substr(std::min<size_t>(5, record.headerDate.size()), 2);
    entry.dayText = record.headerDate.substr(std::min<size_t>(8, record.headerDate.size()), 2);
  } else if (entry.entryMode == EntryMode::BY_STAR && !record.headerStar.empty()) {
    entry.currentStar = record.headerStar;
    // A star the catalogue lacks was accepted as unlisted when it was typed.
    const std::optional<int> position = findLastStar(s.state.catalogue, record.headerStar);
    entry.unlistedStarAccepted = !position.has_value();
    if (position) {
      decodeComparisonStars(s.state.catalogue.comparisonText(*position), s.state.comparisons);
      s.state.currentStarIndex = *position;
    }
  }
}

enum class Step { ESTIMATE, TIME, STORE };

// One new observation from its first field to its storing. Returns false when the entry
// ends (Esc, or the extended entry cancelled).
bool enterOneObservation(Session& s) {
  Ui& ui = s.ui;
  EntryScreenState& entry = s.state.entry;
  const bool byNight = entry.entryMode == EntryMode::BY_NIGHT;
  s.checkpoint(CP_OBSERVATION_ENTRY);
  // A full list takes no more: the refusal comes before anything is typed in vain.
  if (entry.isFull()) return storeNewObservation(s, ObservationKind::STANDARD);
  drawDialog(s, "Zadani odhadu");

  // The kind of the new observation belongs to it alone: a cancelled extended entry
  // leaves nothing behind for the next observation.
  ObservationKind kind = ObservationKind::STANDARD;
  for (;;) {
    clearAllBars(ui);
    setTopic(s, byNight ? TOPIC_STAR_NAME : TOPIC_DATE);
    const FieldResult field = editField(ui, 11, 59, 69, FieldMode::STAR, "", entry.lastTypedStar);
    if (field.cancelled()) return false;
    const std::string& text = field.text;
    if (byNight) {
      if (starAccepted(s, text == STAR_KEYWORD ? entry.lastTypedStar : text)) break;
    } else if (observationDateAccepted(s, text)) {
      break;
    }
  }

  startEstimateTexts(s);
  entry.rememberedPartCount = 0;
  setTopic(s, ESTIMATE_FIELD_TOPIC);
  int part = 1;
  Step step = Step::ESTIMATE;
  while (step == Step::ESTIMATE || step == Step::TIME) {
    if (step == Step::ESTIMATE) {
      clearEstimateBar(ui);
      showPartNumber(s, part);
      const FieldResult field =
          editField(ui, 13, 50, 74, FieldMode::TAB_LEFT, entry.pendingEstimates[static_cast<size_t>(part)]);
      if (field.cancelled()) return false;
      const bool enteredEmpty = field.end == FieldEnd::ENTER && field.text.empty();
      if ((enteredEmpty && part > 1) || (field.end == FieldEnd::TAB && field.text.empty())) continue;
      if (field.end == FieldEnd::LEFT) {
        // A text typed before cursor left is checked and kept as that part, so that it
        // stays behind the earlier texts; an empty field leaves the earlier text as it was.
        const std::string typed = upperCase(field.text);
        std::string& pending = entry.pendingEstimates[static_cast<size_t>(part)];
        if (!typed.empty() && typed != pending) {
          pending = typed;
          if (!estimateAccepted(s, part, kind)) continue;
        }
        if (part > 1) --part;
        continue;
      }
      const std::string text = upperCase(field.text);
      if (field.end == FieldEnd::TAB) {
        entry.pendingEstimates[static_cast<size_t>(part)] = text;
        if (!estimateAccepted(s, part, kind)) continue;
        if (kind == ObservationKind::EXTENDED_PENDING) kind = ObservationKind::STANDARD;
        if (part < STANDARD_TEXTS) {
          ++part;
        } else {
          setTopic(s, TOPIC_TIME);
          step = Step::TIME;
        }
        continue;
      }
      entry.pendingEstimates[static_cast<size_t>(part)] = text;
      if (!estimateAccepted(s, part, kind)) continue;
      if (kind != ObservationKind::EXTENDED_PENDING) {
        const PartCounts counts = partCountAfterEnter(entry.pendingEstimates, part, entry.rememberedPartCount);
        part = counts.currentPart;
        entry.rememberedPartCount = counts.rememberedPartCount;
        setTopic(s, TOPIC_TIME);
      }
      step = Step::TIME;
      continue;
    }

    clearTimeBar(ui);
    const FieldResult time = editField(ui, 15, 59, 63, FieldMode::UP, "");
    if (time.cancelled()) return false;
    if (time.end == FieldEnd::UP) {
      entry.rememberedPartCount = part;
      kind = ObservationKind::STANDARD;
      setTopic(s, ESTIMATE_FIELD_TOPIC);
      step = Step::ESTIMATE;
      continue;
    }
    entry.utText = time.text;
    if (checkTime(s)) step = Step::STORE;
  }
  entry.currentPart = part;

  if (kind == ObservationKind::EXTENDED_PENDING) {
    if (!extendedFormatDialog(s, false, kind)) return false;
  }
  if (turnToPageOpenedByNextObservation(entry)) showPage(ui, entry);
  return storeNewObservation(s, kind);
}

}  // namespace

void enterObservation(Session& s) {
  while (enterOneObservation(s)) {
    forgetObservationStar(s);
  }
  forgetObservationStar(s);
}

namespace {

CorrectionEnd correctWithItsHeader(Session& s, int position);

}  // namespace

CorrectionEnd correctObservation(Session& s) {
  const HeaderCopy inForce = copyOfHeader(s.state);
  takeHeaderOf(s, s.state.entry.observations[static_cast<size_t>(s.state.entry.currentPosition())]);
  const CorrectionEnd end = correctWithItsHeader(s, s.state.entry.currentPosition());
  restoreHeader(s.state, inForce);
  forgetObservationStar(s);
  return end;
}

namespace {

CorrectionEnd correctWithItsHeader(Session& s, int position) {
  Ui& ui = s.ui;
  EntryScreenState& entry = s.state.entry;
  const bool byNight = entry.entryMode == EntryMode::BY_NIGHT;
  const ObservationRecord& stored = entry.observations[static_cast<size_t>(position)];
  s.checkpoint(CP_OBSERVATION_CORRECTION);

  for (std::string& text : entry.pendingEstimates) text.clear();
  drawDialog(s, "Oprava odhadu");
  clearAllBars(ui);
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(11, 59, stored.firstColumn);
  ui.writeAt(13, 50, stored.estimates[1]);
  ui.writeAt(15, 59, stored.utText);

  const auto leave = [&] {
    eraseDialogPanel(ui);
    return CorrectionEnd::KEY_LOOP;
  };

  for (bool first = true;; first = false) {
    // A name refused by the lookup does not stay in the bar behind the name shown again.
    if (!first) clearFirstBar(ui);
    setTopic(s, byNight ? TOPIC_STAR_NAME : TOPIC_DATE);
    const FieldResult field = editField(ui, 11, 59, 69, FieldMode::PLAIN, stored.firstColumn);
    if (field.cancelled()) return leave();
    if (byNight ? starAccepted(s, field.text) : observationDateAccepted(s, field.text)) break;
  }

  // In a correction an empty first text never marks any observation for the extended
  // formats: the observation keeps its kind.
  ObservationKind scratchKind = ObservationKind::STANDARD;
  int part = 1;
  bool estimatesDone = stored.kind != ObservationKind::STANDARD;
  for (;;) {
    if (!estimatesDone) {
      s.state.estimates = EstimateParts{};
      setTopic(s, ESTIMATE_FIELD_TOPIC);
      for (;;) {
        clearEstimateBar(ui);
        showPartNumber(s, part);
        const FieldResult field =
            editField(ui, 13, 50, 75, FieldMode::TAB_LEFT, stored.estimates[static_cast<size_t>(part)]);
        if (field.cancelled()) return leave();
        if (field.end == FieldEnd::LEFT) {
          if (part > 1) --part;
          continue;
        }
        const std::string text = upperCase(field.text);
        if (field.end == FieldEnd::TAB) {
          entry.pendingEstimates[static_cast<size_t>(part)] = text;
          if (!estimateAccepted(s, part, scratchKind)) continue;
          if (part < STANDARD_TEXTS) {
            ++part;
            continue;
          }
        } else if (text.empty()) {
          if (part == 1) continue;
          entry.pendingEstimates[static_cast<size_t>(part)].clear();
        } else {
          entry.pendingEstimates[static_cast<size_t>(part)] = text;
          if (!estimateAccepted(s, part, scratchKind)) continue;
        }
        break;
      }
      // Enter ends the estimate texts: the accepted ones close their gaps and each is
      // checked again as the part it now is. Texts never accepted in this correction are
      // not among them.
      const int count = gatherEstimateTexts(entry.pendingEstimates);
      bool allAccepted = true;
      for (int k = 1; k <= count && allAccepted; ++k) allAccepted = estimateAccepted(s, k, scratchKind);
      if (!allAccepted || count == 0) {
        part = 1;
        continue;
      }
      part = count;
      estimatesDone = true;
    }

    setTopic(s, TOPIC_TIME);
    clearTimeBar(ui);
    const FieldResult time = editField(ui, 15, 59, 63, FieldMode::UP, stored.utText);
    if (time.cancelled()) return leave();
    if (time.end == FieldEnd::UP) {
      // Back to the estimate texts; an observation of an extended kind has none here.
      if (stored.kind == ObservationKind::STANDARD) estimatesDone = false;
      continue;
    }
    entry.utText = time.text;
    if (checkTime(s)) break;
  }
  entry.currentPart = part;

  ObservationKind kind = stored.kind;
  if (kind != ObservationKind::STANDARD) {
    if (!extendedFormatDialog(s, true, kind)) return CorrectionEnd::COMMAND_MODE;
  }
  eraseDialogPanel(ui);
  storeCorrectedObservation(s, position, kind);
  ui.setColor(BLUE, LIGHT_GREY);
  ui.moveTo(25, 1);
  ui.writeText(" " + entry.observations[static_cast<size_t>(position)].outputLine.substr(0, 75));
  ui.writeSpaces(SCREEN_COLUMNS + 1 - ui.column());
  return CorrectionEnd::KEY_LOOP;
}

}  // namespace

}  // namespace zorlog
