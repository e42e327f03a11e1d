// The console of the in-process tests: keys come from a list, the screen can be read back
// as text rows and colours, and the bells are counted.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace zorlog {

class ScriptedConsole : public Console {
 public:
  // The keys of `keys` as typed ahead in one go, as a paste is: once the first of them has
  // been read they all wait, and discardTypedAhead() drops those not read yet. Keys
  // outside such a run are each pressed only when the program waits for them.
  static std::vector<Key> typedAhead(const std::vector<Key>& keys);

  explicit ScriptedConsole(std::vector<Key> keys = {}) : keys_(std::move(keys)) {}

  void addKeys(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  // Adds every character of `text` as an ordinary key.
  void type(const std::string& text);
  // Makes the next key read throw TerminationRequested, as a closed terminal does.
  void addTermination(int signal);
  // Called when every key has been read and the program wants another: it may add keys,
  // as a user who reads the screen and goes on (and may do things outside the program
  // first, such as freeing space on the disk). When it adds none, the read throws
  // KeysExhausted.
  void whenKeysRunOut(std::function<void()> more) { more_ = std::move(more); }

  void show(const CellGrid& grid) override {
    shown_ = grid;
    if (keepEveryShow_) shows_.push_back(grid);
  }
  Key readKey(int timeoutMs) override;
  void bell() override { ++bells_; }
  void discardTypedAhead() override;

  const CellGrid& screen() const { return shown_; }
  std::string row(int r) const { return shown_.rowText(r); }
  // The screen as it was shown when key number `i` (from 0) was read.
  const CellGrid& screenAtKey(size_t i) const { return snapshots_.at(i); }
  int bells() const { return bells_; }
  // From now on every screen shown is kept, also those no key read follows (a count that
  // runs while a file is written).
  void keepEveryShow() { keepEveryShow_ = true; }
  const std::vector<CellGrid>& shows() const { return shows_; }
  // The keys not read yet (the marks of typed-ahead runs included: 0 means all read).
  size_t keysLeft() const { return keys_.size() - next_; }
  size_t keysRead() const { return snapshots_.size(); }
  // The keys that discardTypedAhead() dropped.
  size_t keysDiscarded() const { return discarded_; }

 private:
  std::vector<Key> keys_;
  size_t next_ = 0;
  bool inTypedAhead_ = false;  // the first key of a typed-ahead run was read, not yet its end
  size_t discarded_ = 0;
  std::function<void()> more_;
  // Moves past the marks of typed-ahead runs to the next key.
  void passMarks();
  CellGrid shown_;
  std::vector<CellGrid> snapshots_;
  int bells_ = 0;
  bool keepEveryShow_ = false;
  std::vector<CellGrid> shows_;
};

}  // namespace zorlog
