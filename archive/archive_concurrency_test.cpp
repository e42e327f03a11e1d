// Imports that run at the same time, each through its own connection to the same archive,
// on every back end.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_store.h"
#include "archive/test_archive_back_end.h"

namespace zorlog {
namespace {

class ConcurrentImports : public testing::TestWithParam<ArchiveBackEnd> {
 protected:
  void SetUp() override {
    const std::string why = GetParam().unavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    database_ = GetParam().freshDatabase();
    openArchive({database_, ArchiveAccess::WRITE});  // made before the imports race
  }
  void TearDown() override {
    if (!database_.empty()) GetParam().remove(database_);
  }
  long long number(const std::string& sql) { return GetParam().number(database_, sql); }

  std::string database_;
};

ArchivedLine numbered(int i) {
  const std::string text = "SS Cyg     " + std::to_string(2459000 + i) + ".500 line " + std::to_string(i);
  return {text, "SS Cyg", "SS CYG", "ABC", "ABC", 2459000.5 + i, "2020-05-31"};
}

struct Import {
  std::string name;
  std::vector<int> lines;  // in the order the file holds them
  long long stored = 0;    // what the import found new
};

// Two files that share a third of their lines, the shared ones in opposite orders, and a
// third file inside the other two, imported at once; each file's lines in runs, the last
// run line by line. Every line is stored once, each import finds new exactly the lines no
// other import had stored, and every file is noted for each line another one stored.
TEST_P(ConcurrentImports, NeverLoseOrDoubleALine) {
  Import imports[3] = {{"first.dat", {}, 0}, {"second.dat", {}, 0}, {"third.dat", {}, 0}};
  for (int i = 0; i < 6000; ++i) imports[0].lines.push_back(i);
  for (int i = 9999; i >= 4000; --i) imports[1].lines.push_back(i);
  for (int i = 3000; i < 7000; ++i) imports[2].lines.push_back(i);

  std::latch start(3);
  std::vector<std::string> failures(3);
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      Import& import = imports[t];
      try {
        auto archive = openArchive({database_, ArchiveAccess::WRITE});
        start.arrive_and_wait();
        archive->beginImport(import.name, "2026-12-31 19:00:00", FileRole::EXPORT);
        std::vector<ArchivedLine> run;
        const std::size_t lineByLine = import.lines.size() - 50;
        for (std::size_t i = 0; i < import.lines.size(); ++i) {
          if (i >= lineByLine) {
            import.stored += archive->storeLine(numbered(import.lines[i])) == LineStored::NEW ? 1 : 0;
            continue;
          }
          run.push_back(numbered(import.lines[i]));
          if (run.size() == 700 || i + 1 == lineByLine) {
            import.stored += archive->storeLines(run);
            run.clear();
          }
        }
        const auto count = static_cast<long long>(import.lines.size());
        archive->commitImport({import.stored, count - import.stored, 0});
      } catch (const std::exception& e) {
        failures[t] = e.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");

  EXPECT_EQ(imports[0].stored + imports[1].stored + imports[2].stored, 10000);
  EXPECT_EQ(number("SELECT count(*) FROM lines"), 10000);
  // Every further import of a line is noted, and only those: of the 16000 lines of the
  // files, 10000 were stored.
  EXPECT_EQ(number("SELECT count(*) FROM line_sources"), 6000 + 6000 + 4000 - 10000);
  EXPECT_EQ(number("SELECT count(*) FROM lines l JOIN line_sources s ON s.line_id = l.id AND s.source_id = l.source_id"),
            0);
  EXPECT_EQ(number("SELECT count(*) FROM sources"), 3);
  EXPECT_EQ(number("SELECT sum(new_lines) FROM sources"), 10000);
  auto archive = openArchive({database_, ArchiveAccess::READ});
  long long counted = 0;
  for (const ArchiveSource& source : archive->sources()) {
    counted += source.counts.newLines;
    EXPECT_EQ(source.counts.newLines + source.counts.alreadyThere, source.name == "third.dat" ? 4000 : 6000)
        << source.name;
  }
  EXPECT_EQ(counted, 10000);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ConcurrentImports, testing::ValuesIn(archiveBackEnds()),
                         [](const testing::TestParamInfo<ArchiveBackEnd>& info) { return info.param.name; });

}  // namespace
}  // namespace zorlog
