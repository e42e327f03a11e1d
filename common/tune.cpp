/*
 * Turns the text of a tune into frequencies and durations in a single pass from left to right. A
 * letter becomes a note at once, from the octave, length and tempo then held in the caller's
 * TuneState, so a setting acts on what follows it and never on notes already made.
 */
#include "common/tune.h"

#include <cmath>
#include <optional>

namespace zorlog {

namespace {

constexpr int MIN_OCTAVE = 0;
constexpr int MAX_OCTAVE = 6;
constexpr int MAX_LENGTH = 64;
constexpr int MIN_TEMPO = 32;
constexpr int MAX_TEMPO = 255;

// Semitones above C of the letters A to G.
constexpr int SEMITONE_OF_LETTER[] = {9, 11, 0, 2, 4, 5, 7};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The number that follows at `pos` (blanks before it skipped), or none.
std::optional<int> readNumber(std::string_view text, size_t& pos) {
  size_t p = pos;
  while (p < text.size() && text[p] == ' ') ++p;
  if (p >= text.size() || text[p] < '0' || text[p] > '9') return std::nullopt;
  long value = 0;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
    // Stops growing at six digits: a long run of digits cannot overflow, yet stays above the
    // limits it is checked against. The digits left over are still consumed.
    if (value < 100000) value = value * 10 + (text[p] - '0');
    ++p;
  }
  // Moved only once a number was found; otherwise the caller goes on right behind the letter.
  pos = p;
  return static_cast<int>(value);
}

int milliseconds(int length, int tempo) {
  // A whole note is four quarter notes of 60000 / tempo milliseconds.
  return static_cast<int>(std::lround(240000.0 / (static_cast<double>(tempo) * length)));
}

}  // namespace

int noteFrequency(int octave, int semitone) {
  // Middle C (octave 4, semitone 0) is -9 semitones from A, which gives 261.63 and rounds to 262.
  const double fromA4 = (octave - 4) * 12 + (semitone - 9);
  return static_cast<int>(std::lround(440.0 * std::pow(2.0, fromA4 / 12.0)));
}

std::vector<Note> parseTune(std::string_view text, TuneState& state) {
  std::vector<Note> notes;
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = upper(text[pos++]);
    if (c >= 'A' && c <= 'G') {
      notes.push_back({noteFrequency(state.octave, SEMITONE_OF_LETTER[c - 'A']),
                       milliseconds(state.length, state.tempo)});
    } else if (c == '<') {
      if (state.octave > MIN_OCTAVE) --state.octave;
    } else if (c == '>') {
      if (state.octave < MAX_OCTAVE) ++state.octave;
    } else if (c == 'O' || c == 'L' || c == 'P' || c == 'T') {
      const std::optional<int> n = readNumber(text, pos);
      if (c == 'O' && n && *n >= MIN_OCTAVE && *n <= MAX_OCTAVE) state.octave = *n;
      if (c == 'L' && n && *n >= 1 && *n <= MAX_LENGTH) state.length = *n;
      if (c == 'T' && n && *n >= MIN_TEMPO && *n <= MAX_TEMPO) state.tempo = *n;
      if (c == 'P') {
        // "P65" is out of range and rests for the current length, just as a bare "P" does.
        const int length = n && *n >= 1 && *n <= MAX_LENGTH ? *n : state.length;
        notes.push_back({0, milliseconds(length, state.tempo)});
      }
    }
  }
  return notes;
}

}  // namespace zorlog
