// The console of the in-process tests: keys come from a list, the screen can be read back
// as text rows and colours, and the bells are counted.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace zorlog {

class ScriptedConsole : public Console {
 public:
  explicit ScriptedConsole(std::vector<std::string> keys = {}) : keys_(std::move(keys)) {}

  void addKeys(const std::vector<std::string>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  // Adds every character of `text` as an ordinary key.
  void type(const std::string& text);
  // Makes the next key read throw TerminationRequested, as a closed terminal does.
  void addTermination(int signal);

  void show(const CellGrid& grid) override {
    shown_ = grid;
    if (keepEveryShow_) shows_.push_back(grid);
  }
  std::string readKey(int timeoutMs) override;
  void bell() override { ++bells_; }

  const CellGrid& screen() const { return shown_; }
  std::string row(int r) const { return shown_.rowText(r); }
  // The screen as it was shown when key number `i` (from 0) was read.
  const CellGrid& screenAtKey(size_t i) const { return snapshots_.at(i); }
  int bells() const { return bells_; }
  // From now on every screen shown is kept, also those no key read follows (a count that
  // runs while a file is written).
  void keepEveryShow() { keepEveryShow_ = true; }
  const std::vector<CellGrid>& shows() const { return shows_; }
  size_t keysLeft() const { return keys_.size() - next_; }
  size_t keysRead() const { return next_; }

 private:
  std::vector<std::string> keys_;
  size_t next_ = 0;
  CellGrid shown_;
  std::vector<CellGrid> snapshots_;
  int bells_ = 0;
  bool keepEveryShow_ = false;
  std::vector<CellGrid> shows_;
};

}  // namespace zorlog
