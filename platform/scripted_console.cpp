#include "platform/scripted_console.h"

namespace zorlog {

namespace {
// A key text that stands for a termination signal in the script (never a real key code).
const std::string TERMINATION_MARK = std::string("\0\xff", 2);
}  // namespace

void ScriptedConsole::type(const std::string& text) {
  for (char c : text) keys_.push_back(std::string(1, c));
}

void ScriptedConsole::addTermination(int signal) {
  keys_.push_back(TERMINATION_MARK + static_cast<char>(signal));
}

std::string ScriptedConsole::readKey(int /*timeoutMs*/) {
  if (next_ >= keys_.size()) throw KeysExhausted{};
  snapshots_.push_back(shown_);
  const std::string key = keys_[next_++];
  if (key.size() == 3 && key.compare(0, 2, TERMINATION_MARK) == 0) {
    throw TerminationRequested{static_cast<unsigned char>(key[2])};
  }
  return key;
}

}  // namespace zorlog
