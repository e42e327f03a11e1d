/*
 * Checks that a recorder set as a file system's error handler keeps the first failure until it is
 * read, and that its number turns into the right words.
 */
#include "common/file_failure.h"

#include <gtest/gtest.h>

#include "common/file_system.h"
#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

TEST(FileFailure, KeepsTheFirstFailureUntilReadAndTellsItInWords) {
  VirtualDisk disk{"/start", "/home"};
  disk.addDirectory("/home/ZORLOG");
  FileSystem files(disk);
  FileFailureRecorder failures;
  // Without a handler the first failed open would throw instead of returning null.
  files.setErrorHandler(&failures);

  EXPECT_EQ(files.openForReading("none.dat"), nullptr);
  EXPECT_EQ(files.openForReading("D:\\od.dat"), nullptr);  // a second failure: the first counts
  EXPECT_EQ(fileErrorText(failures.take()), "no such file");
  EXPECT_EQ(failures.take(), 0);

  struct Case {
    const char* path;
    const char* text;
  };
  for (const Case& c : {Case{"C:\\NONE\\x.dat", "no such directory"},
                        Case{"C:\\ZORLOG", "is a directory"},
                        Case{"D:\\od.dat", "no such drive"}}) {
    EXPECT_EQ(files.openForReading(c.path), nullptr) << c.path;
    // take() also clears the recorder for the next path; otherwise the first path's error would be
    // told for all three.
    EXPECT_EQ(fileErrorText(failures.take()), c.text) << c.path;
  }
  EXPECT_EQ(fileErrorText(DOS_DEVICE_IO_ERROR), "input/output error");
}

}  // namespace
}  // namespace zorlog
