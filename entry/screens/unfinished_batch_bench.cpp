// What keeping the batch on the disk costs each time it changes (every stored observation):
// the whole batch of 1, 100 and 496 observations written beside rozpracovano.vlr, flushed to
// the medium and renamed over it, on the real disk of the machine in a temporary folder
// (TMPDIR chooses the disk), and on the in-memory disk for the program's own share.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "entry/screens/unfinished_batch.h"
#include "platform/real_disk.h"
#include "platform/scripted_console.h"
#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

// A session on `disk` whose batch holds `count` output lines of the full 150 columns (three
// estimate texts of 24 characters): a batch of 496 is 75 KB.
struct BenchSession {
  BenchSession(Disk& disk, int count) : files(disk), s(ui, files, clock) {
    for (int p = FIRST_LIST_POSITION; p < FIRST_LIST_POSITION + count; ++p) {
      std::string line = "SS Cyg    2451834." + std::to_string(p + 100) + "   8.80      2000-10-15.875      ABC       ";
      while (line.size() < OUTPUT_LINE_WIDTH) line += "A3V5B, ";
      line.resize(OUTPUT_LINE_WIDTH);
      entry.observations[static_cast<size_t>(p)].outputLine = line;
    }
    entry.nextFreeRow = FIRST_LIST_POSITION + count;
  }
  ScriptedConsole console;
  ConsoleSound sound{console, false};
  Ui ui{console, sound};
  FixedClock clock;
  FileSystem files;
  Session s;
  EntryScreenState entry;
};

std::string scratchFolder() {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("zorlog_unfinished_bench_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_SaveUnfinishedBatchToDisk(benchmark::State& state) {
  const std::string folder = scratchFolder();
  {
    RealDisk disk(folder, folder);
    BenchSession b(disk, static_cast<int>(state.range(0)));
    for (auto _ : state) saveUnfinishedBatch(b.s, b.entry);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder + "/rozpracovano.vlr"));
    if (b.entry.unfinishedBatchUnsaved) state.SkipWithError("the working file could not be written");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveUnfinishedBatchToDisk)->Arg(1)->Arg(100)->Arg(MAX_OBSERVATIONS)->Unit(benchmark::kMillisecond);

void BM_SaveUnfinishedBatchInMemory(benchmark::State& state) {
  VirtualDisk disk;
  BenchSession b(disk, static_cast<int>(state.range(0)));
  for (auto _ : state) saveUnfinishedBatch(b.s, b.entry);
}
BENCHMARK(BM_SaveUnfinishedBatchInMemory)->Arg(1)->Arg(100)->Arg(MAX_OBSERVATIONS)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorlog
