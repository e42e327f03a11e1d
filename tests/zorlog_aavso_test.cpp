// The real zorlog-aavso binary, started as an observer starts it: in the folder of its
// zorlog.cfg, on files named on the command line, its report on standard output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_directory.h"
#include "tests/support/program_run.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every "\r\n" as given. The stream is a temporary, closed at the end of the
// statement, so the bytes are written out before a program started next reads them.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A folder of its own holding a zorlog.cfg that names the demo program directory.
class ZorlogAavsoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
    // Process id and test name together keep tests running side by side out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("zorlog-aavso-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    writeFile(dir_ / "zorlog.cfg", (fs::path(binaryDir()) / "demo").string() + "\r\n\\DATABAZE\r\n");
  }
  void TearDown() override {
    // TearDown runs after a skip in SetUp too, and then dir_ is still empty.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  Finished run(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{binaryDir() + "/zorlog-aavso"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return zorlog::run(command, dir_);
  }

  fs::path dir_;
};

// Two observations of SS Cyg against the demo catalogue (A 8.2, B 8.9, C 9.6) and a CCD
// observation of T CrB.
const std::string NIGHT =
    "SS Cyg    2459288.319   8.50      2021-03-14.819      ABC       A3V4B\r\n"
    "SS Cyg    2459288.330   9.00      2021-03-14.830      ABC       B1V6C :\r\n"
    "T CrB     2459288.340             2021-03-14.840      ABC\r\n";

TEST_F(ZorlogAavsoTest, ReportsANightOnStandardOutputWithTheDemoCatalogue) {
  writeFile(dir_ / "odABC.dat", NIGHT);
  const Finished f = run({"--obscode", "XYZ", "odABC.dat"});
  EXPECT_EQ(f.out,
            "#TYPE=Visual\r\n#OBSCODE=XYZ\r\n#SOFTWARE=zorlog-aavso " ZORLOG_VERSION
            "\r\n#DELIM=,\r\n#DATE=JD\r\n#OBSTYPE=Visual\r\n"
            "SS Cyg,2459288.319,8.5,K,82,89,na,A3V4B\r\n"
            "SS Cyg,2459288.330,9.0,KZ,89,96,na,B1V6C :\r\n");
  EXPECT_EQ(f.errors,
            "odABC.dat:3: left out: no brightness: a CCD observation, or an extended format "
            "that was never finished\n"
            "zorlog-aavso: 2 observations reported, 1 line left out\n");
  EXPECT_EQ(f.status, 1);
}

TEST_F(ZorlogAavsoTest, WritesANamedFileAndSaysWhatIsWrong) {
  writeFile(dir_ / "odABC.dat", NIGHT.substr(0, NIGHT.find("T CrB")));
  Finished f = run({"--obscode", "XYZ", "--output", "report.txt", "odABC.dat"});
  EXPECT_EQ(f.status, 0) << f.errors;
  EXPECT_EQ(f.out, "");
  EXPECT_EQ(readWholeFile(dir_ / "report.txt").substr(0, 14), "#TYPE=Visual\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "report.txt.new"));

  f = run({"--obscode", "XYZ", "--output", "report.txt", "odABC.dat"});
  EXPECT_EQ(f.status, 2);
  EXPECT_EQ(f.errors,
            "zorlog-aavso: \"report.txt\" exists already: name a new file for the report\n");

  f = run({"--help"});
  EXPECT_EQ(f.status, 0);
  EXPECT_NE(f.out.find("--obscode CODE"), std::string::npos);

  f = run({"--obscode", "XYZ", "--delimiter", "#", "odABC.dat"});
  EXPECT_EQ(f.status, 64);
  EXPECT_EQ(f.out, "");
  EXPECT_EQ(f.errors,
            "zorlog-aavso: --delimiter must be , ; ! or tab, not \"#\"\n"
            "Try 'zorlog-aavso --help'.\n");
}

}  // namespace
}  // namespace zorlog
