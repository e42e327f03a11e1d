// The speaker: the short beep of the checks and the tunes of the installer.
#pragma once

#include <memory>
#include <vector>

namespace zorlog {

// One note of a tune: a frequency in Hz (0 is a rest) and a length in milliseconds.
struct Note {
  int frequency;
  int milliseconds;
  bool operator==(const Note&) const = default;
};

class Console;

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void beep() = 0;
  // Plays the notes one after the other and returns when the last has ended.
  virtual void playTune(const std::vector<Note>& notes) = 0;
};

// The PC speaker of the Linux text console, reached through the terminal device.
class ConsoleSpeaker {
 public:
  // The speaker behind the terminal on `fd`, or null when that is no Linux virtual console
  // or this process may not sound its speaker (it is not the process's own terminal).
  static std::unique_ptr<ConsoleSpeaker> open(int fd);
  // Starts a tone of `frequency` Hz that stops by itself after `milliseconds`; false when
  // the speaker refused it.
  bool tone(int frequency, int milliseconds);

 private:
  explicit ConsoleSpeaker(int fd) : fd_(fd) {}
  int fd_;
};

// A beep is the terminal's bell. A tune sounds as real tones where the terminal has a
// speaker, else as the rhythm of its notes: a bell at the start of each sounding note,
// each note and rest taking its length.
class ConsoleSound : public Sound {
 public:
  // `wait` false: the tunes take no time (tests). `speaker` may be null and must outlive
  // this object.
  explicit ConsoleSound(Console& console, bool wait = true, ConsoleSpeaker* speaker = nullptr)
      : console_(console), wait_(wait), speaker_(speaker) {}
  void beep() override;
  void playTune(const std::vector<Note>& notes) override;

 private:
  Console& console_;
  bool wait_;
  ConsoleSpeaker* speaker_;
};

// The sound of the in-process tests: nothing is heard and no time passes; the beeps are
// counted and the notes of every tune are kept.
class ScriptedSound : public Sound {
 public:
  void beep() override { ++beeps_; }
  void playTune(const std::vector<Note>& notes) override { tunes_.push_back(notes); }
  int beeps() const { return beeps_; }
  // Every tune played, the first first.
  const std::vector<std::vector<Note>>& tunes() const { return tunes_; }

 private:
  int beeps_ = 0;
  std::vector<std::vector<Note>> tunes_;
};

}  // namespace zorlog
