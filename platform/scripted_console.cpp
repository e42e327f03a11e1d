/*
 * Plays a prepared list of keys to a program under test. Marks in the same list delimit
 * typed-ahead runs and stand for termination signals; readKey steps over the former and turns the
 * latter into an exception. One read position, shared by reading and discarding, moves forward
 * through the list.
 */
#include "platform/scripted_console.h"

namespace zorlog {

namespace {
// The marks of a script, never keys: the marks around a run of keys typed ahead, and the
// termination by a signal, whose number is added to TERMINATION_MARK.
constexpr int TYPED_AHEAD_BEGIN = 1;
constexpr int TYPED_AHEAD_END = 2;
// Signal 15 becomes code 271, clear of the run marks 1 and 2.
constexpr int TERMINATION_MARK = 256;
}  // namespace

std::vector<Key> ScriptedConsole::typedAhead(const std::vector<Key>& keys) {
  std::vector<Key> run;
  run.reserve(keys.size() + 2);
  run.push_back(Key(Key::Kind::MARK, TYPED_AHEAD_BEGIN));
  run.insert(run.end(), keys.begin(), keys.end());
  run.push_back(Key(Key::Kind::MARK, TYPED_AHEAD_END));
  return run;
}

void ScriptedConsole::type(const std::string& text) {
  for (char c : text) keys_.push_back(Key(c));
}

void ScriptedConsole::addTermination(int signal) {
  keys_.push_back(Key(Key::Kind::MARK, TERMINATION_MARK + signal));
}

void ScriptedConsole::passMarks() {
  for (; next_ < keys_.size(); ++next_) {
    if (keys_[next_] == Key(Key::Kind::MARK, TYPED_AHEAD_BEGIN)) {
      inTypedAhead_ = true;
    } else if (keys_[next_] == Key(Key::Kind::MARK, TYPED_AHEAD_END)) {
      inTypedAhead_ = false;
    } else {
      break;
    }
  }
}

Key ScriptedConsole::readKey(int /*timeoutMs*/) {
  passMarks();
  // The callback gets one chance per read, and the keys it adds may begin with a run mark, hence
  // the second pass.
  if (next_ >= keys_.size() && more_) {
    more_();
    passMarks();
  }
  if (next_ >= keys_.size()) throw KeysExhausted{};
  snapshots_.push_back(shown_);
  const Key key = keys_[next_++];
  if (key.kind_ == Key::Kind::MARK && key.code_ >= TERMINATION_MARK) {
    throw TerminationRequested{key.code_ - TERMINATION_MARK};
  }
  return key;
}

void ScriptedConsole::discardTypedAhead() {
  if (!inTypedAhead_) return;
  // With five keys in a run and two read, this counts three as discarded and then steps over the
  // end mark.
  for (; next_ < keys_.size() && keys_[next_] != Key(Key::Kind::MARK, TYPED_AHEAD_END); ++next_) ++discarded_;
  if (next_ < keys_.size()) ++next_;
  inTypedAhead_ = false;
}

}  // namespace zorlog
