// The operations and their error numbers, the same on the real disk (in a temporary
// directory) and on the virtual one: the tests that use the virtual disk must see what the
// program sees on the real one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/disk.h"
#include "platform/real_disk.h"
#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

// A disk with A: and B: at <root>/start and C: at <root>/home, laid out and read back by
// paths relative to <root>.
class DiskWorld {
 public:
  virtual ~DiskWorld() = default;
  virtual Disk& disk() = 0;
  virtual void addFile(const std::string& path, const std::string& bytes) = 0;
  virtual void addDirectory(const std::string& path) = 0;
  virtual std::optional<std::string> file(const std::string& path) = 0;
  virtual bool hasDirectory(const std::string& path) = 0;
  virtual std::string root() const = 0;
};

// Works in a directory of its own under the host's temporary directory, made by the constructor
// and deleted with its contents by the destructor. Files are laid out and read back with the
// standard library, not with the disk under test, so a mistake in the disk cannot hide itself.
class RealWorld : public DiskWorld {
 public:
  RealWorld() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and the pointer it
    // returns is into that same buffer; root_ takes a copy.
    std::string pattern = (std::filesystem::temp_directory_path() / "zorlog-disk-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    addDirectory("start");
    addDirectory("home");
    // The disk can be built only now, since its two directories lie under the name mkdtemp has
    // just chosen; that is why the member is optional.
    disk_.emplace(root_ + "/start", root_ + "/home");
  }
  ~RealWorld() override { std::filesystem::remove_all(root_); }
  Disk& disk() override { return *disk_; }
  // An ofstream does not make directories, so the parents come first. The stream is a temporary:
  // it is flushed and closed at the end of the statement, before a test reads the file through the
  // disk.
  void addFile(const std::string& path, const std::string& bytes) override {
    std::filesystem::create_directories(std::filesystem::path(root_ + "/" + path).parent_path());
    std::ofstream(root_ + "/" + path, std::ios::binary) << bytes;
  }
  void addDirectory(const std::string& path) override {
    std::filesystem::create_directories(root_ + "/" + path);
  }
  // Nothing for a missing name and for a directory. The name is passed to the host as it stands,
  // with no search in other letter cases.
  std::optional<std::string> file(const std::string& path) override {
    std::string host = root_ + "/" + path;
    if (!std::filesystem::is_regular_file(host)) return std::nullopt;
    std::ifstream in(host, std::ios::binary);
    std::stringstream bytes;
    // For an empty file this sets the fail bit of `bytes`, as no character was inserted, but str()
    // still gives the empty string that is wanted.
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool hasDirectory(const std::string& path) override {
    return std::filesystem::is_directory(root_ + "/" + path);
  }
  std::string root() const override { return root_; }

 private:
  std::string root_;
  std::optional<RealDisk> disk_;
};

// The same layout inside a VirtualDisk, with the fixed root /t in the place of the temporary
// directory. The root can be fixed because each world owns its disk and shares no files with
// another.
class VirtualWorld : public DiskWorld {
 public:
  Disk& disk() override { return disk_; }
  void addFile(const std::string& path, const std::string& bytes) override {
    disk_.addFile("/t/" + path, bytes);
  }
  void addDirectory(const std::string& path) override { disk_.addDirectory("/t/" + path); }
  std::optional<std::string> file(const std::string& path) override {
    return disk_.file("/t/" + path);
  }
  bool hasDirectory(const std::string& path) override {
    return disk_.hasDirectory("/t/" + path);
  }
  std::string root() const override { return "/t"; }

 private:
  VirtualDisk disk_{"/t/start", "/t/home"};
};

// Opens, writes once and closes, giving the first error met. The stream is used only after a
// successful open, and it is closed even when the write failed, so that no case leaves a file open
// behind it.
int writeFile(Disk& disk, const std::string& path, const std::string& bytes, bool append = false) {
  std::unique_ptr<OutputStream> stream;
  int error = append ? disk.openForAppending(path, &stream) : disk.openForWriting(path, &stream);
  if (error) return error;
  error = stream->write(bytes);
  int closeError = stream->close();
  return error ? error : closeError;
}

// One of the disks the same tests run on: its name (which the test names and listings show)
// and how to make a fresh one.
struct DiskKind {
  // Becomes part of the test names, where GoogleTest takes only letters, digits and underscores,
  // and must differ between the kinds.
  const char* name;
  std::function<std::unique_ptr<DiskWorld>()> make;
};
// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as
// DiskKind; without it a listing would show the bytes of the struct.
void PrintTo(const DiskKind& kind, std::ostream* out) { *out << kind.name; }

// SetUp gives each test a new world of the kind in its parameter, so a test may change or delete
// the files freely. Tests act through disk() with DOS paths and mostly check the outcome through
// world_, which goes around the operations being tested.
class DiskTest : public ::testing::TestWithParam<DiskKind> {
 protected:
  void SetUp() override {
    world_ = GetParam().make();
    // Paths given to the world start at its root: this file is C:\ZORLOG\prom.vlr to the disk, and
    // start/ZORLOG/install.dat below is A:\ZORLOG\install.dat.
    world_->addFile("home/ZORLOG/prom.vlr", "R CrB\r\n");
    world_->addFile("home/ZORLOG/zorlog.cfg", "C:\\ZORLOG\r\n");
    world_->addDirectory("home/ZORLOG/DATABAZE");
    world_->addFile("start/ZORLOG/install.dat", "\\ZORLOG.EXE\r\n");
  }
  Disk& disk() { return world_->disk(); }
  // The check is an EXPECT because ASSERT can stand only in a function returning void. After a
  // failure the test goes on with whatever `bytes` holds.
  std::string read(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(disk().readFile(path, &bytes), 0) << path;
    return bytes;
  }
  int write(const std::string& path, const std::string& bytes, bool append = false) {
    return writeFile(disk(), path, bytes, append);
  }

  std::unique_ptr<DiskWorld> world_;
};

TEST_P(DiskTest, FailuresCarryTheirDosNumbers) {
  struct Case {
    const char* what;
    std::function<int(Disk&)> operation;
    int error;
  };
  // Targets for the reading cases, which capture them by reference; only the error numbers are
  // compared, not what lands here.
  std::string ignored;
  FileBytes ignoredBytes;
  // The cases run in this order on one disk and must not depend on each other: each is expected to
  // fail and leave the disk as SetUp made it. A case added here that succeeds would upset the
  // checks after the loop.
  const Case cases[] = {
      {"read a missing file", [&](Disk& d) { return d.readFile("C:\\ZORLOG\\none.txt", &ignored); }, DOS_FILE_NOT_FOUND},
      {"read in a missing directory", [&](Disk& d) { return d.readFile("C:\\NONE\\prom.vlr", &ignored); }, DOS_PATH_NOT_FOUND},
      {"read below a file", [&](Disk& d) { return d.readFile("C:\\ZORLOG\\prom.vlr\\x", &ignored); }, DOS_PATH_NOT_FOUND},
      {"read a directory", [&](Disk& d) { return d.readFile("C:\\ZORLOG", &ignored); }, DOS_PATH_ACCESS},
      {"read on drive D:", [&](Disk& d) { return d.readFile("D:\\prom.vlr", &ignored); }, DOS_DISK_NOT_READY},
      {"read an empty name", [&](Disk& d) { return d.readFile("", &ignored); }, DOS_BAD_FILE_NAME},
      {"read the bytes of a missing file", [&](Disk& d) { return d.readFileBytes("C:\\ZORLOG\\none.txt", &ignoredBytes); }, DOS_FILE_NOT_FOUND},
      {"read the bytes of a directory", [&](Disk& d) { return d.readFileBytes("C:\\ZORLOG", &ignoredBytes); }, DOS_PATH_ACCESS},
      {"read the bytes on drive D:", [&](Disk& d) { return d.readFileBytes("D:\\prom.vlr", &ignoredBytes); }, DOS_DISK_NOT_READY},
      {"write in a missing directory", [](Disk& d) { return writeFile(d, "C:\\NONE\\x.dat", "x"); }, DOS_PATH_NOT_FOUND},
      {"write onto a directory", [](Disk& d) { return writeFile(d, "C:\\ZORLOG\\DATABAZE", "x"); }, DOS_PATH_ACCESS},
      {"append on drive E:", [](Disk& d) { return writeFile(d, "E:x.dat", "x", true); }, DOS_DISK_NOT_READY},
      {"change to a missing directory", [](Disk& d) { return d.changeDirectory("C:\\NONE"); }, DOS_PATH_NOT_FOUND},
      {"change to a file", [](Disk& d) { return d.changeDirectory("C:\\ZORLOG\\prom.vlr"); }, DOS_PATH_NOT_FOUND},
      {"make an existing directory", [](Disk& d) { return d.makeDirectory("c:\\zorlog\\databaze"); }, DOS_PATH_ACCESS},
      {"make a directory in a missing one", [](Disk& d) { return d.makeDirectory("C:\\NONE\\DB"); }, DOS_PATH_NOT_FOUND},
      {"remove a missing file", [](Disk& d) { return d.removeFile("C:\\ZORLOG\\none"); }, DOS_FILE_NOT_FOUND},
      {"remove in a missing directory", [](Disk& d) { return d.removeFile("C:\\NONE\\none"); }, DOS_PATH_NOT_FOUND},
      {"remove a directory", [](Disk& d) { return d.removeFile("C:\\ZORLOG\\DATABAZE"); }, DOS_PATH_ACCESS},
      {"cut a missing file", [](Disk& d) { return d.truncateFile("C:\\ZORLOG\\none", 0); }, DOS_FILE_NOT_FOUND},
      {"cut a directory", [](Disk& d) { return d.truncateFile("C:\\ZORLOG\\DATABAZE", 0); }, DOS_PATH_ACCESS},
      {"copy a missing file", [](Disk& d) { return d.copyFile("A:\\ZORLOG\\none", "C:\\ZORLOG\\none"); }, DOS_FILE_NOT_FOUND},
      {"copy into a missing directory", [](Disk& d) { return d.copyFile("A:\\ZORLOG\\install.dat", "C:\\NONE\\install.dat"); }, DOS_PATH_NOT_FOUND},
      {"rename a missing file", [](Disk& d) { return d.renameFile("C:\\ZORLOG\\prom", "C:\\ZORLOG\\prom.new"); }, DOS_FILE_NOT_FOUND},
      {"rename onto an existing file", [](Disk& d) { return d.renameFile("C:\\ZORLOG\\zorlog.cfg", "C:\\ZORLOG\\PROM.VLR"); }, DOS_FILE_ALREADY_EXISTS},
      {"rename into a missing directory", [](Disk& d) { return d.renameFile("C:\\ZORLOG\\zorlog.cfg", "C:\\NONE\\zorlog.cfg"); }, DOS_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) EXPECT_EQ(c.operation(disk()), c.error) << c.what;
  // None of the failures changed anything.
  EXPECT_EQ(world_->file("home/ZORLOG/prom.vlr"), "R CrB\r\n");
  EXPECT_EQ(world_->file("home/ZORLOG/zorlog.cfg"), "C:\\ZORLOG\r\n");
  EXPECT_TRUE(world_->hasDirectory("home/ZORLOG/DATABAZE"));
  EXPECT_FALSE(world_->hasDirectory("home/NONE"));
  // The two refused changeDirectory calls must leave the start folder current.
  EXPECT_EQ(disk().currentDirectory(), world_->root() + "/start");
}

// Small files, and large ones whose bytes go into memory mapped for them: each read whole,
// byte for byte (NULs and a character 26 among them), with a NUL after the last byte.
TEST_P(DiskTest, ReadsWholeFilesOfEverySizeIntoBytesOfTheirOwn) {
  // The empty file, a single byte, one byte less than 4096, both sides of 64 KiB, and a size that
  // is a multiple of neither. The same big.dat is laid out anew with each size.
  for (const size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{65535}, size_t{65536}, size_t{200001}}) {
    SCOPED_TRACE(size);
    std::string bytes(size, ' ');
    // i * 7 alone would repeat after 256 bytes; i / 251 shifts the pattern, so a block put in the
    // wrong place shows. Byte 0 is 0, while byte 256 is (1792 + 1) % 256 = 1.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    world_->addFile("home/ZORLOG/big.dat", bytes);
    FileBytes read;
    ASSERT_EQ(disk().readFileBytes("C:\\ZORLOG\\BIG.DAT", &read), 0);
    EXPECT_EQ(read.size(), size);
    // Compared inside EXPECT_TRUE so that a failure prints a short message and not up to 200001
    // bytes.
    EXPECT_TRUE(read.view() == bytes) << "the bytes differ";
    EXPECT_EQ(read.c_str()[size], '\0');
    std::string asText;
    ASSERT_EQ(disk().readFile("C:\\ZORLOG\\BIG.DAT", &asText), 0);
    EXPECT_TRUE(asText == bytes);
  }
}

TEST_P(DiskTest, ReadsAndWritesFilesByDosPath) {
  EXPECT_EQ(read("c:\\Zorlog\\PROM.VLR"), "R CrB\r\n");
  EXPECT_EQ(read("A:/ZORLOG/install.dat"), "\\ZORLOG.EXE\r\n");

  ASSERT_EQ(write("C:\\ZORLOG\\od.dat", "one\r\n"), 0);
  ASSERT_EQ(write("C:\\ZORLOG\\OD.DAT", "two\r\n", true), 0);  // found case-blind
  EXPECT_EQ(world_->file("home/ZORLOG/od.dat"), "one\r\ntwo\r\n");
  ASSERT_EQ(write("c:\\zorlog\\od.dat", "new\r\n"), 0);  // emptied first
  EXPECT_EQ(world_->file("home/ZORLOG/od.dat"), "new\r\n");
  ASSERT_EQ(write("C:\\ZORLOG\\new.dat", "a", true), 0);  // appending creates
  EXPECT_EQ(world_->file("home/ZORLOG/new.dat"), "a");
  EXPECT_FALSE(world_->file("home/ZORLOG/OD.DAT"));  // no second file of another case

  std::unique_ptr<OutputStream> stream;
  ASSERT_EQ(disk().openForWriting("C:\\ZORLOG\\closed.dat", &stream), 0);
  EXPECT_EQ(stream->close(), 0);
  EXPECT_EQ(stream->write("x"), DOS_BAD_FILE_NUMBER);
  EXPECT_EQ(stream->close(), 0);
}

// Names that differ only in letter case: the exact one wins wherever it exists, in any
// component; a name that exists in no case of its own takes the first in name order.
TEST_P(DiskTest, AnExactNameWinsOverOtherLetterCases) {
  // These files, and the folders ZORLOG and zorlog, differ only in letter case, so the real disk
  // needs a temporary directory on a file system that keeps cases apart.
  world_->addFile("home/ZORLOG/CASE.DAT", "upper");
  world_->addFile("home/ZORLOG/Case.dat", "mixed");
  world_->addFile("home/zorlog/CASE.DAT", "lower folder");
  EXPECT_EQ(read("C:\\ZORLOG\\CASE.DAT"), "upper");
  EXPECT_EQ(read("C:\\ZORLOG\\Case.dat"), "mixed");
  // No case.dat exists, so the candidates are CASE.DAT and Case.dat. They part at the second
  // letter, where 'A' (65) comes before 'a' (97), and CASE.DAT is taken.
  EXPECT_EQ(read("C:\\ZORLOG\\case.dat"), "upper");
  EXPECT_EQ(read("C:\\zorlog\\CASE.DAT"), "lower folder");
  EXPECT_EQ(read("C:\\zorlog\\Case.dat"), "lower folder") << "the folder exact, the file case-blind";
  // Neither folder is spelled Zorlog; 'Z' (90) comes before 'z' (122), so ZORLOG is taken, and in
  // it Case.dat is an exact match.
  EXPECT_EQ(read("C:\\Zorlog\\Case.dat"), "mixed") << "the folder first in name order";
}

// Files looked for together are found as each alone: in another letter case, in another
// directory, missing with their directory; a directory is no file.
TEST_P(DiskTest, FilesLookedForTogetherAreFoundAsEachAlone) {
  world_->addFile("home/ZORLOG/ROZPRACOVANO.VLR", "batch");
  world_->addFile("home/ZORLOG/rozpracovano-3.vlr", "batch");
  world_->addDirectory("home/ZORLOG/rozpracovano-4.vlr");
  struct Case {
    std::vector<std::string> paths;
    std::size_t firstPresent;
  };
  // In the second list the first name is missing and the other is found in another letter case,
  // giving 1. In the third nothing is found, giving the size, 2. In the fourth the directory
  // rozpracovano-4.vlr gives 1: its permissions fail with DOS_PATH_ACCESS, which does not mean
  // missing, so prom.vlr behind it is not reached. The empty list gives its size, 0.
  const Case cases[] = {
      {{"C:\\ZORLOG\\rozpracovano.vlr", "C:\\ZORLOG\\rozpracovano-2.vlr"}, 0},
      {{"C:\\ZORLOG\\rozpracovano-2.vlr", "C:\\zorlog\\Rozpracovano-3.VLR"}, 1},
      {{"C:\\ZORLOG\\rozpracovano-2.vlr", "C:\\NIKDE\\rozpracovano.vlr"}, 2},
      {{"C:\\ZORLOG\\rozpracovano-2.vlr", "C:\\ZORLOG\\rozpracovano-4.vlr", "C:\\ZORLOG\\prom.vlr"}, 1},
      {{"C:\\NIKDE\\x.vlr", "C:\\ZORLOG\\X.VLR", "C:\\zorlog\\PROM.VLR"}, 2},
      {{}, 0},
  };
  for (const Case& c : cases) {
    // back() may not be called on an empty vector, hence the separate word for that case.
    SCOPED_TRACE(c.paths.empty() ? "none" : c.paths.back());
    EXPECT_EQ(disk().firstPresentFile(c.paths), c.firstPresent);
    // Each before it is missing alone, and it is there alone.
    for (std::size_t i = 0; i < std::min(c.firstPresent + 1, c.paths.size()); ++i) {
      // In a list of one, 0 means found and 1, the size, means missing. The loop's bound takes in
      // the found path but stays inside the list: with firstPresent 1 of 3 it tries indexes 0 and
      // 1, with 2 of 2 also just 0 and 1.
      EXPECT_EQ(disk().firstPresentFile({c.paths[i]}), i < c.firstPresent ? 1u : 0u) << c.paths[i];
    }
  }
}

TEST_P(DiskTest, RelativePathsFollowTheCurrentDirectory) {
  EXPECT_EQ(read("ZORLOG\\install.dat"), "\\ZORLOG.EXE\r\n");  // starts in the start folder
  ASSERT_EQ(disk().changeDirectory("c:\\zorlog\\"), 0);
  // The directory was asked for as c:\zorlog\, yet the answer has the letter case of its real name
  // and no trailing separator.
  EXPECT_EQ(disk().currentDirectory(), world_->root() + "/home/ZORLOG");
  EXPECT_EQ(read("prom.vlr"), "R CrB\r\n");
  ASSERT_EQ(disk().changeDirectory("DATABAZE"), 0);
  EXPECT_EQ(read("..\\zorlog.cfg"), "C:\\ZORLOG\r\n");
  ASSERT_EQ(disk().changeDirectory(".."), 0);
  EXPECT_EQ(disk().currentDirectory(), world_->root() + "/home/ZORLOG");
  ASSERT_EQ(disk().changeDirectory(world_->root() + "/start"), 0);  // host-absolute
  EXPECT_EQ(read("ZORLOG/install.dat"), "\\ZORLOG.EXE\r\n");
}

TEST_P(DiskTest, MakesRemovesCopiesAndRenames) {
  ASSERT_EQ(disk().makeDirectory("C:\\MOJE"), 0);
  // makeDirectory makes one level only, so MOJE has to exist before this call.
  ASSERT_EQ(disk().makeDirectory("C:\\MOJE\\DB"), 0);
  EXPECT_TRUE(world_->hasDirectory("home/MOJE/DB"));

  ASSERT_EQ(disk().copyFile("A:\\ZORLOG\\INSTALL.DAT", "C:\\MOJE\\install.dat"), 0);
  EXPECT_EQ(world_->file("home/MOJE/install.dat"), "\\ZORLOG.EXE\r\n");
  // The new contents are 7 bytes and the old ones 13, so a target that was not emptied first would
  // show a leftover tail in the check below.
  ASSERT_EQ(disk().copyFile("C:\\ZORLOG\\prom.vlr", "C:\\moje\\INSTALL.dat"), 0);  // replaces
  EXPECT_EQ(world_->file("home/MOJE/install.dat"), "R CrB\r\n");

  // Cutting keeps what stands before the cut.
  ASSERT_EQ(disk().copyFile("C:\\ZORLOG\\prom.vlr", "C:\\MOJE\\cut.txt"), 0);
  ASSERT_EQ(disk().truncateFile("C:\\MOJE\\CUT.TXT", 3), 0);
  EXPECT_EQ(world_->file("home/MOJE/cut.txt"), "R C");

  // The editor's save: write prom, delete prom.vlr, rename prom to prom.vlr.
  ASSERT_EQ(disk().changeDirectory("C:\\ZORLOG"), 0);
  ASSERT_EQ(write("prom", "AG Dra\r\n"), 0);
  // The removal has to come before the rename, which refuses an existing target with
  // DOS_FILE_ALREADY_EXISTS.
  ASSERT_EQ(disk().removeFile("PROM.VLR"), 0);
  EXPECT_FALSE(world_->file("home/ZORLOG/prom.vlr"));
  ASSERT_EQ(disk().renameFile("prom", "prom.vlr"), 0);
  EXPECT_EQ(world_->file("home/ZORLOG/prom.vlr"), "AG Dra\r\n");
  EXPECT_FALSE(world_->file("home/ZORLOG/prom"));
}

TEST_P(DiskTest, ReplacesAFileInOneStep) {
  ASSERT_EQ(disk().changeDirectory("C:\\ZORLOG"), 0);
  ASSERT_EQ(write("prom.new", "AG Dra\r\n"), 0);
  ASSERT_EQ(disk().replaceFile("prom.new", "PROM.VLR"), 0);  // an existing file, found case-blind
  EXPECT_EQ(world_->file("home/ZORLOG/prom.vlr"), "AG Dra\r\n");
  EXPECT_FALSE(world_->file("home/ZORLOG/prom.new"));
  ASSERT_EQ(write("zaloha.new", "x\r\n"), 0);
  ASSERT_EQ(disk().replaceFile("zaloha.new", "zaloha.vlr"), 0);  // a missing one
  EXPECT_EQ(world_->file("home/ZORLOG/zaloha.vlr"), "x\r\n");

  std::unique_ptr<OutputStream> stream;
  ASSERT_EQ(disk().openForWriting("synced.dat", &stream), 0);
  ASSERT_EQ(stream->write("abc"), 0);
  EXPECT_EQ(stream->sync(), 0);
  EXPECT_EQ(stream->close(), 0);
  // Unlike a second close, a sync after the close is an error.
  EXPECT_EQ(stream->sync(), DOS_BAD_FILE_NUMBER);

  EXPECT_EQ(disk().replaceFile("none.new", "prom.vlr"), DOS_FILE_NOT_FOUND);
  // Both names are on the same drive, but replaceFile also refuses to move between directories,
  // and reports it with this number.
  EXPECT_EQ(disk().replaceFile("synced.dat", "DATABAZE\\synced.dat"), DOS_RENAME_ACROSS_DISKS);
  EXPECT_EQ(disk().replaceFile("synced.dat", "DATABAZE"), DOS_PATH_ACCESS);
  EXPECT_EQ(world_->file("home/ZORLOG/prom.vlr"), "AG Dra\r\n");
  // The source of a refused replacement must still be there, whole, just as the target above is
  // unchanged.
  EXPECT_EQ(world_->file("home/ZORLOG/synced.dat"), "abc");
}

TEST_P(DiskTest, PermissionBitsAreSetExactlyAndTravelWithTheFile) {
  // Past the process's creation mask: a program copied must stay runnable.
  const mode_t mask = umask(077);
  // With the mask 077 applied, 0755 would come out as 0700, so reading 0755 back below proves that
  // the mask had no say.
  const int setError = disk().setFilePermissions("c:\\zorlog\\PROM.VLR", 0755);
  // The mask belongs to the whole process, so it is restored before the ASSERT, which would leave
  // the test at once on a failure and pass the mask on to later tests.
  umask(mask);
  ASSERT_EQ(setError, 0);
  int bits = 0;
  ASSERT_EQ(disk().filePermissions("C:\\ZORLOG\\prom.vlr", &bits), 0);
  EXPECT_EQ(bits, 0755);
  // Rewritten in place, and put in the place of another file, the bits stay with it.
  ASSERT_EQ(write("C:\\ZORLOG\\prom.vlr", "new\r\n"), 0);
  ASSERT_EQ(disk().filePermissions("C:\\ZORLOG\\prom.vlr", &bits), 0);
  EXPECT_EQ(bits, 0755);
  // The bits come from the source: zorlog.cfg now has the 0755 of prom.vlr, not the bits it had
  // before.
  ASSERT_EQ(disk().replaceFile("C:\\ZORLOG\\prom.vlr", "C:\\ZORLOG\\zorlog.cfg"), 0);
  ASSERT_EQ(disk().filePermissions("C:\\ZORLOG\\zorlog.cfg", &bits), 0);
  EXPECT_EQ(bits, 0755);
  // Setting must take bits away as well as add them: from 0755 to 0600 the owner loses run, and
  // group and others lose everything.
  ASSERT_EQ(disk().setFilePermissions("C:\\ZORLOG\\zorlog.cfg", 0600), 0);
  ASSERT_EQ(disk().filePermissions("C:\\ZORLOG\\zorlog.cfg", &bits), 0);
  EXPECT_EQ(bits, 0600);

  EXPECT_EQ(disk().filePermissions("C:\\ZORLOG\\none", &bits), DOS_FILE_NOT_FOUND);
  EXPECT_EQ(disk().filePermissions("C:\\NONE\\x", &bits), DOS_PATH_NOT_FOUND);
  EXPECT_EQ(disk().filePermissions("C:\\ZORLOG\\DATABAZE", &bits), DOS_PATH_ACCESS);
  EXPECT_EQ(disk().setFilePermissions("C:\\ZORLOG\\none", 0644), DOS_FILE_NOT_FOUND);
  EXPECT_EQ(disk().setFilePermissions("C:\\ZORLOG\\DATABAZE", 0644), DOS_PATH_ACCESS);
  EXPECT_EQ(disk().setFilePermissions("D:\\x", 0644), DOS_DISK_NOT_READY);
}

// Runs each TEST_P above once for each kind. The last argument names the runs after the kind, as
// in Disks/DiskTest.ReplacesAFileInOneStep/Real, where GoogleTest would otherwise put an index.
// Another implementation of Disk can join the same tests with a DiskWorld of its own and one more
// DiskKind here.
INSTANTIATE_TEST_SUITE_P(Disks, DiskTest,
                         ::testing::Values(DiskKind{"Real", [] { return std::make_unique<RealWorld>(); }},
                                           DiskKind{"Virtual", [] { return std::make_unique<VirtualWorld>(); }}),
                         [](const ::testing::TestParamInfo<DiskKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorlog
