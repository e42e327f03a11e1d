// How long a full batch of 496 observations takes to type into the entry screen, key by
// key from the mode choice to Esc on it again: the fields, the checks, the storing, the
// list on the screen and the 49 backups on the in-memory disk. Once on the scripted console
// of the tests, which keeps the whole screen at every key read, and once on a console that
// only hands out the keys, which leaves the program's own work.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/file_system.h"
#include "common/ui.h"
#include "entry/screens/observation_entry.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/scripted_console.h"
#include "platform/sound.h"
#include "platform/virtual_disk.h"
#include "state/session.h"

namespace zorlog {
namespace {

std::vector<Key> typed(const std::string& text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key(c));
  return keys;
}

// A night of 496 observations of SS Cyg, the refusal of the 497th, Esc without saving, and
// Esc on the mode choice.
std::vector<Key> fullBatchKeys() {
  constexpr Key enter = Key::ENTER, esc = Key::ESC;
  std::vector<Key> keys = typed("n");
  for (const std::string& field : {std::string("kra"), std::string("2000 10 15"), std::string("a")}) {
    for (const Key& k : typed(field)) keys.push_back(k);
    keys.push_back(enter);
  }
  for (int i = 0; i < 496; ++i) {
    for (const std::string& field : {std::string("ss cyg"), std::string("a3v5b"), std::string("2130")}) {
      for (const Key& k : typed(field)) keys.push_back(k);
      keys.push_back(enter);
    }
  }
  keys.push_back(Key('x'));  // the refusal of the 497th
  keys.push_back(esc);  // the save question
  keys.push_back(esc);  // keeps the batch
  keys.push_back(esc);
  keys.push_back(enter);  // nothing saved
  keys.push_back(esc);
  return keys;
}

// Hands out the keys and shows nothing.
class KeyListConsole : public Console {
 public:
  explicit KeyListConsole(const std::vector<Key>& keys) : keys_(keys) {}
  void show(const CellGrid&) override {}
  Key readKey(int) override {
    if (next_ >= keys_.size()) throw KeysExhausted{};
    return keys_[next_++];
  }
  void bell() override {}

 private:
  const std::vector<Key>& keys_;
  size_t next_ = 0;
};

template <typename AConsole>
void typeFullBatch(benchmark::State& state) {
  const std::vector<Key> keys = fullBatchKeys();
  for (auto _ : state) {
    state.PauseTiming();
    {
      AConsole console(keys);
      ConsoleSound sound(console, false);
      Ui ui(console, sound);
      VirtualDisk disk;
      FileSystem files(disk);
      FixedClock clock;
      auto session = std::make_unique<Session>(ui, files, clock);
      auto states = std::make_unique<DomainStates>();
      addCatalogueRecord(states->star.catalogue, "SS Cyg      A 8.5  !  B 9.3  !  C 10.1 !");
      state.ResumeTiming();
      runObservationEntry(*session, states->pieces);
      benchmark::DoNotOptimize(states->entry.lastOutputFileName);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 496);
}

void BM_TypeFullBatchOnTheScriptedConsole(benchmark::State& state) { typeFullBatch<ScriptedConsole>(state); }
BENCHMARK(BM_TypeFullBatchOnTheScriptedConsole)->Unit(benchmark::kMillisecond);

void BM_TypeFullBatchKeysOnly(benchmark::State& state) { typeFullBatch<KeyListConsole>(state); }
BENCHMARK(BM_TypeFullBatchKeysOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorlog
