// How long a full batch of 496 observations takes to export and to back up, on the
// in-memory disk (the program's own work: the lines, the count shown after each line) and
// on the real disk of the machine (with its flush to the medium).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "entry/screens/batch_files.h"
#include "platform/real_disk.h"
#include "platform/scripted_console.h"
#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

// A session on `disk` with a full batch of output lines as the storing step makes them.
struct BenchSession {
  explicit BenchSession(Disk& disk) : files(disk), s(ui, files, clock) {
    for (int p = FIRST_LIST_POSITION; p <= LAST_LIST_POSITION; ++p) {
      entry.observations[p].outputLine = "SS Cyg    2451834." + std::to_string(p + 100) +
                                         "   8.80      2000-10-15.875      ABC       A3V5B, B2V3C";
    }
    entry.nextFreeRow = LAST_LIST_POSITION + 1;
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
      (std::filesystem::temp_directory_path() / ("zorlog_bench_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder);
  return folder;
}

template <typename Disk>
void exportBatch(benchmark::State& state, Disk& disk) {
  BenchSession b(disk);
  for (auto _ : state) {
    b.console.addKeys({Key('x')});  // the key after "Hotovo."
    exportObservations(b.s, b.entry, "odABC.dat");
    state.PauseTiming();
    disk.removeFile("odABC.dat");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * MAX_OBSERVATIONS);
}

void BM_ExportFullBatchInMemory(benchmark::State& state) {
  VirtualDisk disk;
  exportBatch(state, disk);
}
BENCHMARK(BM_ExportFullBatchInMemory)->Unit(benchmark::kMicrosecond);

void BM_ExportFullBatchToDisk(benchmark::State& state) {
  const std::string folder = scratchFolder();
  RealDisk disk(folder, folder);
  exportBatch(state, disk);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExportFullBatchToDisk)->Unit(benchmark::kMicrosecond);

void BM_BackupFullBatchToDisk(benchmark::State& state) {
  const std::string folder = scratchFolder();
  RealDisk disk(folder, folder);
  BenchSession b(disk);
  for (auto _ : state) writeBackup(b.s, b.entry);
  state.SetItemsProcessed(state.iterations() * MAX_OBSERVATIONS);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BackupFullBatchToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorlog
