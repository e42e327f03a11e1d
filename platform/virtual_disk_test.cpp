/*
 * Lays out files by host path, works on them by DOS path and reads the result back by host path,
 * so the mapping between the two is tested along with the disk. A: stands for "/start" and C: for
 * "/home". Several tests open a stream before they inject a failure, because a failure must also
 * reach files that are already open.
 */
#include "platform/virtual_disk.h"

#include <gtest/gtest.h>

namespace zorlog {
namespace {

// Each test gets a fresh fixture, so files and failures do not carry over. `read` returns just the
// error number, and `open` appends, which keeps existing bytes and creates a missing file.
class VirtualDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_.addFile("/start/ZORLOG/install.dat", "\\ZORLOG.EXE\r\n");
    disk_.addFile("/home/ZORLOG/prom.vlr", "R CrB\r\n");
  }
  int read(const std::string& path) {
    std::string bytes;
    return disk_.readFile(path, &bytes);
  }
  std::unique_ptr<OutputStream> open(const std::string& path) {
    std::unique_ptr<OutputStream> stream;
    EXPECT_EQ(disk_.openForAppending(path, &stream), 0) << path;
    return stream;
  }

  VirtualDisk disk_{"/start", "/home"};
};

TEST_F(VirtualDiskTest, ADriveThatIsNotReadyFailsEverythingOnIt) {
  std::unique_ptr<OutputStream> exportFile = open("A:\\od.dat");
  // The lower case letter must work like the upper case one used to undo it below.
  disk_.setDriveNotReady('a');
  std::unique_ptr<OutputStream> stream;
  EXPECT_EQ(read("A:\\ZORLOG\\install.dat"), DOS_DISK_NOT_READY);
  EXPECT_EQ(read("ZORLOG\\install.dat"), DOS_DISK_NOT_READY);  // the start folder is A:
  EXPECT_EQ(disk_.openForAppending("a:od.dat", &stream), DOS_DISK_NOT_READY);
  EXPECT_EQ(disk_.changeDirectory("A:\\ZORLOG"), DOS_DISK_NOT_READY);
  EXPECT_EQ(disk_.copyFile("A:\\ZORLOG\\install.dat", "C:\\install.dat"), DOS_DISK_NOT_READY);
  EXPECT_EQ(exportFile->write("x"), DOS_DISK_NOT_READY);
  EXPECT_EQ(read("C:\\ZORLOG\\prom.vlr"), 0);  // other drives work

  disk_.setDriveNotReady('A', false);
  EXPECT_EQ(read("A:\\ZORLOG\\install.dat"), 0);
  // The write that failed above left nothing behind, so the file ends up with one "x", not two.
  EXPECT_EQ(exportFile->write("x"), 0);
  EXPECT_EQ(disk_.file("/start/od.dat"), "x");
}

TEST_F(VirtualDiskTest, AFullDiskTakesWhatFitsThenFails) {
  std::unique_ptr<OutputStream> backup = open("C:\\ZORLOG\\zaloha.vlr");
  // Written before the limit is set, so these 4 bytes do not count towards the 6.
  ASSERT_EQ(backup->write("1234"), 0);
  disk_.setDiskFullAfter(6);
  EXPECT_EQ(backup->write("abcd"), 0);
  // After "abcd" 2 bytes are left: "ef" is stored although the write fails, and "ijkl" then finds
  // no room.
  EXPECT_EQ(backup->write("efgh"), DOS_DISK_FULL);
  EXPECT_EQ(backup->write("ijkl"), DOS_DISK_FULL);
  EXPECT_EQ(disk_.file("/home/ZORLOG/zaloha.vlr"), "1234abcdef");
  EXPECT_EQ(disk_.copyFile("C:\\ZORLOG\\prom.vlr", "C:\\prom.vlr"), DOS_DISK_FULL);
  EXPECT_EQ(disk_.file("/home/prom.vlr"), "");  // the copy was created, but nothing fitted
  EXPECT_EQ(read("C:\\ZORLOG\\prom.vlr"), 0);   // reading still works

  disk_.clearFailures();
  // The bytes that did not fit are lost, not kept for later: "mn" follows "abcdef" directly.
  EXPECT_EQ(backup->write("mn"), 0);
  EXPECT_EQ(disk_.file("/home/ZORLOG/zaloha.vlr"), "1234abcdefmn");
}

TEST_F(VirtualDiskTest, APathFailsWithTheGivenNumberHoweverItIsSpelt) {
  std::unique_ptr<OutputStream> stream = open("C:\\ZORLOG\\prom.vlr");
  disk_.failPath("C:\\ZORLOG\\prom.vlr", DOS_DEVICE_IO_ERROR);
  EXPECT_EQ(read("c:/zorlog/PROM.VLR"), DOS_DEVICE_IO_ERROR);
  // The directory itself still works, since the failure is tied to the file alone; the short name
  // then leads to the same host path.
  ASSERT_EQ(disk_.changeDirectory("C:\\ZORLOG"), 0);
  EXPECT_EQ(read("prom.vlr"), DOS_DEVICE_IO_ERROR);
  EXPECT_EQ(disk_.removeFile("prom.vlr"), DOS_DEVICE_IO_ERROR);
  EXPECT_EQ(disk_.renameFile("prom.vlr", "old.vlr"), DOS_DEVICE_IO_ERROR);
  EXPECT_EQ(stream->write("AG Dra\r\n"), DOS_DEVICE_IO_ERROR);
  EXPECT_EQ(read("A:\\ZORLOG\\install.dat"), 0);  // other paths work

  disk_.clearFailures();
  EXPECT_EQ(read("prom.vlr"), 0);
}

TEST_F(VirtualDiskTest, NamesAreCaseBlindButTheExactOneWins) {
  disk_.addFile("/home/ZORLOG/Notes.txt", "upper");
  // Two names that differ only in case can be laid out side by side, as on a case-sensitive host.
  disk_.addFile("/home/ZORLOG/notes.txt", "lower");
  std::string bytes;
  ASSERT_EQ(disk_.readFile("C:\\ZORLOG\\notes.txt", &bytes), 0);
  EXPECT_EQ(bytes, "lower");
  ASSERT_EQ(disk_.readFile("C:\\ZORLOG\\Notes.txt", &bytes), 0);
  EXPECT_EQ(bytes, "upper");
  // Neither name matches exactly. "N" sorts before "n", so "Notes.txt" is found first.
  ASSERT_EQ(disk_.readFile("C:\\ZORLOG\\NOTES.TXT", &bytes), 0);
  EXPECT_EQ(bytes, "upper");  // the first in name order
  EXPECT_EQ(disk_.files(),
            (std::vector<std::string>{"/home/ZORLOG/Notes.txt", "/home/ZORLOG/notes.txt",
                                      "/home/ZORLOG/prom.vlr", "/start/ZORLOG/install.dat"}));
}

TEST_F(VirtualDiskTest, ADirectoryMovesWithItsContents) {
  // Stands inside the directory to be moved, to show that the current directory moves along.
  ASSERT_EQ(disk_.changeDirectory("C:\\ZORLOG"), 0);
  ASSERT_EQ(disk_.renameFile("C:\\ZORLOG", "C:\\OLD"), 0);
  EXPECT_EQ(disk_.file("/home/OLD/prom.vlr"), "R CrB\r\n");
  EXPECT_FALSE(disk_.hasDirectory("/home/ZORLOG"));
  EXPECT_EQ(disk_.currentDirectory(), "/home/OLD");
  EXPECT_EQ(disk_.renameFile("C:\\OLD", "C:\\OLD\\INNER"), DOS_PATH_ACCESS);
}

}  // namespace
}  // namespace zorlog
