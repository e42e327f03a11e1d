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
#include "notation/check_result.h"
#include "notation/screens/dialog_panel.h"
#include "notation/screens/estimate_check.h"
#include "notation/screens/extended_format_dialog.h"
#include "state/checkpoints.h"
#include "state/help_topics.h"

namespace zorlog {

namespace {

void setTopic(Session& s, int topic) { s.state.shell.helpTopic = topic; }

// The panel with its title, the three labels and the three input bars.
void drawDialog(Session& s, EntryPieces& e, const std::string& title) {
  Ui& ui = s.ui;
  drawDialogPanel(ui);
  ui.setColor(LIGHT_GREY, ALERT_COLOR);
  ui.writeAt(10, 52, title);
  ui.writeAt(11, 42, e.entry.entryMode == EntryMode::BY_NIGHT ? "Jmeno hvezdy: " : "Datum: ");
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
bool observationDateAccepted(Session& s, EntryPieces& e, const std::string& text) {
  EntryScreenState& entry = e.entry;
  if (!dateAccepted(s, e, text, DateField::OBSERVATION_DIALOG)) return false;
  entry.monthText = text.substr(std::min<size_t>(5, text.size()), 2);
  entry.dayText = text.substr(std::min<size_t>(8, text.size()), 2);
  return true;
}

// What the observation's estimates name: the current star, and whether it was taken
// although the catalogue lacks it.
NotationContext notationContext(EntryPieces& e) {
  return NotationContext{e.star.catalogue, e.star.comparisons, e.star.index,
                         e.entry.currentStar, e.entry.unlistedStarAccepted};
}

// Checks text `part` of the draft. A rejected text is not kept among the texts: the field
// asks for it again empty, and no later step takes it as accepted.
bool estimateAccepted(Session& s, EntryPieces& e, int part, ObservationKind& kind) {
  EstimateDraft& draft = e.draft;
  draft.currentPart = part;
  NotationContext context = notationContext(e);
  if (checkEstimateOnScreen(s, draft, context, kind)) return true;
  draft.texts[static_cast<size_t>(part)].clear();
  return false;
}

// What an observation leaves behind in the parse of its parts is not carried into the
// next one: the parts are empty and no marked star has been used.
void startEstimateTexts(EntryPieces& e) {
  EstimateDraft& draft = e.draft;
  for (std::string& text : draft.texts) text.clear();
  draft.parts = EstimateParts{};
  draft.currentPart = 1;
}

// By night the unlisted star was accepted for the observation just finished or dropped.
void forgetObservationStar(EntryPieces& e) {
  if (e.entry.entryMode == EntryMode::BY_NIGHT) e.entry.unlistedStarAccepted = false;
}

// The header the observation at `record` was typed under becomes the header in force, so
// that its correction is stored with its own observer and night, or its own star, even
// when command N has begun another since.
void takeHeaderOf(EntryPieces& e, const ObservationRecord& record) {
  EntryScreenState& entry = e.entry;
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
    const std::optional<int> position = findLastStar(e.star.catalogue, record.headerStar);
    entry.unlistedStarAccepted = !position.has_value();
    if (position) {
      decodeComparisonStars(e.star.catalogue.comparisonText(*position), e.star.comparisons);
      e.star.index = *position;
    }
  }
}

// The first field, the star by night or the date by star, until one is accepted (true) or
// Esc is pressed (false). A new observation's field starts empty, cursor up recalls the
// star typed last, and by night the keyword stands for it; a correction's field starts
// with the stored text.
bool typeFirstField(Session& s, EntryPieces& e, const ObservationRecord* stored) {
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  const bool byNight = entry.entryMode == EntryMode::BY_NIGHT;
  for (bool first = true;; first = false) {
    if (stored == nullptr) {
      clearAllBars(ui);
    } else if (!first) {
      // A name refused by the lookup does not stay in the bar behind the name shown again.
      clearFirstBar(ui);
    }
    setTopic(s, byNight ? TOPIC_STAR_NAME : TOPIC_DATE);
    const FieldResult field = stored == nullptr
                                  ? editField(ui, 11, 59, 69, FieldMode::STAR, "", entry.lastTypedStar)
                                  : editField(ui, 11, 59, 69, FieldMode::PLAIN, stored->firstColumn);
    if (field.cancelled()) return false;
    if (!byNight) {
      if (observationDateAccepted(s, e, field.text)) return true;
      continue;
    }
    const bool keyword = stored == nullptr && field.text == STAR_KEYWORD;
    if (starAccepted(s, e, keyword ? entry.lastTypedStar : field.text)) return true;
  }
}

// What a field of the estimate texts does with an empty text.
enum class EmptyText {
  ASKED_AGAIN,
  CHECKED,         // as the text of its part
  ENDS_THE_TEXTS,  // the texts end before its part
};

// Where the entry of a new observation and the correction of a stored one differ in their
// estimate texts.
struct EstimateRules {
  const EstimateTexts& shown;  // what the field of each part starts with
  int endColumn;               // the end of the field
  bool leftKeepsTheText;       // a text typed before cursor left is kept as its part
  EmptyText emptyFirst;        // an empty text 1 left with Enter
  EmptyText emptyLater;        // an empty text 2 or 3 left with Enter
  EmptyText emptyTab;          // an empty text left with Tab
};

enum class EstimatesEnd { CANCELLED, ENTER, TAB_AFTER_THE_LAST };

// The estimate texts from text `part` on, each checked as its field is left, until Enter
// or Tab after the last text ends them, or Esc. Cursor left goes back a text, Tab on to the
// next one; `part` is the text the field was left at.
EstimatesEnd typeEstimates(Session& s, EntryPieces& e, const EstimateRules& rules, int& part, ObservationKind& kind) {
  EstimateDraft& draft = e.draft;
  Ui& ui = s.ui;
  for (;;) {
    clearEstimateBar(ui);
    showPartNumber(s, part);
    const FieldResult field =
        editField(ui, 13, 50, rules.endColumn, FieldMode::TAB_LEFT, rules.shown[static_cast<size_t>(part)]);
    if (field.cancelled()) return EstimatesEnd::CANCELLED;
    const std::string text = upperCase(field.text);
    std::string& pending = draft.texts[static_cast<size_t>(part)];
    if (field.end == FieldEnd::LEFT) {
      // Where the rules keep it, a text typed before cursor left is checked and kept as
      // that part, so that it stays behind the earlier texts; an empty field leaves the
      // earlier text as it was.
      if (rules.leftKeepsTheText && !text.empty() && text != pending) {
        pending = text;
        if (!estimateAccepted(s, e, part, kind)) continue;
      }
      if (part > 1) --part;
      continue;
    }
    // Left with Tab, or else with Enter (or Alt with keypad plus, whose text is checked).
    const bool tab = field.end == FieldEnd::TAB;
    const EmptyText empty = tab ? rules.emptyTab : part == 1 ? rules.emptyFirst : rules.emptyLater;
    if (text.empty() && empty == EmptyText::ASKED_AGAIN) continue;
    if (text.empty() && empty == EmptyText::ENDS_THE_TEXTS) {
      pending.clear();
      return EstimatesEnd::ENTER;
    }
    pending = text;
    if (!estimateAccepted(s, e, part, kind)) continue;
    if (!tab) return EstimatesEnd::ENTER;
    if (kind == ObservationKind::EXTENDED_PENDING) kind = ObservationKind::STANDARD;
    if (part == STANDARD_TEXTS) return EstimatesEnd::TAB_AFTER_THE_LAST;
    ++part;
  }
}

enum class TimeEnd { CANCELLED, BACK_TO_THE_ESTIMATES, ACCEPTED };

// The time field, starting with `shown`, until a time is accepted (it is then the UT text
// of the entry state), Esc, or cursor up.
TimeEnd typeTime(Session& s, EntryPieces& e, const std::string& shown) {
  for (;;) {
    clearTimeBar(s.ui);
    const FieldResult time = editField(s.ui, 15, 59, 63, FieldMode::UP, shown);
    if (time.cancelled()) return TimeEnd::CANCELLED;
    if (time.end == FieldEnd::UP) return TimeEnd::BACK_TO_THE_ESTIMATES;
    e.entry.utText = time.text;
    if (checkTime(s, e.entry)) return TimeEnd::ACCEPTED;
  }
}

// One new observation from its first field to its storing. Returns false when the entry
// ends (Esc, or the extended entry cancelled).
bool enterOneObservation(Session& s, EntryPieces& e) {
  EstimateDraft& draft = e.draft;
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  s.checkpoint(CP_OBSERVATION_ENTRY);
  // A full list takes no more: the refusal comes before anything is typed in vain.
  if (entry.isFull()) return storeNewObservation(s, e, e.draft, ObservationKind::STANDARD);
  drawDialog(s, e, "Zadani odhadu");

  // The kind of the new observation belongs to it alone: a cancelled extended entry
  // leaves nothing behind for the next observation.
  ObservationKind kind = ObservationKind::STANDARD;
  if (!typeFirstField(s, e, nullptr)) return false;

  startEstimateTexts(e);
  draft.rememberedPartCount = 0;
  setTopic(s, ESTIMATE_FIELD_TOPIC);
  // An empty text 1 asks for the extended formats.
  const EstimateRules rules{.shown = draft.texts,
                            .endColumn = 74,
                            .leftKeepsTheText = true,
                            .emptyFirst = EmptyText::CHECKED,
                            .emptyLater = EmptyText::ASKED_AGAIN,
                            .emptyTab = EmptyText::ASKED_AGAIN};
  int part = 1;
  for (;;) {
    const EstimatesEnd estimates = typeEstimates(s, e, rules, part, kind);
    if (estimates == EstimatesEnd::CANCELLED) return false;
    if (estimates == EstimatesEnd::TAB_AFTER_THE_LAST) {
      setTopic(s, TOPIC_TIME);
    } else if (kind != ObservationKind::EXTENDED_PENDING) {
      const PartCounts counts = partCountAfterEnter(draft.texts, part, draft.rememberedPartCount);
      part = counts.currentPart;
      draft.rememberedPartCount = counts.rememberedPartCount;
      setTopic(s, TOPIC_TIME);
    }
    const TimeEnd time = typeTime(s, e, "");
    if (time == TimeEnd::CANCELLED) return false;
    if (time == TimeEnd::ACCEPTED) break;
    draft.rememberedPartCount = part;
    kind = ObservationKind::STANDARD;
    setTopic(s, ESTIMATE_FIELD_TOPIC);
  }
  draft.currentPart = part;

  if (kind == ObservationKind::EXTENDED_PENDING) {
    NotationContext context = notationContext(e);
    if (!extendedFormatDialog(s, draft, context, nullptr, kind)) return false;
  }
  if (turnToPageOpenedByNextObservation(entry, e.view)) showPage(ui, entry, e.view);
  return storeNewObservation(s, e, draft, kind);
}

}  // namespace

void enterObservation(Session& s, EntryPieces& e) {
  while (enterOneObservation(s, e)) {
    forgetObservationStar(e);
  }
  forgetObservationStar(e);
}

namespace {

CorrectionEnd correctWithItsHeader(Session& s, EntryPieces& e, int position);

}  // namespace

CorrectionEnd correctObservation(Session& s, EntryPieces& e) {
  const HeaderCopy inForce = copyOfHeader(e);
  takeHeaderOf(e, e.entry.observations[static_cast<size_t>(e.view.currentPosition())]);
  const CorrectionEnd end = correctWithItsHeader(s, e, e.view.currentPosition());
  restoreHeader(e, inForce);
  forgetObservationStar(e);
  return end;
}

namespace {

// The estimate texts of a correction, starting with the stored ones, until Enter leaves
// texts that each pass again as the part they then are (true; `part` is their count), or
// Esc (false).
bool correctEstimates(Session& s, EntryPieces& e, const ObservationRecord& stored, int& part) {
  EstimateDraft& draft = e.draft;
  // In a correction an empty first text never marks any observation for the extended
  // formats: the observation keeps its kind.
  ObservationKind scratchKind = ObservationKind::STANDARD;
  const EstimateRules rules{.shown = stored.estimates,
                            .endColumn = 75,
                            .leftKeepsTheText = false,
                            .emptyFirst = EmptyText::ASKED_AGAIN,
                            .emptyLater = EmptyText::ENDS_THE_TEXTS,
                            .emptyTab = EmptyText::CHECKED};
  for (;;) {
    draft.parts = EstimateParts{};
    setTopic(s, ESTIMATE_FIELD_TOPIC);
    if (typeEstimates(s, e, rules, part, scratchKind) == EstimatesEnd::CANCELLED) return false;
    // The accepted texts close their gaps and each is checked again as the part it now
    // is. Texts never accepted in this correction are not among them.
    const int count = gatherEstimateTexts(draft.texts);
    bool allAccepted = true;
    for (int k = 1; k <= count && allAccepted; ++k) allAccepted = estimateAccepted(s, e, k, scratchKind);
    if (allAccepted && count > 0) {
      part = count;
      return true;
    }
    part = 1;
  }
}

// The stored observation in the dialog's bars.
void showStoredObservation(Ui& ui, const ObservationRecord& stored) {
  clearAllBars(ui);
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(11, 59, stored.firstColumn);
  ui.writeAt(13, 50, stored.estimates[1]);
  ui.writeAt(15, 59, stored.utText);
}

CorrectionEnd correctWithItsHeader(Session& s, EntryPieces& e, int position) {
  EstimateDraft& draft = e.draft;
  Ui& ui = s.ui;
  EntryScreenState& entry = e.entry;
  const ObservationRecord& stored = entry.observations[static_cast<size_t>(position)];
  s.checkpoint(CP_OBSERVATION_CORRECTION);

  for (std::string& text : draft.texts) text.clear();
  drawDialog(s, e, "Oprava odhadu");
  showStoredObservation(ui, stored);
  const auto leave = [&] {
    eraseDialogPanel(ui);
    return CorrectionEnd::KEY_LOOP;
  };
  if (!typeFirstField(s, e, &stored)) return leave();

  int part = 1;
  // An observation of an extended kind has no estimate texts here.
  bool estimatesDone = stored.kind != ObservationKind::STANDARD;
  for (;;) {
    if (!estimatesDone) {
      if (!correctEstimates(s, e, stored, part)) return leave();
      estimatesDone = true;
    }
    setTopic(s, TOPIC_TIME);
    const TimeEnd time = typeTime(s, e, stored.utText);
    if (time == TimeEnd::CANCELLED) return leave();
    if (time == TimeEnd::ACCEPTED) break;
    if (stored.kind == ObservationKind::STANDARD) estimatesDone = false;
  }
  draft.currentPart = part;

  ObservationKind kind = stored.kind;
  if (kind != ObservationKind::STANDARD) {
    NotationContext context = notationContext(e);
    const StoredEstimate storedEstimate{stored.estimates, stored.outputLine};
    if (!extendedFormatDialog(s, draft, context, &storedEstimate, kind)) return CorrectionEnd::COMMAND_MODE;
  }
  eraseDialogPanel(ui);
  storeCorrectedObservation(s, e, draft, position, kind);
  ui.setColor(BLUE, LIGHT_GREY);
  ui.moveTo(25, 1);
  ui.writeText(" " + entry.observations[static_cast<size_t>(position)].outputLine.substr(0, 75));
  ui.writeSpaces(SCREEN_COLUMNS + 1 - ui.column());
  return CorrectionEnd::KEY_LOOP;
}

}  // namespace

}  // namespace zorlog
