// The notation of the short tunes the installer plays, read into notes.
//
// Letters A to G are notes of the current octave; "<" lowers the octave by one and ">"
// raises it; "O" n sets it (0..6); "L" n makes the following notes 1/n of a whole note
// long; "P" n is a rest of 1/n; "T" n sets the tempo in quarter notes per minute. Letters
// may be in either case; blanks, and anything else the notation does not know, are
// skipped. "O", "L" and "T" with a number missing or out of range change nothing; "P"
// with none rests for the current length.
#pragma once

#include <string_view>
#include <vector>

#include "platform/sound.h"

namespace zorlog {

// What a tune leaves for the next one: octave, length and tempo carry over.
struct TuneState {
  int octave = 5;    // its A is 880 Hz; octave 4 holds middle C and A at 440 Hz
  int length = 4;    // notes are 1/length of a whole note
  int tempo = 120;   // quarter notes per minute: a whole note lasts two seconds
};

std::vector<Note> parseTune(std::string_view text, TuneState& state);

// The frequency in Hz (equal temperament, A of octave 4 at 440 Hz) of the note
// `semitone` (0 C .. 11 B) of `octave`.
int noteFrequency(int octave, int semitone);

}  // namespace zorlog
