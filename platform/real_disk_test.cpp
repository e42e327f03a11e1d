/*
 * Runs RealDisk against real files in a temporary folder that is made for each test and removed
 * after it. The fixture lays out a start folder, where the disks begin, and a home folder that
 * serves as drive C:. The tests act through DOS or host paths and check the returned error codes,
 * in several cases also against the host's own view of the bytes or the working directory. The
 * full-disk and permission tests skip themselves where the host cannot produce the condition.
 */
#include "platform/real_disk.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zorlog {
namespace {

class RealDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable string, and it creates the folder
    // under a name not yet taken.
    std::string pattern = (std::filesystem::temp_directory_path() / "zorlog-real-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ + "/start");
    std::filesystem::create_directories(root_ + "/home/ZORLOG");
  }
  void TearDown() override {
    // Deleting entries needs write and search rights on the folder that holds them. Only the top
    // folder is changed here, not those below it.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(root_);
  }
  // Reads the file through the host rather than the disk under test, in binary so that line ends
  // are compared as written. A file that cannot be opened gives an empty string.
  std::string hostBytes(const std::string& path) {
    std::ifstream in(root_ + "/" + path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::string root_;
};

TEST_F(RealDiskTest, EveryWriteReachesTheFileAtOnce) {
  RealDisk disk(root_ + "/start", root_ + "/home");
  // Writing goes first and leaves 16 bytes; appending then adds 16 more, which gives the four
  // lines checked at the end.
  for (bool append : {false, true}) {
    SCOPED_TRACE(append ? "appending" : "writing");
    std::unique_ptr<OutputStream> stream;
    int error = append ? disk.openForAppending("C:\\ZORLOG\\zaloha.vlr", &stream)
                       : disk.openForWriting("C:\\ZORLOG\\zaloha.vlr", &stream);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(stream->write("line 1\r\n"), 0);
    std::string before = hostBytes("home/ZORLOG/zaloha.vlr");
    // The line is 8 bytes long, so the tail starts at offset 0 in the first round and at offset 16
    // of 24 in the second.
    EXPECT_EQ(before.substr(before.size() - 8), "line 1\r\n");  // still open
    ASSERT_EQ(stream->write("line 2\r\n"), 0);
    EXPECT_EQ(hostBytes("home/ZORLOG/zaloha.vlr").size(), before.size() + 8);
    stream.reset();  // closed on destruction
  }
  EXPECT_EQ(hostBytes("home/ZORLOG/zaloha.vlr"), "line 1\r\nline 2\r\nline 1\r\nline 2\r\n");
}

TEST_F(RealDiskTest, EachDiskKeepsItsOwnCurrentDirectory) {
  char buffer[PATH_MAX];
  std::string processDirectory = getcwd(buffer, sizeof buffer);
  RealDisk first(root_ + "/start", root_ + "/home");
  // The trailing slash must not appear in the current directory expected below.
  RealDisk second(root_ + "/start/", root_ + "/home");
  // The host folder is ZORLOG: the lower-case name has to find it, and the current directory then
  // shows the host's spelling.
  ASSERT_EQ(first.changeDirectory("C:\\zorlog"), 0);
  EXPECT_EQ(first.currentDirectory(), root_ + "/home/ZORLOG");
  EXPECT_EQ(second.currentDirectory(), root_ + "/start");
  EXPECT_EQ(getcwd(buffer, sizeof buffer), processDirectory);
}

TEST_F(RealDiskTest, RelativeFoldersAreTakenFromTheWorkingDirectory) {
  char buffer[PATH_MAX];
  std::string processDirectory = getcwd(buffer, sizeof buffer);
  ASSERT_EQ(chdir(root_.c_str()), 0);
  RealDisk disk("start", "./home");
  // The process moves back before the checks, so they pass only if the constructor already tied
  // both relative folders to the directory of that moment.
  ASSERT_EQ(chdir(processDirectory.c_str()), 0);
  EXPECT_EQ(disk.currentDirectory(), root_ + "/start");
  EXPECT_EQ(disk.changeDirectory("C:\\ZORLOG"), 0);
  EXPECT_EQ(disk.currentDirectory(), root_ + "/home/ZORLOG");
}

TEST_F(RealDiskTest, ADisketteElsewhereIsDriveAWhileRelativePathsStayInTheStartFolder) {
  std::filesystem::create_directories(root_ + "/share/diskette/ZORLOG");
  std::ofstream(root_ + "/share/diskette/ZORLOG/install.dat") << "\\zorlog\r\n";
  std::ofstream(root_ + "/start/here.txt") << "start";
  RealDisk disk(root_ + "/start", root_ + "/home", root_ + "/share/diskette/");
  EXPECT_EQ(disk.currentDirectory(), root_ + "/start");
  std::string bytes;
  EXPECT_EQ(disk.readFile("A:\\zorlog\\INSTALL.DAT", &bytes), 0);
  EXPECT_EQ(bytes, "\\zorlog\r\n");
  // B: is the same diskette folder as A:.
  EXPECT_EQ(disk.readFile("B:\\ZORLOG\\install.dat", &bytes), 0);
  EXPECT_EQ(disk.readFile("here.txt", &bytes), 0);
  EXPECT_EQ(bytes, "start");
  // The file exists in the start folder, where the bare name found it, but drive A: no longer
  // points there.
  EXPECT_EQ(disk.readFile("A:\\here.txt", &bytes), DOS_FILE_NOT_FOUND);
  // ".." never climbs out of the diskette.
  EXPECT_EQ(disk.readFile("A:\\..\\..\\start\\here.txt", &bytes), DOS_PATH_NOT_FOUND);
}

TEST_F(RealDiskTest, AFullDiskIsErrorSixtyOne) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  RealDisk disk(root_ + "/start", root_ + "/home");
  std::unique_ptr<OutputStream> stream;
  // Opening this device succeeds and only writes to it fail, so the error has to come from the
  // write itself.
  ASSERT_EQ(disk.openForAppending("/dev/full", &stream), 0);
  EXPECT_EQ(stream->write("line\r\n"), DOS_DISK_FULL);
}

TEST_F(RealDiskTest, ADeviceIsNoFileToRead) {
  // Reading it whole would never end.
  RealDisk disk(root_ + "/start", root_ + "/home");
  std::string bytes;
  EXPECT_EQ(disk.readFile("/dev/zero", &bytes), DOS_PATH_ACCESS);
}

// Read a piece at a time, a device or a pipe is a file like another; a directory is not.
TEST_F(RealDiskTest, AnythingThatReadsAsAFileOpensForReadingAPieceAtATime) {
  RealDisk disk(root_ + "/start", root_ + "/home");
  std::ofstream(root_ + "/start/od.dat", std::ios::binary) << "SS Cyg\r\n";
  std::unique_ptr<InputStream> stream;
  char buffer[64];
  size_t got = 0;
  // No backslash follows the drive, and the name differs in case from od.dat on the host.
  ASSERT_EQ(disk.openForReading("A:OD.DAT", &stream), 0);
  ASSERT_EQ(stream->read(buffer, sizeof buffer, &got), 0);
  EXPECT_EQ(std::string(buffer, got), "SS Cyg\r\n");
  // The end of the file is a successful read of 0 bytes, not an error.
  ASSERT_EQ(stream->read(buffer, sizeof buffer, &got), 0);
  EXPECT_EQ(got, 0u);
  ASSERT_EQ(disk.openForReading("/dev/zero", &stream), 0);
  ASSERT_EQ(stream->read(buffer, sizeof buffer, &got), 0);
  EXPECT_EQ(got, sizeof buffer);
  EXPECT_EQ(disk.openForReading("C:\\ZORLOG", &stream), DOS_PATH_ACCESS);
  EXPECT_EQ(disk.openForReading("none.dat", &stream), DOS_FILE_NOT_FOUND);
}

TEST_F(RealDiskTest, ReadOnlyFilesAndDirectoriesAreErrorSeventy) {
  RealDisk disk(root_ + "/start", root_ + "/home");
  std::ofstream(root_ + "/home/ZORLOG/prom.vlr") << "R CrB\r\n";
  chmod((root_ + "/home/ZORLOG/prom.vlr").c_str(), 0444);
  std::filesystem::create_directories(root_ + "/home/LOCKED");
  chmod((root_ + "/home/LOCKED").c_str(), 0555);
  // A user such as root can write despite mode 0444, and then none of the refusals below would
  // happen.
  if (access((root_ + "/home/ZORLOG/prom.vlr").c_str(), W_OK) == 0) {
    GTEST_SKIP() << "permissions do not bind this user";
  }
  std::unique_ptr<OutputStream> stream;
  EXPECT_EQ(disk.openForWriting("C:\\ZORLOG\\prom.vlr", &stream), DOS_PERMISSION_DENIED);
  EXPECT_EQ(disk.openForAppending("C:\\ZORLOG\\prom.vlr", &stream), DOS_PERMISSION_DENIED);
  // LOCKED has no write permission, so nothing can be created in it; it stays empty and can still
  // be removed at teardown.
  EXPECT_EQ(disk.makeDirectory("C:\\LOCKED\\DB"), DOS_PERMISSION_DENIED);
  EXPECT_EQ(disk.openForWriting("C:\\LOCKED\\x.dat", &stream), DOS_PERMISSION_DENIED);
}

// The lock of a file: refused to a second taker while held (also within one process, and
// from a second disk object), with the holder's process number; free again once its
// holder lets go or dies, however it dies, whatever number the file still holds.
TEST_F(RealDiskTest, ALockIsHeldByOneAtATimeAndNeverOutlivesItsHolder) {
  RealDisk disk(root_ + "/start", root_ + "/home");
  RealDisk other(root_ + "/start", root_ + "/home");
  const std::string lockFile = "C:\\ZORLOG\\zorlog.lck";
  LockAttempt first = disk.lockFile(lockFile);
  ASSERT_TRUE(first.lock);
  EXPECT_EQ(hostBytes("home/ZORLOG/zorlog.lck"), std::to_string(getpid()) + "\r\n");
  for (Disk* d : {static_cast<Disk*>(&disk), static_cast<Disk*>(&other)}) {
    const LockAttempt second = d->lockFile(lockFile);
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.heldElsewhere);
    EXPECT_EQ(second.holder, getpid());
  }
  // A flock is shared with a forked child, so this lock has to be gone before the fork below.
  first.lock.reset();
  // The lock taken here is a temporary and is released at the end of this statement, which leaves
  // the file free for the child.
  EXPECT_TRUE(other.lockFile(lockFile).lock) << "free once let go";

  // A holder killed with SIGKILL: nothing of it runs on the way out, and its number stays
  // in the file.
  int ready[2];
  // The pipe tells the parent when the child has tried for the lock; without it the parent could
  // look too early.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RealDisk own(root_ + "/start", root_ + "/home");
    const LockAttempt held = own.lockFile(lockFile);
    // The child leaves through _exit, so it never runs the fixture's teardown, which would delete
    // the folder the parent is still using.
    if (write(ready[1], held.lock ? "y" : "n", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char answer = 0;
  // Blocks until the child has answered; "y" means that it holds the lock.
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  const LockAttempt whileAlive = disk.lockFile(lockFile);
  EXPECT_TRUE(whileAlive.heldElsewhere);
  EXPECT_EQ(whileAlive.holder, child);
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, since kill only sends the signal and the lock could
  // still be held just after it.
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  // The dead child's number is still in the file, so the next attempt shows that the lock decides,
  // not the number.
  EXPECT_EQ(hostBytes("home/ZORLOG/zorlog.lck"), std::to_string(child) + "\r\n");
  const LockAttempt afterDeath = disk.lockFile(lockFile);
  EXPECT_TRUE(afterDeath.lock) << "the dead holder's lock went with it";
  // The new holder's number replaces the old one entirely, with no digits left over.
  EXPECT_EQ(hostBytes("home/ZORLOG/zorlog.lck"), std::to_string(getpid()) + "\r\n");

  // A missing folder is a failure of its own: no lock, but no other holder either, only an error
  // code.
  const LockAttempt nowhere = disk.lockFile("C:\\NOWHERE\\zorlog.lck");
  EXPECT_FALSE(nowhere.lock);
  EXPECT_FALSE(nowhere.heldElsewhere);
  EXPECT_EQ(nowhere.error, DOS_PATH_NOT_FOUND);
}

}  // namespace
}  // namespace zorlog
