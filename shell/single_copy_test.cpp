// One copy per program directory, on the in-memory disk: the directory that zorlog.cfg
// names is the one locked, a second copy there is refused with the first one's number, a
// copy elsewhere is not, and nothing is locked where there is nothing to lock by.
#include "shell/single_copy.h"

#include <gtest/gtest.h>

#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

struct SingleCopyTest : ::testing::Test {
  VirtualDisk disk{"/start", "/home"};
  SingleCopyTest() {
    disk.addFile("/start/zorlog.cfg", "C:\\ZORLOG\r\n\\DATABAZE\r\n");
    disk.addDirectory("/home/ZORLOG");
  }
};

TEST_F(SingleCopyTest, ASecondCopyInTheSameDirectoryIsRefusedOneElsewhereIsNot) {
  SingleCopy first = claimProgramDirectory(disk);
  EXPECT_TRUE(first.lock);
  EXPECT_EQ(first.refusal, "");
  EXPECT_EQ(disk.file("/home/ZORLOG/zorlog.lck"), "1000\r\n") << "in the directory named, not where it started";

  disk.setProcessNumber(2000);
  const SingleCopy second = claimProgramDirectory(disk);
  EXPECT_FALSE(second.lock);
  EXPECT_EQ(second.refusal, "ZorLog uz bezi v tomto adresari (proces 1000).");

  // Started elsewhere, with a zorlog.cfg naming the same directory: refused too.
  disk.addFile("/elsewhere/zorlog.cfg", "\"/home/zorlog\"\r\n");
  ASSERT_EQ(disk.changeDirectory("/elsewhere"), 0);
  EXPECT_EQ(claimProgramDirectory(disk).refusal, "ZorLog uz bezi v tomto adresari (proces 1000).");

  // Another program directory: a copy of its own.
  disk.addFile("/other/zorlog.cfg", "C:\\JINY,X\r\n");
  disk.addDirectory("/home/JINY");
  ASSERT_EQ(disk.changeDirectory("/other"), 0);
  const SingleCopy elsewhere = claimProgramDirectory(disk);
  EXPECT_TRUE(elsewhere.lock);
  EXPECT_EQ(elsewhere.refusal, "");

  first.lock.reset();
  ASSERT_EQ(disk.changeDirectory("/start"), 0);
  const SingleCopy after = claimProgramDirectory(disk);
  EXPECT_TRUE(after.lock) << "free once the first copy ended";
  EXPECT_EQ(disk.file("/home/ZORLOG/zorlog.lck"), "2000\r\n");
}

// No zorlog.cfg to read, an empty one, a directory that does not exist, a lock file that
// cannot be made: nothing locked, nobody refused; the start-up says what is wrong.
TEST_F(SingleCopyTest, WithNothingToLockByTheProgramStartsAsItWould) {
  struct Case {
    const char* what;
    void (*prepare)(VirtualDisk&);
  };
  const Case cases[] = {
      {"no zorlog.cfg", [](VirtualDisk& d) { d.removeFile("zorlog.cfg"); }},
      {"zorlog.cfg unreadable", [](VirtualDisk& d) { d.failPath("zorlog.cfg", DOS_PERMISSION_DENIED); }},
      {"zorlog.cfg empty", [](VirtualDisk& d) { d.addFile("/start/zorlog.cfg", ""); }},
      {"no such directory", [](VirtualDisk& d) { d.addFile("/start/zorlog.cfg", "C:\\NIKDE\r\n"); }},
      {"the lock file refused", [](VirtualDisk& d) { d.failPath("C:\\ZORLOG\\zorlog.lck", DOS_PERMISSION_DENIED); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualDisk fresh{"/start", "/home"};
    fresh.addFile("/start/zorlog.cfg", "C:\\ZORLOG\r\n");
    fresh.addDirectory("/home/ZORLOG");
    c.prepare(fresh);
    const SingleCopy claim = claimProgramDirectory(fresh);
    EXPECT_FALSE(claim.lock);
    EXPECT_EQ(claim.refusal, "");
  }
}

}  // namespace
}  // namespace zorlog
