#include "common/text_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

struct Recorder {
  std::vector<int> errors;
  ErrorReport report() {
    return [this](int errorNumber) { errors.push_back(errorNumber); };
  }
};

std::vector<std::string> allFields(std::string_view bytes, std::vector<int>* errors) {
  Recorder recorder;
  InputFile file(std::string(bytes), recorder.report());
  std::vector<std::string> fields;
  while (!file.atEnd() && fields.size() < 100) fields.push_back(file.readField());
  *errors = recorder.errors;
  return fields;
}

std::vector<std::string> allLines(std::string_view bytes, std::vector<int>* errors) {
  Recorder recorder;
  InputFile file(std::string(bytes), recorder.report());
  std::vector<std::string> lines;
  while (!file.atEnd() && lines.size() < 100) lines.push_back(file.readLine());
  *errors = recorder.errors;
  return lines;
}

using Texts = std::vector<std::string>;
using namespace std::literals;

TEST(InputFileTest, ReadFieldSplitsAtCommasAndLineEnds) {
  const std::pair<std::string_view, Texts> cases[] = {
      // blanks inside and at the end of a field stay; blanks before it are skipped
      {"R CrB       A 5.8  !   \r\n   AG Dra\r\n", {"R CrB       A 5.8  !   ", "AG Dra"}},
      // a comma ends a field, and the rest of its line is the next one
      {"C:\\ZORLOG,X\r\nsecond\r\n", {"C:\\ZORLOG", "X", "second"}},
      {"a,\r\n", {"a", ""}},
      {",,", {"", ""}},  // the comma that ends the file leaves nothing behind
      // a quoted field keeps its commas; blanks and tabs after the quote are passed over
      {"\"C:\\MY,DIR\" \t\r\nnext", {"C:\\MY,DIR", "next"}},
      {"  \"quoted\"  , after", {"quoted", "after"}},
      {"\"\"\r\n", {""}},
      {"\"AB\"CD\r\n", {"AB", "CD"}},
      // a quote that opens no field is an ordinary character
      {"ab\"c\"d", {"ab\"c\"d"}},
      // an unclosed quote runs to the end of the file, line ends and all
      {"\"abc\r\ndef", {"abc\r\ndef"}},
      // tabs inside an unquoted field are dropped
      {"a\tb c \r\n", {"ab c "}},
      // an empty line is an empty field
      {"a\r\n\r\nb", {"a", "", "b"}},
      // a last line without a line end is read to the end of the file
      {"C:\\ZORLOG", {"C:\\ZORLOG"}},
      // a final line end ends the file: exactly one record
      {"A\r\n", {"A"}},
      // character 26 ends the file
      {"A\r\n\x1a" "B\r\n", {"A"}},
      {"A\x1a\r\n", {"A"}},
      {"\x1a", {}},
      {"", {}},
      // a lone CR is a line end as well
      {"a\rb", {"a", "b"}},
      // a NUL byte is an ordinary character, inside a field and at the end of the file
      {"a\0b,c\0"sv, {"a\0b"s, "c\0"s}},
      {"\0\r\n\0"sv, {"\0"s, "\0"s}},
      // fields with tabs one after the other: each keeps its own text
      {"a\tb,\tc\t\r\nd", {"ab", "c", "d"}},
  };
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    std::vector<int> errors;
    EXPECT_EQ(allFields(bytes, &errors), expected);
    EXPECT_TRUE(errors.empty());
  }
}

TEST(InputFileTest, AFileEditedOnUnixReadsAsOneEditedOnDos) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"R CrB\r\nAG Dra\r\n", "R CrB\nAG Dra\n"},
      {"a\r\n\r\nb\r\n", "a\n\nb\n"},
      {"\"A\"\r\nB\r\n", "\"A\"\nB\n"},
      {"\"A\"\r\n\r\nB", "\"A\"\n\nB"},
      {"x,\r\n,y\r\n", "x,\n,y\n"},
  };
  for (const auto& [dos, unix] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(unix)));
    std::vector<int> errors;
    Texts fromDos = allFields(dos, &errors);
    EXPECT_EQ(allFields(unix, &errors), fromDos);
    Texts linesFromDos = allLines(dos, &errors);
    EXPECT_EQ(allLines(unix, &errors), linesFromDos);
  }
}

TEST(InputFileTest, ReadLineTakesWholeLines) {
  const std::pair<std::string_view, Texts> cases[] = {
      {"a, \"b\" c\r\nd\n\x1aX", {"a, \"b\" c", "d"}},
      {"  lead\ttab  \r\n", {"  lead\ttab  "}},
      {"\r\n\r\n", {"", ""}},
      {"last", {"last"}},
      {"a\0,b\r\n\0"sv, {"a\0,b"s, "\0"s}},
  };
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    std::vector<int> errors;
    EXPECT_EQ(allLines(bytes, &errors), expected);
    EXPECT_TRUE(errors.empty());
  }
}

TEST(InputFileTest, ReadingPastTheEndIsErrorSixtyTwo) {
  Recorder recorder;
  InputFile file("A\r\n", recorder.report());
  EXPECT_FALSE(file.atEnd());
  EXPECT_EQ(file.readField(), "A");
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(file.readField(), "");
  EXPECT_EQ(file.readLine(), "");
  EXPECT_EQ(recorder.errors, (std::vector<int>{DOS_READ_PAST_END, DOS_READ_PAST_END}));

  InputFile empty("", recorder.report());
  EXPECT_TRUE(empty.atEnd());
  empty.readField();
  EXPECT_EQ(recorder.errors.back(), DOS_READ_PAST_END);

  // Blanks alone are something left: an empty field, no failure.
  recorder.errors.clear();
  InputFile blanks("A\r\n   ", recorder.report());
  EXPECT_EQ(blanks.readField(), "A");
  EXPECT_FALSE(blanks.atEnd());
  EXPECT_EQ(blanks.readField(), "");
  EXPECT_TRUE(blanks.atEnd());
  EXPECT_TRUE(recorder.errors.empty());
}

TEST(InputFileTest, AClosedFileIsABadFileNumber) {
  Recorder recorder;
  InputFile file("A\r\nB\r\n", recorder.report());
  file.close();
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(file.readLine(), "");
  EXPECT_EQ(recorder.errors, (std::vector<int>{DOS_BAD_FILE_NUMBER}));
}

class OutputFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<OutputFile> open(const std::string& path) {
    std::unique_ptr<OutputStream> stream;
    EXPECT_EQ(disk_.openForWriting(path, &stream), 0);
    return std::make_unique<OutputFile>(std::move(stream), recorder_.report());
  }
  VirtualDisk disk_{"/start", "/home"};
  Recorder recorder_;
};

TEST_F(OutputFileTest, LinesEndWithCrLfAndReachTheDiskAtOnce) {
  std::unique_ptr<OutputFile> file = open("C:\\zaloha.vlr");
  file->writeLine("first, \"line\"");
  EXPECT_EQ(disk_.file("/home/zaloha.vlr"), "first, \"line\"\r\n");
  file->write("raw\n");
  file->writeLine(std::string("\xb1\xdb", 2));  // bytes above 127 as they are
  file->writeLine("");
  EXPECT_EQ(disk_.file("/home/zaloha.vlr"), "first, \"line\"\r\nraw\n\xb1\xdb\r\n\r\n");
  file->close();
  file->writeLine("late");
  EXPECT_EQ(recorder_.errors, (std::vector<int>{DOS_BAD_FILE_NUMBER}));
  EXPECT_EQ(disk_.file("/home/zaloha.vlr"), "first, \"line\"\r\nraw\n\xb1\xdb\r\n\r\n");
}

TEST_F(OutputFileTest, AFullDiskIsReportedAsSixtyOne) {
  std::unique_ptr<OutputFile> file = open("C:\\zaloha.vlr");
  disk_.setDiskFullAfter(10);
  file->writeLine("12345678");
  EXPECT_TRUE(recorder_.errors.empty());
  file->writeLine("abc");
  file->writeLine("def");
  EXPECT_EQ(recorder_.errors, (std::vector<int>{DOS_DISK_FULL, DOS_DISK_FULL}));
  EXPECT_EQ(disk_.file("/home/zaloha.vlr"), "12345678\r\n");
}

TEST_F(OutputFileTest, ItClosesOnDestruction) {
  open("C:\\a.dat")->writeLine("x");
  EXPECT_EQ(disk_.file("/home/a.dat"), "x\r\n");
  EXPECT_TRUE(recorder_.errors.empty());
}

}  // namespace
}  // namespace zorlog
