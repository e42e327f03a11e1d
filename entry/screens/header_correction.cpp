#include "entry/screens/header_correction.h"

#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"
#include "common/numbers.h"
#include "entry/date_time_check.h"
#include "entry/header_rewrite.h"
#include "entry/screens/store_observation.h"
#include "entry/screens/yes_no_question.h"
#include "notation/estimate_recheck.h"
#include "notation/screens/estimate_check.h"
#include "state/checkpoints.h"
#include "state/help_topics.h"

namespace zorlog {

namespace {

// Columns 25-29 of an output line: the brightness of the observation.
constexpr size_t OUTPUT_BRIGHTNESS_FROM = 24;
constexpr size_t OUTPUT_BRIGHTNESS_LENGTH = 5;

void eraseQuestionBox(Ui& ui) { drawBox(ui, 16, 42, 19, 73, MAIN_COLOR, MAIN_COLOR); }

// By night: the observation belongs to the new night and observer.
void moveToNewNight(EntryPieces& e, ObservationRecord& record) {
  EntryScreenState& entry = e.entry;
  entry.monthText = twoDigitText(entry.month);
  entry.dayText = twoDigitText(entry.day);
  const float utHours = checkTime(record.utText).hours;
  record.outputLine = redatedNightLine(record.outputLine, entry.observer, entry.year, entry.month, entry.day, utHours);
  record.headerObserver = entry.observer;
  record.headerDate = entry.headerDate;
}

// By star: the observation checked against the new star and stored again in its place.
// False when one of its estimates does not resolve there (the message has been shown).
bool storedForNewStar(Session& s, EntryPieces& e, int position) {
  EstimateDraft& draft = e.draft;
  EntryScreenState& entry = e.entry;
  ObservationRecord& record = entry.observations.at(static_cast<size_t>(position));

  draft.texts = record.estimates;
  draft.parts = EstimateParts{};
  const float typedBrightness =
      record.outputLine.size() > OUTPUT_BRIGHTNESS_FROM
          ? textToNumber(record.outputLine.substr(OUTPUT_BRIGHTNESS_FROM, OUTPUT_BRIGHTNESS_LENGTH))
          : 0;
  NotationContext context{e.star.catalogue, e.star.comparisons, e.star.index, entry.currentStar,
                          entry.unlistedStarAccepted};
  const Recheck recheck = recheckEstimates(record.kind, draft.texts, typedBrightness, draft.parts, context);
  if (recheck.result.verdict == Verdict::REJECTED) {
    showFormatRejection(s, recheck.result.topic);
    draft.parts = EstimateParts{};
    for (std::string& text : draft.texts) text.clear();
    return false;
  }
  draft.currentPart = recheck.partCount;

  // The date and the time of the observation itself, which passed their checks when it
  // was typed.
  const DateCheck date = checkDate(record.firstColumn);
  entry.headerDate = record.firstColumn;
  entry.year = date.year;
  entry.month = date.month;
  entry.day = date.day;
  entry.utText = record.utText;
  entry.utHours = checkTime(record.utText).hours;
  storeCorrectedObservation(s, e, draft, position, record.kind);
  record.headerObserver = entry.observer;
  record.headerStar = entry.currentStar;
  return true;
}

bool headerChanged(const EntryScreenState& entry, const HeaderCopy& before) {
  if (entry.observer != before.observer) return true;
  return entry.entryMode == EntryMode::BY_NIGHT ? entry.headerDate != before.headerDate
                                                : entry.currentStar != before.currentStar;
}

// "Zmenit i pro vsechny nasledujici odhady?": false for "N", "n" and Esc.
bool keepForTheNextObservations(Session& s) {
  Ui& ui = s.ui;
  drawBox(ui, 16, 42, 19, 73, LIGHT_GREY, MAIN_COLOR);
  s.state.shell.helpTopic = TOPIC_HEADER_AND_SAVE_QUESTIONS;
  ui.setColor(LIGHT_GREY, MAIN_COLOR);
  ui.writeAt(17, 44, "Zmenit i pro vsechny nasle-");
  ui.writeAt(18, 44, "dujici odhady? (A / N): ");
  const std::optional<Answer> answer = answerOf(editField(ui, 18, 69, 70, FieldMode::TAB, ""));
  eraseQuestionBox(ui);
  return answer != Answer::NO && answer != Answer::ESC;
}

}  // namespace

HeaderCopy copyOfHeader(const EntryPieces& e) {
  const EntryScreenState& entry = e.entry;
  return HeaderCopy{entry.observer,    entry.headerDate, entry.year,        entry.month,
                    entry.day,         entry.monthText,  entry.dayText,     entry.currentStar,
                    e.star.comparisons, e.star.index, entry.unlistedStarAccepted};
}

void restoreHeader(EntryPieces& e, const HeaderCopy& copy) {
  EntryScreenState& entry = e.entry;
  entry.observer = copy.observer;
  entry.headerDate = copy.headerDate;
  entry.year = copy.year;
  entry.month = copy.month;
  entry.day = copy.day;
  entry.monthText = copy.monthText;
  entry.dayText = copy.dayText;
  entry.currentStar = copy.currentStar;
  e.star.comparisons = copy.comparisons;
  e.star.index = copy.currentStarIndex;
  entry.unlistedStarAccepted = copy.unlistedStarAccepted;
}

void correctHeader(Session& s, EntryPieces& e, const HeaderCopy& before) {
  s.checkpoint(CP_HEADER_CORRECTION);
  EntryScreenState& entry = e.entry;
  const int position = e.view.currentPosition();
  // The new header as the dialog left it; storing by star dates the state anew.
  const bool changed = headerChanged(entry, before);
  if (entry.entryMode == EntryMode::BY_NIGHT) {
    moveToNewNight(e, entry.observations.at(static_cast<size_t>(position)));
  } else if (!storedForNewStar(s, e, position)) {
    eraseQuestionBox(s.ui);
    restoreHeader(e, before);
    return;
  }
  if (!changed) return;
  if (!keepForTheNextObservations(s)) restoreHeader(e, before);
}

}  // namespace zorlog
