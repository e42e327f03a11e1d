#include "platform/scripted_console.h"

namespace zorlog {

namespace {
// A key text that stands for a termination signal in the script (never a real key code).
const std::string TERMINATION_MARK = std::string("\0\xff", 2);
// The marks around a run of keys typed ahead (never real key codes either).
const std::string TYPED_AHEAD_BEGIN = std::string("\0\xfe<", 3);
const std::string TYPED_AHEAD_END = std::string("\0\xfe>", 3);
}  // namespace

std::vector<std::string> ScriptedConsole::typedAhead(const std::vector<std::string>& keys) {
  std::vector<std::string> run;
  run.reserve(keys.size() + 2);
  run.push_back(TYPED_AHEAD_BEGIN);
  run.insert(run.end(), keys.begin(), keys.end());
  run.push_back(TYPED_AHEAD_END);
  return run;
}

void ScriptedConsole::type(const std::string& text) {
  for (char c : text) keys_.push_back(std::string(1, c));
}

void ScriptedConsole::addTermination(int signal) {
  keys_.push_back(TERMINATION_MARK + static_cast<char>(signal));
}

void ScriptedConsole::passMarks() {
  for (; next_ < keys_.size(); ++next_) {
    if (keys_[next_] == TYPED_AHEAD_BEGIN) {
      inTypedAhead_ = true;
    } else if (keys_[next_] == TYPED_AHEAD_END) {
      inTypedAhead_ = false;
    } else {
      break;
    }
  }
}

std::string ScriptedConsole::readKey(int /*timeoutMs*/) {
  passMarks();
  if (next_ >= keys_.size() && more_) {
    more_();
    passMarks();
  }
  if (next_ >= keys_.size()) throw KeysExhausted{};
  snapshots_.push_back(shown_);
  const std::string key = keys_[next_++];
  if (key.size() == 3 && key.compare(0, 2, TERMINATION_MARK) == 0) {
    throw TerminationRequested{static_cast<unsigned char>(key[2])};
  }
  return key;
}

void ScriptedConsole::discardTypedAhead() {
  if (!inTypedAhead_) return;
  for (; next_ < keys_.size() && keys_[next_] != TYPED_AHEAD_END; ++next_) ++discarded_;
  if (next_ < keys_.size()) ++next_;
  inTypedAhead_ = false;
}

}  // namespace zorlog
