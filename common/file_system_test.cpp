#include "common/file_system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

// The program's way with failures: while a caller expects one, it is only recorded in
// checkFailed; any other failure is fatal and never returns.
struct FatalFailure {
  int errorNumber;
};

class TrapHandler : public RunTimeErrorHandler {
 public:
  void onRunTimeError(int errorNumber) override {
    errors.push_back(errorNumber);
    if (!expectingFileError) throw FatalFailure{errorNumber};
    checkFailed = true;
  }
  bool expectingFileError = false;
  bool checkFailed = false;
  std::vector<int> errors;
};

class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.setErrorHandler(&handler_);
    handler_.expectingFileError = true;  // the tests look at what was reported
  }
  VirtualDisk disk_{"/start", "/home"};
  FileSystem files_{disk_};
  TrapHandler handler_;
};

TEST_F(FileSystemTest, FailuresGoToTheHandlerAndGiveNothing) {
  disk_.addFile("/home/ZORLOG/prom.vlr", "R CrB\r\n");
  EXPECT_EQ(files_.openForReading("C:\\ZORLOG\\none.vlr"), nullptr);
  EXPECT_EQ(files_.openForWriting("C:\\NONE\\x.dat"), nullptr);
  EXPECT_EQ(files_.openForAppending("D:\\od.dat"), nullptr);
  EXPECT_FALSE(files_.changeDirectory("C:\\NONE"));
  EXPECT_FALSE(files_.makeDirectory("C:\\ZORLOG"));
  EXPECT_FALSE(files_.deleteFile("C:\\ZORLOG\\prom"));
  EXPECT_FALSE(files_.copyFile("A:\\install.dat", "C:\\install.dat"));
  EXPECT_FALSE(files_.renameFile("C:\\ZORLOG\\prom.vlr", "C:\\ZORLOG\\PROM.VLR"));
  EXPECT_EQ(handler_.errors,
            (std::vector<int>{DOS_FILE_NOT_FOUND, DOS_PATH_NOT_FOUND, DOS_DISK_NOT_READY,
                              DOS_PATH_NOT_FOUND, DOS_PATH_ACCESS, DOS_FILE_NOT_FOUND,
                              DOS_FILE_NOT_FOUND, DOS_FILE_ALREADY_EXISTS}));
  EXPECT_EQ(disk_.files(), std::vector<std::string>{"/home/ZORLOG/prom.vlr"});
}

TEST_F(FileSystemTest, OperationsThatSucceedReportNothing) {
  disk_.addFile("/start/ZORLOG/install.dat", "\\ZORLOG.EXE\r\n\\databaze\\X.DAT\r\n");
  ASSERT_TRUE(files_.makeDirectory("C:\\ZORLOG"));
  ASSERT_TRUE(files_.makeDirectory("C:\\ZORLOG\\DATABAZE"));
  ASSERT_TRUE(files_.copyFile("A:\\ZORLOG\\install.dat", "C:\\ZORLOG\\install.dat"));
  std::unique_ptr<OutputFile> config = files_.openForWriting("C:\\ZORLOG\\zorlog.cfg");
  ASSERT_NE(config, nullptr);
  config->writeLine("C:\\ZORLOG");
  config->writeLine("\\DATABAZE");
  config->close();
  ASSERT_TRUE(files_.changeDirectory("c:\\zorlog"));
  EXPECT_EQ(files_.currentDirectory(), "/home/ZORLOG");
  ASSERT_TRUE(files_.renameFile("install.dat", "copy.dat"));
  std::unique_ptr<InputFile> list = files_.openForReading("COPY.DAT");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->readField(), "\\ZORLOG.EXE");
  ASSERT_TRUE(files_.deleteFile("copy.dat"));
  EXPECT_TRUE(handler_.errors.empty());
  EXPECT_EQ(disk_.files(), (std::vector<std::string>{"/home/ZORLOG/zorlog.cfg",
                                                     "/start/ZORLOG/install.dat"}));
  EXPECT_EQ(disk_.file("/home/ZORLOG/zorlog.cfg"), "C:\\ZORLOG\r\n\\DATABAZE\r\n");
}

// Start-up: the configuration may be missing (expected), but once it is there, a path
// that does not exist or an empty file is fatal.
TEST_F(FileSystemTest, AnExpectedFailureLetsTheCallerGoOnAnUnexpectedOneIsFatal) {
  handler_.expectingFileError = true;
  EXPECT_EQ(files_.openForReading("zorlog.cfg"), nullptr);
  handler_.expectingFileError = false;
  EXPECT_TRUE(handler_.checkFailed);
  handler_.checkFailed = false;

  disk_.addFile("/start/zorlog.cfg", "  C:\\ZORLOG,X\r\n\\DATABAZE\r\n");
  handler_.expectingFileError = true;
  std::unique_ptr<InputFile> config = files_.openForReading("zorlog.cfg");
  handler_.expectingFileError = false;
  ASSERT_NE(config, nullptr);
  EXPECT_FALSE(handler_.checkFailed);
  std::string directory = config->readField();
  EXPECT_EQ(directory, "C:\\ZORLOG");
  try {
    files_.changeDirectory(directory);
    ADD_FAILURE() << "a missing directory must be fatal";
  } catch (const FatalFailure& failure) {
    EXPECT_EQ(failure.errorNumber, DOS_PATH_NOT_FOUND);
  }

  disk_.addFile("/start/zorlog.cfg", "");
  std::unique_ptr<InputFile> empty = files_.openForReading("zorlog.cfg");
  ASSERT_NE(empty, nullptr);
  try {
    empty->readField();
    ADD_FAILURE() << "reading an empty file must be fatal";
  } catch (const FatalFailure& failure) {
    EXPECT_EQ(failure.errorNumber, DOS_READ_PAST_END);
  }
}

TEST_F(FileSystemTest, AFailureWithoutAHandlerIsAFaultOfTheProgram) {
  files_.setErrorHandler(nullptr);
  EXPECT_THROW(files_.openForReading("none.txt"), std::runtime_error);
  disk_.addFile("/start/one.txt", "x");
  std::unique_ptr<InputFile> file = files_.openForReading("one.txt");
  ASSERT_NE(file, nullptr);
  file->readLine();
  EXPECT_THROW(file->readLine(), std::runtime_error);
}

// While an ExpectedFailure is held, a failure reaches the handler as expected (never as
// fatal), and the call's outcome, or the guard's for a file written a line at a time, says
// which failure came first; guards nest, and outside them a failure is fatal again.
TEST_F(FileSystemTest, AnExpectedFailureGivesItsOutcomeAndEndsNothing) {
  struct CountingHandler : RunTimeErrorHandler {
    void onRunTimeError(int errorNumber) override { throw FatalFailure{errorNumber}; }
    void onExpectedFailure(int errorNumber) override { expected.push_back(errorNumber); }
    std::vector<int> expected;
  } handler;
  files_.setErrorHandler(&handler);
  disk_.addFile("/start/od.dat", "line 1\r\n");
  {
    FileSystem::ExpectedFailure outer(files_);
    EXPECT_TRUE(files_.expectingFailure());
    EXPECT_TRUE(files_.writeWholeFile("od.dat", "line 2\r\n").ok());
    const FileOutcome missing = files_.deleteFile("none.vlr");
    EXPECT_EQ(missing.error, DOS_FILE_NOT_FOUND);
    EXPECT_EQ(missing.reason(), fileErrorReason(DOS_FILE_NOT_FOUND));
    disk_.setDiskFullAfter(3);
    {
      FileSystem::ExpectedFailure inner(files_);
      std::unique_ptr<OutputFile> file = files_.openForAppending("od.dat");
      ASSERT_NE(file, nullptr);
      file->writeLine("line 3");
      file->close();
      EXPECT_EQ(inner.outcome().error, DOS_DISK_FULL);
      EXPECT_TRUE(inner.outcome().ok()) << "read once";
      EXPECT_EQ(files_.appendToFile("od.dat", "line 3\r\n").error, DOS_DISK_FULL);
    }
    EXPECT_EQ(outer.outcome().error, DOS_FILE_NOT_FOUND) << "the first failure, not the inner guard's";
    EXPECT_TRUE(files_.expectingFailure());
  }
  EXPECT_EQ(disk_.file("/start/od.dat"), "line 2\r\n");
  EXPECT_EQ(handler.expected, (std::vector<int>{DOS_FILE_NOT_FOUND, DOS_DISK_FULL, DOS_DISK_FULL}))
      << "the delete, the line, the append: each once";
  EXPECT_FALSE(files_.expectingFailure());
  EXPECT_THROW(files_.deleteFile("none.vlr"), FatalFailure);
}

TEST_F(FileSystemTest, AppendedLinesGoInFrontOfACharacter26) {
  const std::pair<std::string, std::string> cases[] = {
      {"R CrB\r\n\x1a", "R CrB\r\nAG Dra\r\n"},
      {"R CrB\r\n\x1a junk", "R CrB\r\nAG Dra\r\n"},
      {"R CrB\r\n", "R CrB\r\nAG Dra\r\n"},
      {"", "AG Dra\r\n"},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(testing::PrintToString(before));
    disk_.addFile("/start/prom.vlr", before);
    std::unique_ptr<OutputFile> catalogue = files_.openForAppending("prom.vlr");
    ASSERT_NE(catalogue, nullptr);
    catalogue->writeLine("AG Dra");
    catalogue->close();
    EXPECT_EQ(disk_.file("/start/prom.vlr"), after);
  }
  disk_.removeFile("/start/prom.vlr");
  files_.openForAppending("od.dat")->writeLine("new");  // a missing file is created
  EXPECT_EQ(disk_.file("/start/od.dat"), "new\r\n");
  EXPECT_TRUE(handler_.errors.empty());
}

TEST_F(FileSystemTest, CuttingAtACharacter26NeverLosesWhatStandsBeforeIt) {
  disk_.addFile("/start/zachrana.vlr", "2451834.3750 line 1\r\n\x1a");
  disk_.setDiskFullAfter(0);
  std::unique_ptr<OutputFile> rescue = files_.openForAppending("zachrana.vlr");
  ASSERT_NE(rescue, nullptr);
  rescue->writeLine("2451834.3750 line 2");
  EXPECT_EQ(handler_.errors, std::vector<int>{DOS_DISK_FULL});
  EXPECT_EQ(disk_.file("/start/zachrana.vlr").value_or("").substr(0, 21), "2451834.3750 line 1\r\n");
}

TEST_F(FileSystemTest, WriteFailuresOfOpenFilesGoToTheHandler) {
  std::unique_ptr<OutputFile> backup = files_.openForWriting("zaloha.vlr");
  ASSERT_NE(backup, nullptr);
  disk_.setDiskFullAfter(4);
  backup->writeLine("12345");
  disk_.clearFailures();
  disk_.setDriveNotReady('A');
  backup->writeLine("x");
  EXPECT_EQ(handler_.errors, (std::vector<int>{DOS_DISK_FULL, DOS_DISK_NOT_READY}));
}

// The files users rely on: whatever operation fails, and wherever the program dies, the
// file is either what it was or the whole new text, never anything in between.
TEST_F(FileSystemTest, AWholeFileIsReplacedOrLeftAsItWas) {
  const std::string before = "10 old lines\r\n";
  const std::string after = "20 new lines\r\n20 new lines\r\n";
  disk_.addFile("/start/zaloha.vlr", before);
  ASSERT_TRUE(files_.writeWholeFile("zaloha.vlr", after));
  EXPECT_EQ(disk_.file("/start/zaloha.vlr"), after);
  EXPECT_EQ(disk_.files(), std::vector<std::string>{"/start/zaloha.vlr"});
  ASSERT_TRUE(files_.writeWholeFile("new.vlr", after, "new.tmp"));  // a missing file
  EXPECT_EQ(disk_.file("/start/new.vlr"), after);
  EXPECT_FALSE(disk_.file("/start/new.tmp"));

  // Every operation of the replacement in turn: open, write, flush, close, the swap.
  const int start = disk_.operationCount();
  disk_.addFile("/start/zaloha.vlr", before);
  ASSERT_TRUE(files_.writeWholeFile("zaloha.vlr", after));
  const int operations = disk_.operationCount() - start;
  ASSERT_GE(operations, 5);
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE("failing operation " + std::to_string(n));
    disk_.addFile("/start/zaloha.vlr", before);
    handler_.errors.clear();
    disk_.failOperation(n, DOS_DISK_FULL);
    EXPECT_FALSE(files_.writeWholeFile("zaloha.vlr", after));
    EXPECT_EQ(handler_.errors, std::vector<int>{DOS_DISK_FULL});
    EXPECT_EQ(disk_.file("/start/zaloha.vlr"), before);
    EXPECT_FALSE(disk_.file("/start/zaloha.vlr.new"));

    disk_.addFile("/start/zaloha.vlr", before);
    disk_.crashAtOperation(n);
    EXPECT_THROW(files_.writeWholeFile("zaloha.vlr", after), SimulatedCrash);
    EXPECT_EQ(disk_.file("/start/zaloha.vlr"), before);
    disk_.removeFile("zaloha.vlr.new");
  }
  disk_.setDiskFullAfter(5);  // part of the text fits
  disk_.addFile("/start/zaloha.vlr", before);
  EXPECT_FALSE(files_.writeWholeFile("zaloha.vlr", after));
  EXPECT_EQ(disk_.file("/start/zaloha.vlr"), before);
}

// A copy is written whole as well, and carries the permission bits of its source: the
// installer's copy of the program must stay runnable, and an older copy stays whole when
// the new one cannot be written.
TEST_F(FileSystemTest, ACopyKeepsItsSourcesBitsAndReplacesWholeOrNotAtAll) {
  disk_.addFile("/start/zorlog", "new program", 0755);
  disk_.addFile("/home/zorlog", "older program", 0700);
  ASSERT_TRUE(files_.copyFile("A:\\zorlog", "C:\\ZORLOG"));
  EXPECT_EQ(disk_.file("/home/zorlog"), "new program");
  EXPECT_EQ(disk_.permissions("/home/zorlog"), 0755);
  ASSERT_TRUE(files_.copyFile("A:\\zorlog", "C:\\copy"));
  EXPECT_EQ(disk_.permissions("/home/copy"), 0755);
  // A replacement keeps the bits of what it replaces, unless it is given its own.
  disk_.addFile("/home/prom.vlr", "old", 0600);
  ASSERT_TRUE(files_.writeWholeFile("C:\\prom.vlr", "new"));
  EXPECT_EQ(disk_.permissions("/home/prom.vlr"), 0600);
  ASSERT_TRUE(files_.writeWholeFile("C:\\start", "#!/bin/sh\n", "", 0755));
  EXPECT_EQ(disk_.permissions("/home/start"), 0755);
  EXPECT_TRUE(handler_.errors.empty());

  const int start = disk_.operationCount();
  disk_.addFile("/home/zorlog", "older program", 0700);
  ASSERT_TRUE(files_.copyFile("A:\\zorlog", "C:\\zorlog"));
  const int operations = disk_.operationCount() - start;
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE("failing operation " + std::to_string(n));
    disk_.addFile("/home/zorlog", "older program", 0700);
    handler_.errors.clear();
    disk_.failOperation(n, DOS_DISK_FULL);
    EXPECT_FALSE(files_.copyFile("A:\\zorlog", "C:\\zorlog"));
    EXPECT_EQ(handler_.errors, std::vector<int>{DOS_DISK_FULL});
    EXPECT_EQ(disk_.file("/home/zorlog"), "older program");
    EXPECT_EQ(disk_.permissions("/home/zorlog"), 0700);
    EXPECT_FALSE(disk_.file("/home/zorlog.new"));
  }
}

TEST_F(FileSystemTest, AnAppendWritesAllOfItsTextOrNothing) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"line 1\r\n", "line 1\r\nline 2\r\nline 3\r\n"},
      {"line 1", "line 1\r\nline 2\r\nline 3\r\n"},  // the last line is ended first
      {"line 1\n", "line 1\nline 2\r\nline 3\r\n"},
      {"line 1\r\n\x1aold", "line 1\r\nline 2\r\nline 3\r\n"},
      {"line 1\x1a", "line 1\r\nline 2\r\nline 3\r\n"},
      {"", "line 2\r\nline 3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.before)));
    disk_.addFile("/start/od.dat", c.before);
    ASSERT_TRUE(files_.appendToFile("od.dat", "line 2\r\nline 3\r\n"));
    EXPECT_EQ(disk_.file("/start/od.dat"), c.after);
  }
  ASSERT_TRUE(files_.appendToFile("zachrana.vlr", "line 2\r\n"));  // a missing file
  EXPECT_EQ(disk_.file("/start/zachrana.vlr"), "line 2\r\n");
  EXPECT_TRUE(handler_.errors.empty());

  // A full disk part way through: the file is exactly as it was.
  for (const char* before : {"line 1\r\n", "line 1"}) {
    disk_.addFile("/start/od.dat", before);
    disk_.setDiskFullAfter(9);
    EXPECT_FALSE(files_.appendToFile("od.dat", "line 2\r\nline 3\r\n"));
    disk_.clearFailures();
    EXPECT_EQ(disk_.file("/start/od.dat"), before);
  }
  // Every operation in turn, on an existing file and on a missing one.
  for (bool existing : {true, false}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE("failing operation " + std::to_string(n) + (existing ? " of an existing file" : ""));
      if (existing) {
        disk_.addFile("/start/od.dat", "line 1");
      } else {
        disk_.removeFile("od.dat");
      }
      handler_.errors.clear();
      disk_.failOperation(n, DOS_DEVICE_IO_ERROR);
      if (files_.appendToFile("od.dat", "line 2\r\n")) {
        disk_.clearFailures();
        ASSERT_GT(n, 4);  // read, open, write, flush, close
        break;
      }
      EXPECT_EQ(handler_.errors, std::vector<int>{DOS_DEVICE_IO_ERROR});
      EXPECT_EQ(disk_.file("/start/od.dat"), existing ? std::optional<std::string>("line 1") : std::nullopt);
    }
  }
}

}  // namespace
}  // namespace zorlog

namespace zorlog {
namespace {

// Line by line, as the export and the rescue write: a failure part way cuts the file back
// to where it began, and no later line reaches it, not even one that would still fit.
TEST_F(FileSystemTest, AnAppendWrittenLineByLineIsCutBackWhole) {
  for (const char* before : {"old 1\r\nold 2\r\n", "old 1\r\nold 2", ""}) {
    SCOPED_TRACE(testing::PrintToString(std::string(before)));
    disk_.addFile("/start/od.dat", before);
    handler_.errors.clear();
    std::unique_ptr<OutputFile> file = files_.openForAppending("od.dat");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->writeLine("line 1"));
    disk_.setDiskFullAfter(10);  // "line 2" fits, half of "line 3" does
    EXPECT_TRUE(file->writeLine("line 2"));
    EXPECT_FALSE(file->writeLine("line 3"));
    disk_.clearFailures();
    EXPECT_FALSE(file->writeLine("4"));  // refused without a second report
    EXPECT_FALSE(file->close());
    EXPECT_EQ(handler_.errors, std::vector<int>{DOS_DISK_FULL});
    EXPECT_EQ(disk_.file("/start/od.dat"), before);
  }
  // A file the append created goes again.
  disk_.removeFile("od.dat");
  std::unique_ptr<OutputFile> file = files_.openForAppending("od.dat");
  ASSERT_NE(file, nullptr);
  disk_.setDiskFullAfter(3);
  EXPECT_FALSE(file->writeLine("line 1"));
  EXPECT_FALSE(disk_.file("/start/od.dat"));
}

TEST_F(FileSystemTest, AReplacementWrittenLineByLineAppearsOnlyWhenClosed) {
  disk_.addFile("/start/zaloha.vlr", "old\r\n");
  std::unique_ptr<OutputFile> file = files_.openForReplacing("zaloha.vlr");
  ASSERT_NE(file, nullptr);
  file->writeLine("new 1");
  file->writeLine("new 2");
  EXPECT_EQ(disk_.file("/start/zaloha.vlr"), "old\r\n");
  EXPECT_TRUE(file->close());
  EXPECT_EQ(disk_.file("/start/zaloha.vlr"), "new 1\r\nnew 2\r\n");
  EXPECT_EQ(disk_.files(), std::vector<std::string>{"/start/zaloha.vlr"});

  // Dropped before its close (the program killed half way): the old file stays.
  file = files_.openForReplacing("zaloha.vlr");
  file->writeLine("half");
  file.reset();
  EXPECT_EQ(disk_.file("/start/zaloha.vlr"), "new 1\r\nnew 2\r\n");
  EXPECT_TRUE(handler_.errors.empty());
}

TEST_F(FileSystemTest, AFileThatCannotBeReadIsNotAppendedTo) {
  disk_.addFile("/start/od.dat", "old\r\n");
  disk_.failOperation(1, DOS_DEVICE_IO_ERROR);  // the read that finds the file's end
  EXPECT_EQ(files_.openForAppending("od.dat"), nullptr);
  EXPECT_EQ(handler_.errors, std::vector<int>{DOS_DEVICE_IO_ERROR});
  EXPECT_EQ(disk_.file("/start/od.dat"), "old\r\n");
}

// Only a disk that says "no such file" makes a file missing; one it cannot look at is taken
// as there, so that reading it reports why. Asking never reports anything.
TEST_F(FileSystemTest, AFileIsMissingOnlyWhenTheDiskSaysSo) {
  disk_.addFile("/start/rozpracovano.vlr", "x\r\n");
  disk_.addDirectory("/start/DATABAZE");
  disk_.addFile("/start/locked.vlr", "y\r\n");
  disk_.failPath("locked.vlr", DOS_PERMISSION_DENIED);
  handler_.expectingFileError = false;  // a report would be fatal here
  struct Case {
    const char* path;
    bool missing;
  };
  for (const Case& c : {Case{"rozpracovano.vlr", false}, Case{"ROZPRACOVANO.VLR", false}, Case{"none.vlr", true},
                        Case{"NONE\\x.vlr", true}, Case{"DATABAZE", false}, Case{"locked.vlr", false},
                        Case{"D:\\x.vlr", false}}) {
    EXPECT_EQ(files_.isMissing(c.path), c.missing) << c.path;
  }
  EXPECT_TRUE(handler_.errors.empty());
}

}  // namespace
}  // namespace zorlog
