/*
 * Tests the reading of output lines from single streams and from lists of files, using a virtual
 * disk and in-memory streams. The readFiles helper runs open and then read as a tool would, and
 * gathers the lines taken and the messages, so that most tests compare complete results. The last
 * test drives OutputLineFiles itself, because it has to change the disk between the two steps.
 */
#include "tools/output_line_files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/virtual_disk.h"
#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

// Holds no line end, so each test adds the one it needs: CR LF, LF, an end mark or none.
const std::string GOOD =
    handWrittenOutputLine("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "ABC", "A3V5B");

TEST(ForEachOutputLine, NumbersEveryLineAndPassesOverBlankOnes) {
  TextInputStream file(GOOD + "\r\n   \r\n\r\nshort line\n" + GOOD);
  LineReader lines(file, LONGEST_INPUT_LINE);
  std::vector<int> numbers;
  std::vector<std::string> faults;
  const LineReader::Result end = forEachOutputLine(lines, [&](int number, const OutputLineReading& r) {
    numbers.push_back(number);
    faults.push_back(r.fault);
  });
  EXPECT_EQ(end, LineReader::Result::END);
  EXPECT_EQ(numbers, (std::vector<int>{1, 4, 5}));
  // "short line" has 10 characters. A faulty line is handed over with its reason and does not stop
  // the reading.
  EXPECT_EQ(faults, (std::vector<std::string>{"", "too short: 10 columns, the UT date ends in column 48", ""}));
}

// The bytes, then a failing read instead of the end.
class FailingStream : public InputStream {
 public:
  explicit FailingStream(std::string text) : text_(std::move(text)) {}
  // The first call gives the text, as much of it as the buffer holds, and every later call fails.
  // The text should therefore fit the reader's buffer, since a remainder is never given.
  int read(char* buffer, size_t size, size_t* got) override {
    *got = 0;
    if (given_) return DOS_DEVICE_IO_ERROR;
    given_ = true;
    *got = text_.copy(buffer, size);
    return 0;
  }

 private:
  std::string text_;
  bool given_ = false;
};

// What one run left behind; `read` stays false when the opening already failed.
struct Reading {
  bool opened = false;
  bool read = false;
  std::vector<std::string> taken;  // "file:number"
  std::string messages;
};

Reading readFiles(VirtualDisk& disk, InputStream* standardInput, const std::vector<std::string>& names) {
  std::ostringstream messages;
  OutputLineFiles files("zorlog-plot", disk, standardInput, messages);
  Reading r;
  r.opened = files.open(names);
  if (r.opened)
    r.read = files.read([&](const std::string& file, int number, const OutputLineReading& reading) {
      // The lines in these tests are all meant to be good, so a line without fields fails the test
      // and shows its fault.
      EXPECT_TRUE(reading.fields) << reading.fault;
      r.taken.push_back(file + ":" + std::to_string(number));
    });
  r.messages = messages.str();
  return r;
}

TEST(OutputLineFiles, ReadsNamedFilesAndStandardInputInOrder) {
  VirtualDisk disk("/start", "/home");
  // Nothing follows the mark at the end of this file, so it must cause no message.
  disk.addFile("/start/a.dat", GOOD + "\r\n" + GOOD + "\r\n\x1a");
  // An editor's copy of a file whose mark was kept in the middle: the rest is not read.
  disk.addFile("/start/b.dat", GOOD + "\r\n" + GOOD + "\x1a\r\n" + GOOD + "\r\n\x1a");
  TextInputStream input(GOOD + "\n");
  const Reading r = readFiles(disk, &input, {"a.dat", "-", "b.dat"});
  EXPECT_TRUE(r.opened);
  EXPECT_TRUE(r.read);
  EXPECT_EQ(r.taken, (std::vector<std::string>{"a.dat:1", "a.dat:2", "(standard input):1", "b.dat:1", "b.dat:2"}));
  EXPECT_EQ(r.messages, "b.dat: text after the end-of-file mark (character 26) at line 2 not read\n");
}

TEST(OutputLineFiles, AFileThatCannotBeReadWholeIsNamedWithWhatIsWrong) {
  VirtualDisk disk("/start", "/home");
  disk.addFile("/start/a.dat", GOOD + "\r\n");
  disk.addDirectory("/start/folder");
  // The second line is 4097 characters, one more than the limit. The line before it is taken, the
  // good one after it is not.
  disk.addFile("/start/big.dat", GOOD + "\r\n" + std::string(LONGEST_INPUT_LINE + 1, 'x') + "\r\n" + GOOD);
  struct Case {
    std::vector<std::string> names;
    bool opened;
    std::vector<std::string> taken;
    std::string messages;
  };
  const Case cases[] = {
      // Every file is opened before the first is read: nothing is taken.
      {{"a.dat", "none.dat"}, false, {}, "zorlog-plot: cannot read \"none.dat\": no such file\n"},
      {{"folder"}, false, {}, "zorlog-plot: cannot read \"folder\": is a directory\n"},
      // Without a standard input, "-" is a file of that name.
      {{"-"}, false, {}, "zorlog-plot: cannot read \"-\": no such file\n"},
      {{"big.dat", "a.dat"}, true, {"big.dat:1"},
       "big.dat:2: a line longer than 4096 characters: not a file of output lines, not read further\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.front());
    const Reading r = readFiles(disk, nullptr, c.names);
    EXPECT_EQ(r.opened, c.opened);
    // True of each case: either the opening fails and read is not called, or the overlong line
    // ends the reading.
    EXPECT_FALSE(r.read);
    EXPECT_EQ(r.taken, c.taken);
    EXPECT_EQ(r.messages, c.messages);
  }
  FailingStream failing(GOOD + "\r\n" + GOOD.substr(0, 20));
  const Reading r = readFiles(disk, &failing, {"-", "a.dat"});
  EXPECT_FALSE(r.read);
  EXPECT_EQ(r.taken, std::vector<std::string>{"(standard input):1"});
  EXPECT_EQ(r.messages, "zorlog-plot: cannot read \"(standard input)\" after line 1: input/output error\n");
}

// Many files: the first ones stay open from the try on, the later ones are opened again in
// their turn, and one that has gone meanwhile is named then.
TEST(OutputLineFiles, ManyFilesAreOpenedAgainInTheirTurn) {
  VirtualDisk disk("/start", "/home");
  std::vector<std::string> names;
  // Twenty files against sixteen held open: f17.dat to f20.dat are closed after the try and must
  // be opened again.
  for (int i = 1; i <= 20; ++i) {
    names.push_back("f" + std::to_string(i) + ".dat");
    disk.addFile("/start/" + names.back(), GOOD + "\r\n");
  }
  std::ostringstream messages;
  OutputLineFiles files("zorlog-aavso", disk, nullptr, messages);
  ASSERT_TRUE(files.open(names));
  disk.failPath("f2.dat", DOS_PERMISSION_DENIED);   // held open: read all the same
  disk.failPath("f19.dat", DOS_PERMISSION_DENIED);  // opened again: refused
  int taken = 0;
  EXPECT_FALSE(files.read([&](const std::string&, int, const OutputLineReading&) { ++taken; }));
  // One line each from f1.dat to f18.dat; the refusal of f19.dat ends the run before f20.dat.
  EXPECT_EQ(taken, 18);
  EXPECT_EQ(messages.str(), "zorlog-aavso: cannot read \"f19.dat\": permission denied\n");
}

}  // namespace
}  // namespace zorlog
