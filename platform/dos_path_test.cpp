#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/disk.h"

namespace zorlog {
namespace {

// A host tree given as the set of its paths.
ListDirectory listerOf(const std::set<std::string>& paths) {
  return [paths](const std::string& directory) {
    std::vector<std::string> names;
    for (const std::string& p : paths) {
      if (p != directory && parentOf(p) == directory) names.push_back(p.substr(p.rfind('/') + 1));
    }
    return names;
  };
}

const std::set<std::string> kTree = {
    "/home/u",         "/home/u/ZORLOG",  "/home/u/ZORLOG/prom.vlr", "/home/u/Data",
    "/home/u/DATA",    "/home/u/data2",   "/disk",                   "/disk/ZORLOG",
    "/disk/ZORLOG/install.dat",           "/work",                   "/work/sub",
    "/work/Mixed.Txt",
};
const DosDrives kDrives{"/disk", "/home/u"};

struct Case {
  const char* dosPath;
  const char* currentDirectory;
  const char* hostPath;  // expected when error is 0
  int error;
};

TEST(DosPathTest, MapsDosPathsOntoTheHost) {
  const Case cases[] = {
      // drive letters: C: the home directory, A: and B: the start folder, others not ready
      {"C:\\ZORLOG", "/work", "/home/u/ZORLOG", 0},
      {"c:\\zorlog\\PROM.VLR", "/work", "/home/u/ZORLOG/prom.vlr", 0},
      {"A:\\ZORLOG\\install.dat", "/work", "/disk/ZORLOG/install.dat", 0},
      {"B:/ZORLOG", "/work", "/disk/ZORLOG", 0},
      {"C:\\", "/work", "/home/u", 0},
      {"D:\\X", "/work", "", DOS_DISK_NOT_READY},
      {"z:", "/work", "", DOS_DISK_NOT_READY},
      // a drive without a separator: the current directory when it lies on that drive
      {"C:prom.vlr", "/home/u/ZORLOG", "/home/u/ZORLOG/prom.vlr", 0},
      {"C:ZORLOG", "/work", "/home/u/ZORLOG", 0},
      {"C:", "/home/u/ZORLOG", "/home/u/ZORLOG", 0},
      // both separators, mixed
      {"C:/ZORLOG\\prom.vlr", "/work", "/home/u/ZORLOG/prom.vlr", 0},
      {"\\work\\sub", "/", "/work/sub", 0},
      // relative and host-absolute paths
      {"prom.vlr", "/home/u/ZORLOG", "/home/u/ZORLOG/prom.vlr", 0},
      {"sub\\new.txt", "/work", "/work/sub/new.txt", 0},
      {"/work/sub", "/home/u", "/work/sub", 0},
      {".\\sub\\.", "/work", "/work/sub", 0},
      // ".." goes up, but never above the root of a drive
      {"..\\ZORLOG", "/home/u/Data", "/home/u/ZORLOG", 0},
      {"C:\\..\\..", "/work", "/home/u", 0},
      {"A:..", "/disk/ZORLOG", "/disk", 0},
      {"../../../..", "/work/sub", "/", 0},
      // case-blind components, the exact name preferred, then the first in name order
      {"mixed.txt", "/work", "/work/Mixed.Txt", 0},
      {"C:\\Data", "/work", "/home/u/Data", 0},
      {"C:\\DATA", "/work", "/home/u/DATA", 0},
      {"C:\\data", "/work", "/home/u/DATA", 0},
      {"C:\\DATA2", "/work", "/home/u/data2", 0},
      // a missing component keeps its spelling, and so do the ones below it
      {"C:\\Nowhere\\Prom.Vlr", "/work", "/home/u/Nowhere/Prom.Vlr", 0},
      // a trailing separator changes nothing
      {"C:\\ZORLOG\\", "/work", "/home/u/ZORLOG", 0},
      {"sub/", "/work", "/work/sub", 0},
      // names DOS cannot hold
      {"", "/work", "", DOS_BAD_FILE_NAME},
      {"a:b:c", "/work", "", DOS_BAD_FILE_NAME},
      {"od*.dat", "/work", "", DOS_BAD_FILE_NAME},
      {"x\ty", "/work", "", DOS_BAD_FILE_NAME},
      {"1:\\x", "/work", "", DOS_BAD_FILE_NAME},
  };
  ListDirectory list = listerOf(kTree);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("path \"") + c.dosPath + "\" in " + c.currentDirectory);
    HostPath mapped = toHostPath(c.dosPath, kDrives, c.currentDirectory, list);
    EXPECT_EQ(mapped.error, c.error);
    if (c.error == 0) {
      EXPECT_EQ(mapped.path, c.hostPath);
    }
  }
}

TEST(DosPathTest, NormalizesHostPaths) {
  const std::pair<const char*, const char*> cases[] = {
      {"/", "/"}, {"/a/./b//../c/", "/a/c"}, {"/..", "/"}, {"//x", "/x"},
  };
  for (const auto& [path, normal] : cases) EXPECT_EQ(normalizeHostPath(path), normal) << path;
}

TEST(DosPathTest, WithinComparesWholeComponents) {
  EXPECT_TRUE(isWithin("/home/u", "/home/u"));
  EXPECT_TRUE(isWithin("/home/u/x", "/home/u"));
  EXPECT_FALSE(isWithin("/home/user", "/home/u"));
  EXPECT_TRUE(isWithin("/anything", "/"));
}

}  // namespace
}  // namespace zorlog
