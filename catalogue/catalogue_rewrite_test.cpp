/*
 * Checks the rewriting from two directions: the exact text written, and the records the loader
 * reads from that text. REWRITE_CASES serves both tests; each case gives an old text, a star name
 * and the text expected when NEW_LINE is put in. The helpers fileOf, records and replaced work on
 * text in memory, so no catalogue file is needed. The quoting done by recordLine is also tested by
 * itself.
 */
#include "catalogue/catalogue_rewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/star_catalogue.h"
#include "common/text_file.h"
#include "tests/fixtures/catalogue_fixture.h"

namespace zorlog {
namespace {

// The callback runs on a read error, and FAIL in it marks the running test as failed, so a read
// past the end does not go unnoticed.
InputFile fileOf(const std::string& text) {
  return InputFile(text, [](int errorNumber) { FAIL() << "read failed with " << errorNumber; });
}

// The records the catalogue loader reads from a text.
std::vector<std::string> records(const std::string& text) {
  InputFile file = fileOf(text);
  std::vector<std::string> read;
  while (!file.atEnd()) read.push_back(file.readField());
  return read;
}

// Rewriting reads the file through to its end, so each call starts from a fresh one.
std::string replaced(const std::string& old, const std::string& name, const std::string& newLine) {
  InputFile file = fileOf(old);
  return catalogueWithStarReplaced(file, name, newLine);
}

TEST(CatalogueWithStarReplaced, ChangesOnlyTheEditedLineOfAPlainCatalogue) {
  const std::string old = generatedCatalogueText(60);
  const std::string newLine = "STAR0017    A 5.1  !  B 6.3  !";
  std::vector<std::string> lines;
  for (int i = 1; i <= 60; ++i) lines.push_back(i == 17 ? newLine : generatedRecord(i));
  // The name is given in small letters: it still has to find STAR0017, and the other 59 records
  // must come through unchanged.
  EXPECT_EQ(replaced(old, "star0017", newLine), catalogueFileText(lines));
  // A name that is not there changes nothing.
  EXPECT_EQ(replaced(old, "STAR0061", newLine), old);
}

struct RewriteCase {
  const char* what;
  std::string old;
  std::string name;
  std::string written;
};

// Must stand before REWRITE_CASES: both are built at start-up in the order of their definition,
// and the cases join NEW_LINE into their texts.
const std::string NEW_LINE = "R CrB       A 5.9  !";

// The literal with character 26 is split before the B because B is a hex digit and would be taken
// into the escape.
const RewriteCase REWRITE_CASES[] = {
    {"name matched without regard to letter case, spelt anew",
     "r crb       A 5.8  !\r\nSS Cyg\r\n", "R CrB", NEW_LINE + "\r\nSS Cyg\r\n"},
    {"every record of that name is replaced",
     "R CrB       A 5.8\r\nT CrB\r\nR CRB       B 6.4\r\n", "R CrB",
     NEW_LINE + "\r\nT CrB\r\n" + NEW_LINE + "\r\n"},
    {"only whole names in columns 1-12 match",
     "R CrB2      A 5.8\r\nR CrB A 5.8\r\nR Cr\r\nR CrB\r\n", "R CrB",
     "R CrB2      A 5.8\r\nR CrB A 5.8\r\nR Cr\r\n" + NEW_LINE + "\r\n"},
    {"blanks in front of a record are dropped",
     "   SS Cyg      A 8.2\r\n  R CrB\r\n", "R CrB", "SS Cyg      A 8.2\r\n" + NEW_LINE + "\r\n"},
    {"a line holding a comma becomes two lines",
     "R Aql       A 5.9,B 6.8\r\nR CrB\r\n", "R CrB", "R Aql       A 5.9\r\nB 6.8\r\n" + NEW_LINE + "\r\n"},
    {"quotes that are not needed are dropped",
     "\"SS Cyg      A 8.2\"\r\n", "R CrB", "SS Cyg      A 8.2\r\n"},
    {"a quoted record that would not read back plainly keeps its quotes",
     "\"R,Aql      A 5.9\"\r\n\"  W Cyg\"\r\n\"X\r\nY\"\r\n\"\tZ\"\r\n", "R CrB",
     "\"R,Aql      A 5.9\"\r\n\"  W Cyg\"\r\n\"X\r\nY\"\r\n\"\tZ\"\r\n"},
    {"tabs of a plain record are dropped", "SS\tCyg\r\n", "R CrB", "SSCyg\r\n"},
    {"empty lines stay", "A\r\n\r\nB\r\n", "R CrB", "A\r\n\r\nB\r\n"},
    {"Unix line ends become CR LF", "A\nR CrB\nB\n", "R CrB", "A\r\n" + NEW_LINE + "\r\nB\r\n"},
    {"a last line without its line end gets one", "A\r\nB", "R CrB", "A\r\nB\r\n"},
    {"nothing after a character 26", "A\r\nR CrB\r\n\x1a" "B\r\n", "R CrB", "A\r\n" + NEW_LINE + "\r\n"},
    {"an empty catalogue stays empty", "", "R CrB", ""},
    {"an empty name matches nothing, not even an empty record", "\r\nA\r\n", "", "\r\nA\r\n"},
};

TEST(CatalogueWithStarReplaced, WritesEveryOtherRecordAsTheLoaderReadsIt) {
  for (const RewriteCase& c : REWRITE_CASES) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(replaced(c.old, c.name, NEW_LINE), c.written);
  }
}

TEST(CatalogueWithStarReplaced, TheLoaderReadsTheSameRecordsWithTheEditedOneReplaced) {
  for (const RewriteCase& c : REWRITE_CASES) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected;
    for (const std::string& record : records(c.old)) {
      // This is the condition catalogueWithStarReplaced uses itself, so the test proves the
      // reading back; which names match is settled by the texts written out in REWRITE_CASES.
      const bool edited = !c.name.empty() && isSameStarName(nameOfRecord(record), c.name);
      expected.push_back(edited ? NEW_LINE : record);
    }
    EXPECT_EQ(records(replaced(c.old, c.name, NEW_LINE)), expected);
  }
}

TEST(RecordLine, QuotesOnlyWhatWouldNotReadBackPlainly) {
  // A double quote inside a record is an ordinary character to the reader; only one at the start
  // opens a quoted field.
  const std::pair<std::string, std::string> cases[] = {
      {"R CrB       A 5.8  !", "R CrB       A 5.8  !"},
      {"", ""},
      {"A \"quote\" inside", "A \"quote\" inside"},
      {"R,CrB", "\"R,CrB\""},
      {" R CrB", "\" R CrB\""},
      {"X\r\nY", "\"X\r\nY\""},
      {"X\tY", "\"X\tY\""},
      {"\"A", "\"A"},  // begins with a quote and can hold no other: left as it is
  };
  for (const auto& [record, line] : cases) EXPECT_EQ(recordLine(record), line) << record;
}

TEST(RecordLine, ANewStarsLineReadsBackAsItself) {
  // Read plainly, the comma would split the first text into two records and the second would lose
  // its leading blank; the record A in front shows that the line before is left alone.
  for (const std::string line : {"R,CrB       A 5.8  !", " X          A 5.8", "NSV 1234"})
    EXPECT_EQ(records("A\r\n" + recordLine(line) + "\r\n"), (std::vector<std::string>{"A", line})) << line;
}

}  // namespace
}  // namespace zorlog
