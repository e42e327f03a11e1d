// Where the installer finds its diskette: the folder it was started from, or the one
// installed beside the programs.
#include "install/diskette_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace zorlog {
namespace {

namespace fs = std::filesystem;

TEST(DisketteLocation, TheInstalledDisketteLiesRelativeToTheProgramFile) {
  EXPECT_EQ(installedDisketteFolder("/usr/bin/zorlog-install", "../share/zorlog/diskette"),
            "/usr/share/zorlog/diskette");
  EXPECT_EQ(installedDisketteFolder("/tmp/stage/opt/z/bin/zorlog-install", "../share/zorlog/diskette"),
            "/tmp/stage/opt/z/share/zorlog/diskette");
  EXPECT_EQ(installedDisketteFolder("/usr/bin/zorlog-install", "/srv/diskette/"), "/srv/diskette");
  // The host did not tell where the program lies: no installed diskette.
  EXPECT_EQ(installedDisketteFolder("", "../share/zorlog/diskette"), "");
  EXPECT_EQ(installedDisketteFolder("bin/zorlog-install", "../share/zorlog/diskette"), "");
}

TEST(DisketteLocation, TheStartFolderWinsThenTheInstalledDiskette) {
  struct Case {
    std::set<std::string> diskettes;  // the folders that hold one
    std::string installed;
    std::string chosen;
  };
  const Case cases[] = {
      {{"/home/u/floppy", "/usr/share/zorlog/diskette"}, "/usr/share/zorlog/diskette", "/home/u/floppy"},
      {{"/usr/share/zorlog/diskette"}, "/usr/share/zorlog/diskette", "/usr/share/zorlog/diskette"},
      // Neither: the start folder, so that the source check names the missing diskette.
      {{}, "/usr/share/zorlog/diskette", "/home/u/floppy"},
      {{}, "", "/home/u/floppy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen + " / " + c.installed);
    std::vector<std::string> asked;
    auto holds = [&](const std::string& folder) {
      asked.push_back(folder);
      return c.diskettes.count(folder) > 0;
    };
    EXPECT_EQ(chooseDisketteFolder("/home/u/floppy", c.installed, holds), c.chosen);
    for (const std::string& folder : asked) EXPECT_FALSE(folder.empty());
  }
}

TEST(DisketteLocation, AFolderHoldsADisketteWhenItsZorlogFolderHoldsTheList) {
  std::string pattern = (fs::temp_directory_path() / "zorlog-diskette-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  fs::create_directories(root / "exact/ZORLOG");
  std::ofstream(root / "exact/ZORLOG/install.dat") << "\\zorlog\r\n";
  fs::create_directories(root / "dos/zorlog");
  std::ofstream(root / "dos/zorlog/INSTALL.DAT") << "\\ZORLOG.EXE\r\n";
  fs::create_directories(root / "empty/ZORLOG");
  fs::create_directories(root / "folder/ZORLOG/install.dat");
  std::ofstream(root / "loose.dat") << "";

  EXPECT_TRUE(holdsDiskette((root / "exact").string()));
  EXPECT_TRUE(holdsDiskette((root / "dos").string()));
  EXPECT_FALSE(holdsDiskette((root / "empty").string()));
  EXPECT_FALSE(holdsDiskette((root / "folder").string()));  // a directory is no list
  EXPECT_FALSE(holdsDiskette((root / "missing").string()));
  EXPECT_FALSE(holdsDiskette(root.string()));
  fs::remove_all(root);
}

}  // namespace
}  // namespace zorlog
