/*
 * Asks the host for the running program's path and checks it against the test binary's name, so
 * renaming that binary fails here.
 */
#include "platform/executable_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zorlog {
namespace {

TEST(ExecutablePath, IsTheFileOfThisVeryTestProgram) {
  const std::string path = executablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_EQ(std::filesystem::path(path).filename(), "platform_test");
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

}  // namespace
}  // namespace zorlog
