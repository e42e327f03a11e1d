/*
 * Drives FileBytes through growing, cutting, moving and copying, and compares the bytes and the
 * closing NUL after these steps. Sizes run from nothing to 300000 so that both ordinary and mapped
 * memory can come into play.
 */
#include "platform/file_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zorlog {
namespace {

// The letters repeat every 26 bytes, so bytes lost or shifted by a reallocation show up in a
// comparison.
std::string pattern(size_t size) {
  std::string text(size, ' ');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

TEST(FileBytes, EmptyBytesAreAnEmptyTextWithItsNul) {
  const FileBytes none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.view(), "");
  EXPECT_EQ(none.c_str()[0], '\0');
  const FileBytes copied{std::string_view()};
  EXPECT_EQ(copied.view(), "");
}

// Growing from small memory into mapped memory and back keeps the bytes there, each size
// with its NUL after the last byte.
TEST(FileBytes, ResizingKeepsTheBytesAcrossSmallAndMappedMemory) {
  const std::string text = pattern(300000);
  FileBytes bytes(std::string_view(text).substr(0, 10));
  // The capacity starts at 11, so 10 fits. 65535 needs 65536 with its NUL, just the size from
  // which mapping is considered; 65536 doubles the room to 131072, and 300000 takes exactly
  // 300001.
  for (const size_t size : {size_t{10}, size_t{65535}, size_t{65536}, size_t{300000}}) {
    SCOPED_TRACE(size);
    const size_t before = bytes.size();
    bytes.resize(size);
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(before), text.begin() + static_cast<std::ptrdiff_t>(size),
              bytes.data() + before);
    EXPECT_TRUE(bytes.view() == std::string_view(text).substr(0, size));
    EXPECT_EQ(bytes.c_str()[size], '\0');
  }
  bytes.resize(5);
  EXPECT_EQ(bytes.view(), "abcde");
  EXPECT_EQ(bytes.c_str()[5], '\0') << "a cut leaves its NUL too";
}

TEST(FileBytes, MovesHandTheBytesOverAndCopiesAreTheirOwn) {
  const std::string text = pattern(100000);
  FileBytes first(text);
  const char* where = first.data();
  FileBytes second = std::move(first);
  EXPECT_EQ(second.data(), where) << "a move hands the same memory over";
  EXPECT_TRUE(second.view() == text);
  EXPECT_TRUE(first.empty());  // NOLINT: a moved-from FileBytes is empty
  EXPECT_EQ(first.c_str()[0], '\0');

  FileBytes copy = second;
  copy.data()[0] = '#';
  EXPECT_EQ(second.view()[0], 'a') << "the copy has bytes of its own";
  second = FileBytes("small");
  EXPECT_EQ(second.view(), "small");
  copy = second;
  EXPECT_EQ(copy.view(), "small");
}

}  // namespace
}  // namespace zorlog
