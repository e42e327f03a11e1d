#include "common/tune.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zorlog {

void PrintTo(const Note& n, std::ostream* os) { *os << n.frequency << " Hz " << n.milliseconds << " ms"; }

namespace {

// Octave 4 (middle C) and 5, as the tunes below use them.
constexpr int C4 = 262, D4 = 294, E4 = 330, C5 = 523, D5 = 587, E5 = 659, F5 = 698, G5 = 784, A5 = 880,
              B5 = 988;

TEST(NoteFrequency, EqualTemperamentAroundA440) {
  EXPECT_EQ(noteFrequency(4, 9), 440);
  EXPECT_EQ(noteFrequency(5, 9), 880);
  EXPECT_EQ(noteFrequency(3, 9), 220);
  EXPECT_EQ(noteFrequency(4, 0), C4);
  EXPECT_EQ(noteFrequency(0, 0), 16);
  EXPECT_EQ(noteFrequency(6, 11), 1976);
}

// Each row starts from the state the row before left: the table is one run of tunes.
TEST(ParseTune, TunesAndTheStateTheyCarryOn) {
  struct Case {
    const char* tune;
    std::vector<Note> notes;
    TuneState after;
  };
  const Case cases[] = {
      // The installer's two tunes: the first a tenth of a whole note each, an octave down;
      // the second in the same octave and length.
      {"<l10CEC", {{C4, 200}, {E4, 200}, {C4, 200}}, {4, 10, 120}},
      {"l10 CEC p10 CED", {{C4, 200}, {E4, 200}, {C4, 200}, {0, 200}, {C4, 200}, {E4, 200}, {D4, 200}}, {4, 10, 120}},
      // Length and octave carry over into a tune that does not set them.
      {"CE", {{C4, 200}, {E4, 200}}, {4, 10, 120}},
      {">L4 cdefgab", {{C5, 500}, {D5, 500}, {E5, 500}, {F5, 500}, {G5, 500}, {A5, 500}, {B5, 500}}, {5, 4, 120}},
      // Tempo: quarter notes per minute.
      {"T240 C L8 C", {{C5, 250}, {C5, 125}}, {5, 8, 240}},
      {"T120", {}, {5, 8, 120}},
      // A rest of its own length, or of the current one; a rest moves nothing.
      {"P2 P", {{0, 1000}, {0, 250}}, {5, 8, 120}},
      // Octave by number, and its ends.
      {"O0 < C", {{16, 250}}, {0, 8, 120}},
      {"O6 > B", {{1976, 250}}, {6, 8, 120}},
      // Numbers out of range, or missing, change nothing.
      {"O7 L0 L65 T31 T256 L T C", {{1047, 250}}, {6, 8, 120}},
      // Blanks and unknown characters are skipped; a number may stand after blanks.
      {"O4 x?! L 2 C", {{C4, 1000}}, {4, 2, 120}},
      {"", {}, {4, 2, 120}},
  };
  TuneState state;
  for (const Case& c : cases) {
    EXPECT_EQ(parseTune(c.tune, state), c.notes) << c.tune;
    EXPECT_EQ(state.octave, c.after.octave) << c.tune;
    EXPECT_EQ(state.length, c.after.length) << c.tune;
    EXPECT_EQ(state.tempo, c.after.tempo) << c.tune;
  }
}

}  // namespace
}  // namespace zorlog
