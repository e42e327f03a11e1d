/*
 * Draws a question in a box and reads the field after it, round after round, until answerOf makes
 * an answer of the way the field was left.
 */
#include "entry/screens/yes_no_question.h"

#include "common/box.h"
#include "common/colors.h"
#include "common/field_editor.h"

namespace zorlog {

namespace {
constexpr BoxArea QUESTION_BOX{16, 45, 18, 73};
constexpr int QUESTION_ROW = 17;
constexpr int QUESTION_COLUMN = 47;

void eraseQuestionBox(Ui& ui) { drawBox(ui, QUESTION_BOX, MAIN_COLOR, MAIN_COLOR); }
}  // namespace

std::optional<Answer> answerOf(const FieldResult& field) {
  // Esc is looked at before the text, so it counts whatever had been typed.
  if (field.cancelled()) return Answer::ESC;
  if (field.end != FieldEnd::ENTER) return std::nullopt;
  if (field.text == "N" || field.text == "n") return Answer::NO;
  if (field.text == "A" || field.text == "a") return Answer::YES;
  return std::nullopt;
}

Answer askYesNo(Session& s, int topic, const std::string& question, AskAgain again) {
  Ui& ui = s.ui;
  // A question of 21 characters puts the field at column 47 + 21 = 68; one of 26 would put it on
  // the frame at column 73.
  const int field = QUESTION_COLUMN + static_cast<int>(question.size());
  for (;;) {
    drawBox(ui, QUESTION_BOX, LIGHT_GREY, MAIN_COLOR);
    ui.setColor(LIGHT_GREY, MAIN_COLOR);
    ui.writeAt(QUESTION_ROW, QUESTION_COLUMN, question);
    s.state.shell.helpTopic = topic;
    const std::optional<Answer> answer = answerOf(editField(ui, QUESTION_ROW, field, field + 1, FieldMode::TAB, ""));
    if (answer || again == AskAgain::IN_A_WIPED_BOX) eraseQuestionBox(ui);
    if (answer) return *answer;
  }
}

}  // namespace zorlog
