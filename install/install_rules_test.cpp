#include "install/install_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zorlog {
namespace {

TEST(InstallRules, WhereAnEntryGoes) {
  struct Case {
    const char* entry;
    const char* databaseSubdir;
    const char* destination;
  };
  const Case cases[] = {
      {"\\ZORLOG.EXE", "\\DATABAZE", "\\ZORLOG.EXE"},
      {"\\databaze\\X.DAT", "\\DATABAZE", "\\DATABAZE\\X.DAT"},
      {"\\databaze\\A.DAT", "\\DB", "\\DB\\A.DAT"},
      // Only the nine characters in lower case make a database entry.
      {"\\DATABAZE\\A.DAT", "\\DB", "\\DATABAZE\\A.DAT"},
      {"\\Databaze\\A.DAT", "\\DB", "\\Databaze\\A.DAT"},
      // The rest from the tenth character on, whatever it is.
      {"\\databazeX.DAT", "\\DB", "\\DBX.DAT"},
      {"\\databaze", "\\DB", "\\DB"},
      {"\\databaz", "\\DB", "\\databaz"},
  };
  for (const Case& c : cases) EXPECT_EQ(destinationOf(c.entry, c.databaseSubdir), c.destination) << c.entry;
}

TEST(InstallRules, EntriesThatWouldLeaveTheSourceOrTheTargetAreRefused) {
  struct Case {
    const char* entry;
    const char* databaseSubdir;
    bool refused;
  };
  const Case cases[] = {
      {"\\ZORLOG.EXE", "\\DATABAZE", false},
      {"\\sub\\dir\\file.txt", "\\DATABAZE", false},
      {"/unix/style", "\\DATABAZE", false},
      {"\\databaze\\X.DAT", "\\DATABAZE", false},
      {"\\a.b\\...\\.\\x", "\\DATABAZE", false},  // "..." and "." are no way up
      {"\\..\\..\\x", "\\DATABAZE", true},
      {"\\..", "\\DATABAZE", true},
      {"\\a\\..\\b", "\\DATABAZE", true},
      {"/a/../../b", "\\DATABAZE", true},
      {"\\databaze\\..\\..\\x", "\\DATABAZE", true},
      {"\\databaze\\..\\x", "\\DATABAZE", true},
      {"C:\\x", "\\DATABAZE", true},
      {"\\C:\\x", "\\DATABAZE", true},
      {"\\databazeC:x", "\\DATABAZE", true},
      // Without a leading backslash the entry would run on in the name of the directory
      // (A:\ZORLOG and x.txt make A:\ZORLOGx.txt).
      {"x.txt", "\\DATABAZE", true},
      // The typed subdirectory and the entry's rest must not join into a way up.
      {"\\databaze.\\x", "\\.", true},
      {"\\databaze.\\x", "\\DB", false},
      {"\\databaze..\\x", "\\", true},
      // What the user typed is the user's choice; only what install.dat adds is judged.
      {"\\databaze\\X.DAT", "\\..\\DB", false},
      {"\\databaze\\X.DAT", "DB", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isRefusedEntry(c.entry, c.databaseSubdir), c.refused) << c.entry << " with " << c.databaseSubdir;
  }
}

TEST(InstallRules, ConfigurationAndStartBatch) {
  EXPECT_EQ(configurationText("C:\\ZORLOG", "\\DATABAZE"), "C:\\ZORLOG\r\n\\DATABAZE\r\n");
  EXPECT_EQ(startBatchText("C:\\ZORLOG", "\\ZORLOG.EXE"), "C:\r\ncd \\\r\ncd ZORLOG\r\nZORLOG.EXE\r\n");
  EXPECT_EQ(startBatchText("C:\\MOJE\\ZORLOG", "\\zorlog"), "C:\r\ncd \\\r\ncd MOJE\\ZORLOG\r\nzorlog\r\n");
  // Too short to hold a drive and a directory: what there is.
  EXPECT_EQ(startBatchText("C:\\", "\\Z"), "C:\r\ncd \\\r\ncd \r\nZ\r\n");
  EXPECT_EQ(startBatchText("X", ""), "X\r\ncd \\\r\ncd \r\n\r\n");
}

TEST(InstallRules, TheStartScriptQuotesEveryPath) {
  EXPECT_EQ(shellQuoted("plain"), "'plain'");
  EXPECT_EQ(shellQuoted(""), "''");
  EXPECT_EQ(shellQuoted("it's"), "'it'\\''s'");
  EXPECT_EQ(shellQuoted("$(rm -rf ~) `x` \"y\" ; & | \\ *"), "'$(rm -rf ~) `x` \"y\" ; & | \\ *'");
  EXPECT_EQ(startScriptText("/home/eva/ZORLOG", "\\zorlog"),
            "#!/bin/sh\n"
            "# Starts zorlog in its program directory, as !start.bat does under DOS.\n"
            "cd -- '/home/eva/ZORLOG' || exit 1\n"
            "exec './zorlog'\n");
  EXPECT_EQ(startScriptText("/home/o'brien/MY ZORLOG", "\\BIN\\ZORLOG.EXE"),
            "#!/bin/sh\n"
            "# Starts zorlog in its program directory, as !start.bat does under DOS.\n"
            "cd -- '/home/o'\\''brien/MY ZORLOG' || exit 1\n"
            "exec './BIN/ZORLOG.EXE'\n");
}

// The script run by the shell: whatever the directory's name holds, it changes there and
// runs the program, and nothing else happens.
TEST(InstallRules, TheStartScriptRunsTheProgramInItsDirectoryWhateverItsName) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "zorlog-start-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  struct Removal {
    fs::path path;
    ~Removal() { fs::remove_all(path); }
  } removal{root};
  const fs::path directory = root / "a'b $(touch INJECTED) ;`touch INJECTED2` \"x\" & | * ~";
  fs::create_directories(directory);
  const fs::path program = directory / "zorlog";
  std::ofstream(program, std::ios::binary) << "#!/bin/sh\npwd > \"$HOME/ran-in\"\n";
  fs::permissions(program, fs::perms::owner_all);
  const fs::path script = root / "start";
  std::ofstream(script, std::ios::binary) << startScriptText(directory.string(), "\\zorlog");
  fs::permissions(script, fs::perms::owner_all);

  const std::string command = "cd '" + root.string() + "' && HOME='" + root.string() + "' ./start";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(root / "ran-in");
  std::stringstream ranIn;
  ranIn << in.rdbuf();
  EXPECT_EQ(ranIn.str(), directory.string() + "\n");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name != "INJECTED" && name != "INJECTED2") << entry.path();
  }
  EXPECT_FALSE(fs::exists("INJECTED") || fs::exists("INJECTED2"));
}

}  // namespace
}  // namespace zorlog
