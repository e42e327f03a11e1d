// An observer's night as zorlog leaves it on the disk, typed on the scripted console, and
// its files imported into the archive on every back end, in the order they were written
// and in the reverse one: after each file the archive shows exactly the lines as their
// observer last wrote them, and keeps the others withdrawn, each with why.
//
// The night of 15 October: ten observations (the backup zaloha.vlr at the tenth), then one
// observation's time corrected and another deleted, and the batch exported (odKRA.dat); one
// more observation (the second backup, again at the tenth) and the batch exported again;
// the batch ended without a file (zahozeno.vlr), the night of the 16th thrown away the same
// way, and the night of the 17th never ended (rescued into zachrana.vlr at the next start).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "archive/archive_program.h"
#include "archive/test_archive_back_end.h"
#include "platform/real_disk.h"
#include "shell/zorlog_program.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/fixtures/key_script.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

Keys backspaces(int n) { return Keys(static_cast<size_t>(n), Key::BACKSPACE); }

// Observation i (from 0): the three stars in turn, two minutes apart from 21:30.
const char* const STARS[] = {"ss cyg", "r crb", "u gem"};
const char* const ESTIMATES[] = {"a3v5b", "a1v1b", "a2v2b"};
std::string timeOf(int i, int shift = 0) {
  const int minutes = 21 * 60 + 30 + 2 * i + shift;
  return std::to_string(minutes / 60) + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
}
Keys observation(int i) { return keys({STARS[i % 3], "Enter", ESTIMATES[i % 3], "Enter", timeOf(i), "Enter"}); }
Keys observations(int from, int to) {
  Keys k;
  for (int i = from; i < to; ++i) k = k + observation(i);
  return k;
}
Keys night(const std::string& date) { return keys({"n", "kra", "Enter", date, "Enter", "a", "Enter"}); }

// The files of the night, each under the name zorlog gave it, in a folder of its own
// numbered in the order they were written: "1/zaloha.vlr" ... "6/odKRA.dat".
using NightFiles = std::vector<std::pair<std::string, std::string>>;

NightFiles typeTheNight() {
  Bench bench;
  bench.installProgram(threeStarCatalogue());
  bench.disk.changeDirectory("A:\\");
  NightFiles files;
  const auto keep = [&](const std::string& folder, const std::string& name) {
    files.emplace_back(folder + "/" + name, bench.programFile(name));
  };
  // Each stage's keys, and the file it leaves to be kept.
  struct Stage {
    Keys keys;
    std::function<void()> then;
  };
  const Keys toCommandMode = keys({"Esc"});
  const std::vector<Stage> stages = {
      {keys({"Enter"}) + night("2000 10 15") + observations(0, 10), [&] { keep("1", "zaloha.vlr"); }},
      // The third observation's time five minutes later, the fifth deleted, the batch exported
      // (V, the name proposed), a key after its box.
      {toCommandMode + keys({"Down", "Down", "o", "Enter"}) + backspaces(5) + keys({ESTIMATES[2], "Enter"}) +
           backspaces(4) + keys({timeOf(2, 5), "Enter", "Down", "Down", "Del", "a", "Enter", "v", "Enter", "x"}),
       [&] { keep("2", "odKRA.dat"); }},
      // One more observation: the tenth of the batch again.
      {keys({"p"}) + observation(10) + toCommandMode, [&] { keep("5", "zaloha.vlr"); }},
      {keys({"v", "Enter", "x"}), [&] { keep("6", "odKRA.dat"); }},
      // The batch ended without a file; so is the next night.
      {keys({"Esc", "Enter"}) + night("2000 10 16") + observations(0, 3) + keys({"Esc", "Esc", "Enter"}),
       [&] { keep("3", "zahozeno.vlr"); }},
      // A night never ended: the keys run out in the middle of it.
      {night("2000 10 17") + observations(0, 4), [] {}},
  };
  size_t next = 0;
  bench.console.whenKeysRunOut([&] {
    if (next > 0) stages[next - 1].then();
    if (next < stages.size()) bench.console.addKeys(stages[next++].keys);
  });
  {
    ZorlogProgram program(bench.console, bench.sound, bench.clock, bench.disk);
    const RunResult r = program.run();
    EXPECT_TRUE(r.keysExhausted);
  }
  bench.console.whenKeysRunOut({});
  EXPECT_EQ(next, stages.size()) << "the night went astray";
  // The next start rescues the night of the 17th; a key for its box.
  bench.disk.changeDirectory("A:\\");
  bench.console.addKeys(keys({"x"}));
  ZorlogProgram restarted(bench.console, bench.sound, bench.clock, bench.disk);
  restarted.run();
  keep("4", "zachrana.vlr");
  std::sort(files.begin(), files.end());
  return files;
}

// The night, typed once for every case.
const NightFiles& theNight() {
  static const NightFiles files = typeTheNight();
  return files;
}

// The lines of a file's text, without their ends, each once, in Julian Date order.
std::vector<std::string> linesOf(const std::string& text) {
  std::set<std::string> once;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) once.insert(line);
  }
  std::vector<std::string> lines(once.begin(), once.end());
  std::sort(lines.begin(), lines.end(),
            [](const std::string& a, const std::string& b) { return a.substr(10, 11) < b.substr(10, 11); });
  return lines;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::set<std::string> once(a.begin(), a.end());
  std::vector<std::string> lines(once.begin(), once.end());
  std::sort(lines.begin(), lines.end(),
            [](const std::string& x, const std::string& y) { return x.substr(10, 11) < y.substr(10, 11); });
  return lines;
}

std::vector<std::string> without(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> rest;
  for (const std::string& line : a)
    if (std::find(b.begin(), b.end(), line) == b.end()) rest.push_back(line);
  return rest;
}

class ArchivedNight : public testing::TestWithParam<ArchiveBackEnd> {
 protected:
  void SetUp() override {
    if (const std::string why = GetParam().unavailable(); !why.empty()) GTEST_SKIP() << why;
    database_ = GetParam().freshDatabase();
    dir_ = fs::temp_directory_path() / ("zorlog-archived-night-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    for (const auto& [name, bytes] : theNight()) {
      fs::create_directories((dir_ / name).parent_path());
      std::ofstream(dir_ / name, std::ios::binary) << bytes;
      file_[name] = linesOf(bytes);
    }
    host_.databaseVariable = database_;
    host_.now = [] { return std::string("2026-12-31 19:00:00"); };
  }
  void TearDown() override {
    if (!database_.empty()) GetParam().remove(database_);
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  struct Run {
    int status;
    std::string out;
    std::string messages;
  };
  Run run(const std::vector<std::string>& arguments) {
    RealDisk disk(dir_.string(), dir_.string());
    std::ostringstream out, messages;
    const int status = runArchive(arguments, host_, disk, out, messages);
    return {status, out.str(), messages.str()};
  }
  std::vector<std::string> shown() { return linesOf(run({"lines"}).out); }
  // Each withdrawn line with its reason, the ids left out.
  std::map<std::string, std::string> withdrawn() {
    std::map<std::string, std::string> lines;
    std::istringstream in(run({"withdrawn"}).out);
    for (std::string head, text; std::getline(in, head) && std::getline(in, text);)
      lines[text.substr(2)] = head.substr(head.find("  ") + 2);
    return lines;
  }
  static std::map<std::string, std::string> because(const std::vector<std::string>& lines, const std::string& exportFile) {
    std::map<std::string, std::string> reasons;
    for (const std::string& line : lines) reasons[line] = "not in the export " + exportFile + " of that night";
    return reasons;
  }

  std::string database_;
  fs::path dir_;
  ArchiveHost host_;
  std::map<std::string, std::vector<std::string>> file_;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, ArchivedNight, testing::ValuesIn(archiveBackEnds()),
                         [](const testing::TestParamInfo<ArchiveBackEnd>& info) { return info.param.name; });

// What the night's files are, so that the cases below mean what they say.
TEST_P(ArchivedNight, TheNightLeavesTheFilesOfAnObserversNight) {
  const auto& f = file_;
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f.at("1/zaloha.vlr").size(), 10u);
  EXPECT_EQ(f.at("2/odKRA.dat").size(), 9u);
  // The old version of the corrected observation and the deleted one; the corrected one.
  EXPECT_EQ(without(f.at("1/zaloha.vlr"), f.at("2/odKRA.dat")).size(), 2u);
  ASSERT_EQ(without(f.at("2/odKRA.dat"), f.at("1/zaloha.vlr")).size(), 1u);
  EXPECT_EQ(without(f.at("2/odKRA.dat"), f.at("1/zaloha.vlr"))[0].substr(0, 21), "U Gem     2451833.402");
  // The observation added after the export, in the later backup and the second export.
  ASSERT_EQ(without(f.at("5/zaloha.vlr"), f.at("2/odKRA.dat")).size(), 1u);
  EXPECT_EQ(f.at("6/odKRA.dat"), joined(f.at("2/odKRA.dat"), f.at("5/zaloha.vlr")));
  EXPECT_EQ(f.at("4/zachrana.vlr").size(), 4u);
  EXPECT_EQ(f.at("4/zachrana.vlr")[0].substr(34, 10), "2000-10-17");
  EXPECT_EQ(f.at("3/zahozeno.vlr").size(), 13u) << "the exported night's batch and the night of the 16th";
}

TEST_P(ArchivedNight, InTheOrderWrittenEachStepShowsTheLastWrittenVersions) {
  const auto& f = file_;
  const std::vector<std::string> corrected = without(f.at("1/zaloha.vlr"), f.at("2/odKRA.dat"));
  const std::vector<std::string> added = without(f.at("5/zaloha.vlr"), f.at("2/odKRA.dat"));
  const std::vector<std::string> rescued = f.at("4/zachrana.vlr");
  struct Step {
    std::string file;
    std::vector<std::string> shown;
    std::map<std::string, std::string> withdrawn;
  };
  const std::map<std::string, std::string> oldVersions = because(corrected, "2/odKRA.dat");
  std::map<std::string, std::string> withAdded = oldVersions;
  withAdded.merge(because(added, "2/odKRA.dat"));
  const Step steps[] = {
      {"1/zaloha.vlr", f.at("1/zaloha.vlr"), {}},
      {"2/odKRA.dat", f.at("2/odKRA.dat"), oldVersions},
      {"3/zahozeno.vlr", f.at("2/odKRA.dat"), oldVersions},
      {"4/zachrana.vlr", joined(f.at("2/odKRA.dat"), rescued), oldVersions},
      {"5/zaloha.vlr", joined(f.at("2/odKRA.dat"), rescued), withAdded},
      {"6/odKRA.dat", joined(f.at("6/odKRA.dat"), rescued), oldVersions},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.file);
    const Run r = run({"import", step.file});
    EXPECT_EQ(r.status, ARCHIVE_DONE) << r.messages;
    EXPECT_EQ(shown(), step.shown);
    EXPECT_EQ(withdrawn(), step.withdrawn);
  }
  EXPECT_EQ(run({"conflicts"}).out, "");
}

TEST_P(ArchivedNight, InTheReverseOrderTheLastWrittenVersionsAreShownAsWell) {
  const auto& f = file_;
  const std::vector<std::string> rescued = f.at("4/zachrana.vlr");
  const std::vector<std::string> last = joined(f.at("6/odKRA.dat"), rescued);
  const std::vector<std::pair<std::string, std::vector<std::string>>> steps = {
      {"6/odKRA.dat", f.at("6/odKRA.dat")},
      {"5/zaloha.vlr", f.at("6/odKRA.dat")},
      {"4/zachrana.vlr", last},
      {"3/zahozeno.vlr", last},
      {"2/odKRA.dat", last},
      {"1/zaloha.vlr", last},
  };
  for (const auto& [file, lines] : steps) {
    SCOPED_TRACE(file);
    const Run r = run({"import", file});
    EXPECT_EQ(r.status, ARCHIVE_DONE) << r.messages;
    EXPECT_EQ(shown(), lines);
    if (file != "1/zaloha.vlr") {
      EXPECT_EQ(withdrawn(), (std::map<std::string, std::string>{}));
    }
  }
  // The backup, imported last, brings the versions the exports left out: withdrawn at once.
  EXPECT_EQ(withdrawn(), because(without(f.at("1/zaloha.vlr"), f.at("2/odKRA.dat")), "6/odKRA.dat"));
  EXPECT_EQ(run({"import", "3/zahozeno.vlr"}).out,
            "3/zahozeno.vlr: a discarded night, not imported (--discarded imports it as provisional)\n");
}

}  // namespace
}  // namespace zorlog
