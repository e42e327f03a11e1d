// The start-up's catalogue load (open prom.vlr, loadStarCatalogue with its progress on the
// screen model) against its floor: reading the same file into memory and splitting its
// lines into the same tables. Both start each round with an empty catalogue, as a start of
// the program does; the file is 2500 generated records on the host's disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "catalogue/screens/catalogue_loader.h"
#include "catalogue/star_catalogue.h"
#include "common/file_system.h"
#include "common/text_file.h"
#include "common/ui.h"
#include "platform/clock.h"
#include "platform/real_disk.h"
#include "platform/scripted_console.h"
#include "platform/sound.h"
#include "state/session.h"
#include "tests/fixtures/catalogue_fixture.h"

namespace zorlog {
namespace {

constexpr int RECORDS = 2500;

// A folder of its own holding prom.vlr, removed again at the end.
struct CatalogueFolder {
  std::filesystem::path path;
  CatalogueFolder() {
    char pattern[] = "/tmp/zorlog-bench-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    path = pattern;
    std::ofstream(path / "prom.vlr", std::ios::binary) << generatedCatalogueText(RECORDS);
  }
  ~CatalogueFolder() { std::filesystem::remove_all(path); }
  std::string file() const { return (path / "prom.vlr").string(); }
};

// One start's load: a fresh catalogue, prom.vlr opened and loaded.
[[gnu::noinline]] void loadOnce(Session& session, StarCatalogue& catalogue) {
  catalogue = StarCatalogue{};
  std::unique_ptr<InputFile> file = session.files.openForReading("prom.vlr");
  loadStarCatalogue(session, catalogue, *file);
}

void loadStarCatalogueFromDisk(benchmark::State& state) {
  CatalogueFolder folder;
  RealDisk disk(folder.path.string(), folder.path.string());
  ScriptedConsole console;
  ConsoleSound sound(console, false);
  FixedClock clock;
  Ui ui(console, sound);
  FileSystem files(disk);
  Session session(ui, files, clock);
  auto catalogue = std::make_unique<StarCatalogue>();
  for (auto _ : state) {
    loadOnce(session, *catalogue);
    benchmark::DoNotOptimize(*catalogue);
  }
  if (catalogue->count != RECORDS) state.SkipWithError("not every record was loaded");
}
BENCHMARK(loadStarCatalogueFromDisk)->Unit(benchmark::kMicrosecond);

// The floor: one read of the whole file, then each line cut at its CR LF into the name
// (first 12 characters, trailing blanks off) and the rest, added to a fresh catalogue.
[[gnu::noinline]] int readAndSplitOnce(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  fstat(fd, &info);
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  const bool whole = read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  if (!whole) return -1;
  StarCatalogue catalogue;
  catalogue.reserve(bytes.size());
  std::string_view rest = bytes;
  while (!rest.empty() && catalogue.count < MAX_STARS) {
    std::size_t end = rest.find('\r');
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view line = rest.substr(0, end);
    addCatalogueRecord(catalogue, line);
    rest.remove_prefix(std::min(rest.size(), end + 2));
  }
  benchmark::DoNotOptimize(catalogue);
  return catalogue.count;
}

void readAndSplitFloor(benchmark::State& state) {
  CatalogueFolder folder;
  const std::string path = folder.file();
  int count = 0;
  for (auto _ : state) count = readAndSplitOnce(path);
  if (count != RECORDS) state.SkipWithError("not every record was split");
}
BENCHMARK(readAndSplitFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorlog

BENCHMARK_MAIN();
