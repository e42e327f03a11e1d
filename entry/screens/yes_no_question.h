// The questions of the entry screen answered A (ano) or N, in either case, in a
// one-character field; Esc counts as N.
#pragma once

#include <optional>
#include <string>

#include "common/field_editor.h"
#include "state/session.h"

namespace zorlog {

enum class Answer {
  YES,
  NO,
  ESC,  // counts as NO; a caller may do more on it
};

// The answer a question's field ended with: "A" or "a", "N" or "n" left with Enter, or Esc;
// none for anything else.
std::optional<Answer> answerOf(const FieldResult& field);

// How the question is put again after an answer that is neither A nor N: over the box as
// it stands (the frame keeps what is inside it), or in the box wiped first.
enum class AskAgain { OVER_THE_BOX, IN_A_WIPED_BOX };

// `question` in the question box (rows 16 to 18, columns 45 to 73) at row 17, column 47,
// with help topic `topic` and the one-character field right after it, until the answer is
// A, N or Esc; the box is then wiped.
Answer askYesNo(Session& s, int topic, const std::string& question, AskAgain again);

}  // namespace zorlog
