// A caller's expected file failure: recorded for the caller while the guard holds, fatal
// outside it, and the caller's own flags found again afterwards.
#include "common/file_error_flags.h"

#include <gtest/gtest.h>

#include "common/file_system.h"
#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

struct FatalFailure {
  int errorNumber;
};

// A handler that reads the flags itself, as FileSystem does behind its ExpectedFailure.
class FlagHandler : public RunTimeErrorHandler {
 public:
  explicit FlagHandler(FileErrorFlags& flags) : flags_(flags) {}
  void onRunTimeError(int errorNumber) override {
    if (!flags_.expectingFileError) throw FatalFailure{errorNumber};
    flags_.recordFailure(errorNumber);
  }

 private:
  FileErrorFlags& flags_;
};

struct ExpectedFailureTest : ::testing::Test {
  ExpectedFailureTest() { files.setErrorHandler(&handler); }
  FileErrorFlags flags;
  FlagHandler handler{flags};
  VirtualDisk disk{"/start", "/home"};
  FileSystem files{disk};
};

TEST_F(ExpectedFailureTest, FailureInsideIsReportedOnceAndOutsideIsFatal) {
  disk.addFile("/start/zorlog.hlp", "x\r\n");
  {
    ExpectedFileFailure expected(flags);
    EXPECT_TRUE(flags.expectingFileError);
    EXPECT_NE(files.openForReading("zorlog.hlp"), nullptr);
    EXPECT_FALSE(expected.failed());
    EXPECT_EQ(files.openForReading("none.hlp"), nullptr);
    EXPECT_TRUE(expected.failed());
    EXPECT_FALSE(expected.failed()) << "reading the failure clears it";
  }
  EXPECT_FALSE(flags.expectingFileError);
  EXPECT_FALSE(flags.checkFailed);
  EXPECT_THROW(files.openForReading("none.hlp"), FatalFailure);
}

TEST_F(ExpectedFailureTest, CallersFlagsAreFoundAgainAfterwards) {
  flags.checkFailed = true;  // a dialog's check failed before the help opened its file
  {
    ExpectedFileFailure expected(flags);
    EXPECT_FALSE(expected.failed()) << "the caller's failure is not the operation's";
    {
      ExpectedFileFailure inner(flags);
      files.openForReading("none.hlp");
      EXPECT_TRUE(inner.failed());
    }
    EXPECT_TRUE(flags.expectingFileError) << "the outer guard still holds";
    files.openForReading("none.hlp");
  }
  EXPECT_TRUE(flags.checkFailed);
  EXPECT_FALSE(flags.expectingFileError);
}

// The caller learns why: the number of the first failure, which the failures that follow
// it (a cut-back, a close) do not overwrite; an inner guard's failure is not the outer's.
TEST_F(ExpectedFailureTest, TheFirstFailureGivesItsNumber) {
  disk.addDirectory("/start/od.dat");
  ExpectedFileFailure expected(flags);
  EXPECT_EQ(expected.failure(), 0);
  files.openForAppending("od.dat");
  files.openForReading("D:\\x");
  EXPECT_EQ(expected.failure(), DOS_PATH_ACCESS);
  EXPECT_EQ(expected.failure(), 0) << "read once";
  {
    ExpectedFileFailure inner(flags);
    files.openForReading("none.hlp");
    EXPECT_EQ(inner.failure(), DOS_FILE_NOT_FOUND);
    files.openForReading("D:\\x");
  }
  EXPECT_EQ(expected.failure(), 0);
  flags.checkFailed = true;  // a check, not a file operation
  EXPECT_EQ(expected.failure(), -1);
}

}  // namespace
}  // namespace zorlog
