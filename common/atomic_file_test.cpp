/*
 * Checks replacement and copying by the bytes and permission bits they leave behind, first on a
 * VirtualDisk whose failures can be switched on and off, then in a real temporary folder. The
 * virtual tests write by DOS path and read back by host path, with C: standing for /home and A:
 * for /start. The failure tests compare a snapshot of the whole disk from before with one from
 * after, which also shows up a leftover temporary file.
 */
#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/real_disk.h"
#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_.addFile("/home/ZORLOG/prom.vlr", "old catalogue\r\n", 0600);
    disk_.addFile("/start/ZORLOG/zorlog", "program", 0755);
  }
  // Every file of the disk with its bytes: nothing else may have appeared or changed.
  std::map<std::string, std::string> everything() const {
    // The snapshot holds names and bytes but no permission bits, so tests that care about the bits
    // check them separately.
    std::map<std::string, std::string> all;
    for (const std::string& path : disk_.files()) all[path] = *disk_.file(path);
    return all;
  }

  VirtualDisk disk_{"/start", "/home"};
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileKeepingItsPermissionBits) {
  // The capitals must find the existing prom.vlr; a second file under another spelling would show
  // in the list at the end.
  ASSERT_EQ(writeFileAtomically(disk_, "C:\\ZORLOG\\PROM.VLR", "new catalogue\r\n"), 0);
  EXPECT_EQ(disk_.file("/home/ZORLOG/prom.vlr"), "new catalogue\r\n");
  EXPECT_EQ(disk_.permissions("/home/ZORLOG/prom.vlr"), 0600);
  // A new file gets the default bits, or those asked for.
  ASSERT_EQ(writeFileAtomically(disk_, "C:\\ZORLOG\\zorlog.cfg", "C:\\ZORLOG\r\n"), 0);
  EXPECT_EQ(disk_.permissions("/home/ZORLOG/zorlog.cfg"), DEFAULT_FILE_PERMISSIONS);
  ASSERT_EQ(writeFileAtomically(disk_, "C:\\ZORLOG\\start", "#!/bin/sh\n", 0755), 0);
  EXPECT_EQ(disk_.permissions("/home/ZORLOG/start"), 0755);
  // A copy keeps the bits of its source: the program stays runnable.
  ASSERT_EQ(copyFileAtomically(disk_, "A:\\ZORLOG\\zorlog", "C:\\ZORLOG\\zorlog"), 0);
  EXPECT_EQ(disk_.file("/home/ZORLOG/zorlog"), "program");
  EXPECT_EQ(disk_.permissions("/home/ZORLOG/zorlog"), 0755);
  // The exact list also proves that none of the four writes left its .tmp file behind.
  EXPECT_EQ(disk_.files(), (std::vector<std::string>{"/home/ZORLOG/prom.vlr", "/home/ZORLOG/start",
                                                     "/home/ZORLOG/zorlog", "/home/ZORLOG/zorlog.cfg",
                                                     "/start/ZORLOG/zorlog"}));
}

TEST_F(AtomicFileTest, AFailureLeavesTheOldFileWholeAndNoTemporaryFile) {
  // Taken once for the whole table: a case that changed the disk would make the later ones fail
  // too.
  const auto before = everything();
  struct Case {
    const char* what;
    std::function<void(VirtualDisk&)> failure;
    int error;
  };
  const Case cases[] = {
      {"the disk fills up in the middle", [](VirtualDisk& d) { d.setDiskFullAfter(5); }, DOS_DISK_FULL},
      {"the disk is full from the start", [](VirtualDisk& d) { d.setDiskFullAfter(0); }, DOS_DISK_FULL},
      {"the drive is not ready", [](VirtualDisk& d) { d.setDriveNotReady('C'); }, DOS_DISK_NOT_READY},
      {"the old file cannot be replaced", [](VirtualDisk& d) { d.failPath("C:\\ZORLOG\\prom.vlr", DOS_PERMISSION_DENIED); },
       DOS_PERMISSION_DENIED},
  };
  for (const Case& c : cases) {
    // With room for 5 bytes, both the 15 bytes of the new catalogue and the 7 of the copied
    // program are cut short.
    c.failure(disk_);
    EXPECT_EQ(writeFileAtomically(disk_, "C:\\ZORLOG\\prom.vlr", "new catalogue\r\n"), c.error) << c.what;
    // The source lies on A:, away from the failing drive or path, so the error comes from writing
    // the target.
    EXPECT_EQ(copyFileAtomically(disk_, "A:\\ZORLOG\\zorlog", "C:\\ZORLOG\\prom.vlr"), c.error) << c.what;
    // Lifted only after both calls, so a temporary file had to be removed while the failure was
    // still in force.
    disk_.clearFailures();
    EXPECT_EQ(everything(), before) << c.what;
    EXPECT_EQ(disk_.permissions("/home/ZORLOG/prom.vlr"), 0600) << c.what;
  }
  EXPECT_EQ(writeFileAtomically(disk_, "C:\\NONE\\prom.vlr", "x"), DOS_PATH_NOT_FOUND);
  // The source is read before a writer is opened, so a missing one leaves the target untouched.
  EXPECT_EQ(copyFileAtomically(disk_, "A:\\ZORLOG\\none", "C:\\ZORLOG\\prom.vlr"), DOS_FILE_NOT_FOUND);
  EXPECT_EQ(everything(), before);
}

TEST_F(AtomicFileTest, AWriterDroppedOrFailedCommitsNothing) {
  const auto before = everything();
  {
    // The block ends without a commit, so the destructor has to remove the temporary file.
    std::unique_ptr<AtomicFileWriter> writer;
    ASSERT_EQ(AtomicFileWriter::open(disk_, "C:\\ZORLOG\\prom.vlr", std::nullopt, &writer), 0);
    ASSERT_EQ(writer->write("half of it"), 0);
    EXPECT_EQ(disk_.file("/home/ZORLOG/prom.vlr"), "old catalogue\r\n");  // not yet
  }
  EXPECT_EQ(everything(), before);

  std::unique_ptr<AtomicFileWriter> writer;
  ASSERT_EQ(AtomicFileWriter::open(disk_, "C:\\ZORLOG\\prom.vlr", std::nullopt, &writer), 0);
  // Set after open(), so the temporary file exists and it is the write of 14 bytes that runs out
  // of room after 3.
  disk_.setDiskFullAfter(3);
  EXPECT_EQ(writer->write("more than fits"), DOS_DISK_FULL);
  disk_.clearFailures();
  // There is room again, but the earlier piece is incomplete; accepting more would let commit()
  // put a damaged file in place.
  EXPECT_EQ(writer->write("fits now"), DOS_DISK_FULL) << "a writer that failed stays failed";
  EXPECT_EQ(writer->commit(), DOS_DISK_FULL);
  EXPECT_EQ(everything(), before);
}

TEST_F(AtomicFileTest, ATemporaryNameInUseIsLeftAloneAndTheNextTaken) {
  // This occupies the first name open() tries, which pushes it on to .tmp1.
  disk_.addFile("/home/ZORLOG/prom.vlr.tmp", "left by a crash");
  const auto before = everything();
  std::unique_ptr<AtomicFileWriter> writer;
  ASSERT_EQ(AtomicFileWriter::open(disk_, "C:\\ZORLOG\\prom.vlr", std::nullopt, &writer), 0);
  EXPECT_EQ(writer->temporaryPath(), "C:\\ZORLOG\\prom.vlr.tmp1");
  ASSERT_EQ(writer->write("new"), 0);
  ASSERT_EQ(writer->commit(), 0);
  // The expected disk still holds the leftover file with its own bytes; only the catalogue
  // differs.
  auto expected = before;
  expected["/home/ZORLOG/prom.vlr"] = "new";
  EXPECT_EQ(everything(), expected);
}

// The same on the host's own disk, where the bits must get past the process's creation mask.
TEST(AtomicFileOnTheRealDisk, ReplacesAndCopiesWithExactBits) {
  // mkdtemp writes the chosen name over the six X's, so it needs a string it may change.
  std::string pattern = (std::filesystem::temp_directory_path() / "zorlog-atomic-XXXXXX").string();
  const std::string root = mkdtemp(pattern.data());
  std::filesystem::create_directories(root + "/home/ZORLOG");
  std::filesystem::create_directories(root + "/start");
  std::ofstream(root + "/start/zorlog", std::ios::binary) << "program";
  // Set by chmod because the stream's own creation is subject to the mask; 0750 also tells copied
  // bits from the 0755 used below.
  chmod((root + "/start/zorlog").c_str(), 0750);
  RealDisk disk(root + "/start", root + "/home");
  // Under this mask a plain creation with 0755 would give 0700, so the checks below fail unless
  // the bits are set in spite of it.
  const mode_t mask = umask(077);
  EXPECT_EQ(copyFileAtomically(disk, "A:\\zorlog", "C:\\ZORLOG\\zorlog"), 0);
  EXPECT_EQ(writeFileAtomically(disk, "C:\\ZORLOG\\start", "#!/bin/sh\n", 0755), 0);
  EXPECT_EQ(writeFileAtomically(disk, "C:\\ZORLOG\\START", "#!/bin/sh\nexit 0\n"), 0);  // keeps 0755
  // The mask belongs to the whole process, so it is put back before the first ASSERT that could
  // leave the test early.
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat((root + "/home/ZORLOG/zorlog").c_str(), &info), 0);
  // The mask 07777 drops the file type, which st_mode carries beside the permission bits.
  EXPECT_EQ(info.st_mode & 07777, 0750u);
  ASSERT_EQ(stat((root + "/home/ZORLOG/start").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  std::ifstream in(root + "/home/ZORLOG/start", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "#!/bin/sh\nexit 0\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(root + "/home/ZORLOG")) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no set order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"start", "zorlog"}));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zorlog
