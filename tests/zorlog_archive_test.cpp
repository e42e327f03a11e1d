// The real zorlog-archive binary: two imports at once and an import killed half-way on
// every back end; on an SQLite archive a full disk, archives it must not touch (a server
// that cannot be reached too), and its lines piped into the other tools.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_store.h"
#include "archive/test_archive_back_end.h"
#include "tests/support/program_directory.h"
#include "tests/support/program_run.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Lines `from` to `to` - 1 of a long night: one moment, each line an estimate of its own.
std::string nightLines(int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i)
    text += "SS Cyg    2459288.319   8.50      2021-03-14.819      ABC       A3V4B #" + std::to_string(i) + "\r\n";
  return text;
}

// Starts `command` in `directory`, its output thrown away; the process's number.
pid_t start(const std::vector<std::string>& command, const fs::path& directory) {
  std::vector<std::string> arguments = command;
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || chdir(directory.c_str()) != 0) _exit(127);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

int waitFor(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A tmpfs of `kilobytes` over `folder`, seen by this process and the ones it starts only;
// empty when it could be mounted, else why not.
std::string mountSmallDisk(const fs::path& folder, int kilobytes) {
  if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("mounts not made private: ") + std::strerror(errno);
  const std::string size = "size=" + std::to_string(kilobytes) + "k";
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0)
    return std::string("no tmpfs: ") + std::strerror(errno);
  return "";
}

class ZorlogArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
    dir_ = fs::temp_directory_path() /
           ("zorlog-archive-" + std::to_string(getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::string program() const { return binaryDir() + "/zorlog-archive"; }
  Finished archive(const std::vector<std::string>& arguments, const std::string& input = "/dev/null") {
    std::vector<std::string> command{program()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run(command, dir_, {}, input);
  }
  long long storedLines(const std::string& database = "zorlog-archive.sqlite") {
    const Finished f = archive({"--database", database, "lines"});
    return static_cast<long long>(std::count(f.out.begin(), f.out.end(), '\n'));
  }
  long long sources(const std::string& database = "zorlog-archive.sqlite") {
    const Finished f = archive({"--database", database, "sources"});
    return static_cast<long long>(std::count(f.out.begin(), f.out.end(), '\n')) - 1;
  }

  fs::path dir_;
};

// The cases run on every back end, each on a new archive of its own.
class ZorlogArchiveOnEveryBackEnd : public ZorlogArchiveTest, public testing::WithParamInterface<ArchiveBackEnd> {
 protected:
  void SetUp() override {
    ZorlogArchiveTest::SetUp();
    if (IsSkipped()) return;
    if (const std::string why = GetParam().unavailable(); !why.empty()) GTEST_SKIP() << why;
    database_ = GetParam().freshDatabase();
  }
  void TearDown() override {
    if (!database_.empty()) GetParam().remove(database_);
    ZorlogArchiveTest::TearDown();
  }

  // Whether an import is storing lines that it has not committed: an SQLite archive's log has
  // grown past 4 MB; a server has been copying a run of them in for half a second.
  bool importUnderWay() {
    if (!isPostgresqlUrl(database_))
      return fs::exists(database_ + "-wal") && fs::file_size(database_ + "-wal") > (4 << 20);
    if (GetParam().number(database_, "SELECT count(*) FROM pg_stat_progress_copy WHERE datname = current_database()") == 0)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return true;
  }

  std::string database_;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, ZorlogArchiveOnEveryBackEnd, testing::ValuesIn(archiveBackEnds()),
                         [](const testing::TestParamInfo<ArchiveBackEnd>& info) { return info.param.name; });

TEST_P(ZorlogArchiveOnEveryBackEnd, TwoImportsAtOnceOfOverlappingFilesStoreEveryLineOnce) {
  writeFile(dir_ / "first.dat", nightLines(0, 30000));
  writeFile(dir_ / "second.dat", nightLines(15000, 45000));
  writeFile(dir_ / "third.dat", nightLines(40000, 50000));
  for (int round = 0; round < 2; ++round) {
    const pid_t a = start({program(), "--database", database_, "import", "first.dat", "third.dat"}, dir_);
    const pid_t b = start({program(), "--database", database_, "import", "second.dat"}, dir_);
    EXPECT_EQ(waitFor(a), 0);
    EXPECT_EQ(waitFor(b), 0);
    EXPECT_EQ(storedLines(database_), 50000);
  }
  const Finished f = archive({"--database", database_, "sources"});
  long long added = 0;
  std::istringstream rows(f.out);
  std::string row;
  std::getline(rows, row);
  int count = 0;
  while (std::getline(rows, row)) {
    ++count;
    added += std::stoll(row.substr(19, 11));
  }
  EXPECT_EQ(count, 6);
  EXPECT_EQ(added, 50000) << f.out;
}

// The first imports into an archive that is not there yet: each program finds the schema
// the one before made, or makes it while the others wait.
TEST_F(ZorlogArchiveTest, ProgramsMakingOneNewArchiveAtOnceAllStoreTheirLines) {
  writeFile(dir_ / "a.dat", nightLines(0, 300));
  writeFile(dir_ / "b.dat", nightLines(200, 500));
  writeFile(dir_ / "c.dat", nightLines(400, 700));
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string database = "new-" + std::to_string(round) + ".sqlite";
    std::vector<pid_t> imports;
    for (const char* file : {"a.dat", "b.dat", "c.dat"})
      imports.push_back(start({program(), "--database", database, "import", file}, dir_));
    for (const pid_t p : imports) EXPECT_EQ(waitFor(p), 0);
    EXPECT_EQ(storedLines(database), 700);
    EXPECT_EQ(sources(database), 3);
  }
}

TEST_P(ZorlogArchiveOnEveryBackEnd, AnImportKilledHalfWayLeavesTheArchiveAsBeforeAndIsCompletedByTheNext) {
  writeFile(dir_ / "small.dat", nightLines(0, 10));
  ASSERT_EQ(archive({"--database", database_, "import", "small.dat"}).status, 0);
  writeFile(dir_ / "large.dat", nightLines(0, 400000));
  const pid_t importing = start({program(), "--database", database_, "import", "large.dat"}, dir_);
  // Killed once the import has stored lines it has not committed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline && !importUnderWay())
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  kill(importing, SIGKILL);
  EXPECT_EQ(waitFor(importing), -1) << "ended before it was killed";
  EXPECT_EQ(storedLines(database_), 10);
  EXPECT_EQ(sources(database_), 1);

  const Finished again = archive({"--database", database_, "import", "large.dat"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "large.dat: 399990 new, 10 already there, 0 refused\n");
  EXPECT_EQ(storedLines(database_), 400000);
}

TEST_F(ZorlogArchiveTest, AFullDiskLeavesTheArchiveAsBeforeTheFileAndTheNextImportCompletesIt) {
  const fs::path small = dir_ / "small";
  fs::create_directory(small);
  if (const std::string why = mountSmallDisk(small, 16384); !why.empty())
    GTEST_SKIP() << "a full disk needs a tmpfs mounted in a private mount namespace, which takes root "
                    "(CAP_SYS_ADMIN): "
                 << why;
  struct Unmount {
    fs::path dir;
    ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
  } unmount{small};
  const std::string database = (small / "archive.sqlite").string();
  writeFile(dir_ / "first.dat", nightLines(0, 100));
  writeFile(dir_ / "large.dat", nightLines(0, 10000));
  ASSERT_EQ(archive({"--database", database, "import", "first.dat"}).status, 0);
  // What is left of the disk is far less than the archive of 10000 lines needs.
  writeFile(small / "filler", std::string(14 << 20, 'x'));

  const Finished full = archive({"--database", database, "import", "large.dat"});
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.out, "");
  EXPECT_EQ(full.errors, "zorlog-archive: large.dat: not imported, nothing of it stored\n"
                         "zorlog-archive: " + database + ": the disk is full\n");
  EXPECT_EQ(storedLines(database), 100);
  EXPECT_EQ(sources(database), 1);

  fs::remove(small / "filler");
  const Finished again = archive({"--database", database, "import", "large.dat"});
  EXPECT_EQ(again.out, "large.dat: 9900 new, 100 already there, 0 refused\n") << again.errors;
  EXPECT_EQ(storedLines(database), 10000);
}

TEST_F(ZorlogArchiveTest, AnArchiveItCannotUseIsNamedOnOneLineAndLeftAsItIs) {
  writeFile(dir_ / "night.dat", nightLines(0, 3));
  const std::string text = "not an archive\r\n";
  writeFile(dir_ / "notes.txt", text);
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--database", "notes.txt", "import", "night.dat"},
       "zorlog-archive: notes.txt: not an archive: the file is not a database\n"},
      {{"--database", "notes.txt", "stars"}, "zorlog-archive: notes.txt: not an archive: the file is not a database\n"},
      {{"--database", "none.sqlite", "lines"},
       "zorlog-archive: none.sqlite: no archive there: No such file or directory (an import makes one)\n"},
      {{"--database", "no/such/folder/a.sqlite", "import", "night.dat"},
       "zorlog-archive: no/such/folder/a.sqlite: it cannot be made: No such file or directory\n"},
      {{"--database", ".", "import", "night.dat"}, "zorlog-archive: .: not an archive: a directory\n"},
      // Nothing listens on port 1; the password is never shown.
      {{"--database", "postgresql://group:s3cret@127.0.0.1:1/zorlog", "import", "night.dat"},
       "zorlog-archive: postgresql://group:***@127.0.0.1:1/zorlog: cannot connect: connection to server at "
       "\"127.0.0.1\", port 1 failed: Connection refused\n"},
  };
  for (const Case& c : cases) {
    const Finished f = archive(c.arguments);
    EXPECT_EQ(f.status, 2) << c.arguments[1];
    EXPECT_EQ(f.errors, c.message);
    EXPECT_EQ(f.out, "");
  }
  EXPECT_EQ(readWholeFile(dir_ / "notes.txt"), text);
  EXPECT_FALSE(fs::exists(dir_ / "none.sqlite"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "files left behind";
}

TEST_F(ZorlogArchiveTest, AReadOnlyArchiveIsReadAndNotWritten) {
  writeFile(dir_ / "night.dat", nightLines(0, 3));
  writeFile(dir_ / "more.dat", nightLines(3, 5));
  const fs::path shelf = dir_ / "shelf";
  fs::create_directory(shelf);
  const std::string database = (shelf / "archive.sqlite").string();
  // Root writes any file whatever its permissions: for root the medium itself is made
  // read-only.
  const bool root = geteuid() == 0;
  if (root) {
    if (const std::string why = mountSmallDisk(shelf, 1024); !why.empty())
      GTEST_SKIP() << "root writes a read-only file; a read-only medium needs a mount namespace: " << why;
  }
  ASSERT_EQ(archive({"--database", database, "import", "night.dat"}).status, 0);
  if (root) {
    ASSERT_EQ(mount("none", shelf.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
  } else {
    fs::permissions(database, fs::perms::owner_read);
    fs::permissions(shelf, fs::perms::owner_read | fs::perms::owner_exec);
  }
  struct Unmount {
    fs::path dir;
    ~Unmount() {
      umount2(dir.c_str(), MNT_DETACH);
      fs::permissions(dir, fs::perms::owner_all);
    }
  } unmount{shelf};
  const Finished refused = archive({"--database", database, "import", "more.dat"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.errors, "zorlog-archive: " + database + ": it cannot be written (read-only)\n");
  const Finished read = archive({"--database", database, "lines"});
  EXPECT_EQ(read.status, 0) << read.errors;
  EXPECT_EQ(read.out, nightLines(0, 3));
  // The other tools name a read-only medium as such, not as a permission denied.
  if (root) {
    writeFile(dir_ / "zorlog.cfg", (fs::path(binaryDir()) / "demo").string() + "\r\n\\DATABAZE\r\n");
    const Finished report = run({binaryDir() + "/zorlog-aavso", "--obscode", "ABC", "--output",
                                 (shelf / "report.txt").string(), "night.dat"},
                                dir_);
    EXPECT_EQ(report.status, 2);
    EXPECT_EQ(report.errors, "zorlog-aavso: cannot write the report \"" + (shelf / "report.txt").string() +
                                 "\": read-only file system\n");
  }
}

TEST_F(ZorlogArchiveTest, ItsLinesGoIntoTheOtherToolsThroughAPipe) {
  writeFile(dir_ / "zorlog.cfg", (fs::path(binaryDir()) / "demo").string() + "\r\n\\DATABAZE\r\n");
  const char* source = std::getenv("ZORLOG_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "ZORLOG_SOURCE_DIR is not set";
  const fs::path demo = fs::path(source) / "demo";
  const Finished imported = archive({"import", (demo / "odABC.dat").string(), (demo / "odXYZ.dat").string(),
                                     (demo / "zaloha.vlr").string(), (demo / "zachrana.vlr").string()});
  ASSERT_EQ(imported.status, 0) << imported.errors;
  // fontconfig's cache, kept to the end of zorlog-plot, is no leak to the sanitizer build.
  const std::string suppressions =
      "LSAN_OPTIONS=suppressions=" + (fs::path(source) / "tests" / "leak_suppressions.txt").string();
  const Finished plot =
      run({"/bin/sh", "-c",
           "'" + program() + "' lines --star 'SS Cyg' | '" + binaryDir() +
               "/zorlog-plot' --star 'SS Cyg' --output sscyg.png -"},
          dir_, {suppressions});
  EXPECT_EQ(plot.status, 0) << plot.errors;
  EXPECT_EQ(readWholeFile(dir_ / "sscyg.png").substr(1, 3), "PNG");
  const Finished report =
      run({"/bin/sh", "-c",
           "'" + program() + "' lines --observer abc | '" + binaryDir() + "/zorlog-aavso' --obscode XYZ -"},
          dir_);
  EXPECT_EQ(report.status, 0) << report.errors;
  // Observer ABC's ten observations, each a line of the report after its header.
  std::istringstream rows(report.out);
  int observations = 0;
  for (std::string row; std::getline(rows, row);) observations += !row.starts_with("#");
  EXPECT_EQ(observations, 10) << report.out;
}

}  // namespace
}  // namespace zorlog
