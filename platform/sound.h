// The speaker: the short beep of the checks and the tunes of the installer.
#pragma once

#include <vector>

namespace zorlog {

// One note of a tune: a frequency in Hz (0 is a rest) and a length in milliseconds.
struct Note {
  int frequency;
  int milliseconds;
};

class Console;

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void beep() = 0;
  virtual void playTune(const std::vector<Note>& notes) = 0;
};

// The terminal has no speaker of its own: a beep is its bell, and a tune is played as
// the rhythm of its notes, a bell on each sounding note.
class ConsoleSound : public Sound {
 public:
  explicit ConsoleSound(Console& console, bool wait = true) : console_(console), wait_(wait) {}
  void beep() override;
  void playTune(const std::vector<Note>& notes) override;

 private:
  Console& console_;
  bool wait_;
};

}  // namespace zorlog
