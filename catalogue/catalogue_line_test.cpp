/*
 * Checks the record line from three sides: against lines spelt out in full, against the fixture's
 * catalogueRecord, and by decoding the written line again. Two helpers prepare the inputs of
 * catalogueLine: magnitudes() lays typed texts into their entries, and decoded() takes the marks
 * from an old record. The old record supplies marks alone, so its magnitudes may differ from the
 * typed ones that the new line must show. Padding and the input check have tests of their own.
 */
#include "catalogue/catalogue_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/numbers.h"
#include "tests/fixtures/catalogue_fixture.h"

namespace zorlog {
namespace {

// As char, a mark joins a std::string as one character; MARK_LETTERS is the "!" seen in the
// expected lines.
const char NUMERIC = static_cast<char>(MARK_NUMERIC);
const char LETTERS = static_cast<char>(MARK_LETTERS);

// Entries without a text stay at five blanks, which catalogueLine takes as no star. Each key must
// be an identifier that slotOfIdentifier knows, since its result is dereferenced directly.
WorkingMagnitudes magnitudes(const std::map<std::string, std::string>& byIdentifier) {
  WorkingMagnitudes working;
  working.fill(std::string(MAGNITUDE_COLUMNS, ' '));
  for (const auto& [id, text] : byIdentifier)
    working[static_cast<size_t>(*slotOfIdentifier(id))] = magnitudeColumns(text);
  return working;
}

// A record no longer than the name columns has no fields, and substr would throw for a start
// beyond its end. The table then stays unset, so every entry written from it gets the chosen mark.
ComparisonTable decoded(const std::string& record) {
  ComparisonTable table;
  decodeComparisonStars(record.size() > NAME_COLUMNS ? record.substr(NAME_COLUMNS) : "", table);
  return table;
}

TEST(MagnitudeColumns, PadsAndCutsToFiveCharacters) {
  EXPECT_EQ(magnitudeColumns("9.5"), "9.5  ");
  EXPECT_EQ(magnitudeColumns(""), "     ");
  EXPECT_EQ(magnitudeColumns("10.45"), "10.45");
  EXPECT_EQ(magnitudeColumns("12.345"), "12.34");
}

TEST(IsMagnitudeText, TakesDigitsWithOnePointOrBlanksAlone) {
  struct Case {
    const char* text;
    bool magnitude;
  };
  // "10.255" is a well-formed number refused for its six characters alone, and "." is refused for
  // having no digit.
  const Case cases[] = {
      {"8.5", true},    {"10.25", true}, {"9", true},      {"12.", true},    {".5", true},
      {"8.5  ", true},  {" 8.5", true},  {"", true},       {"     ", true},  // no comparison star
      {"8.8.6", false}, {"8.", true},    {"8 6", false},   {"9a", false},    {".", false},
      {"-1.2", false},  {"+9", false},   {"10.255", false}, {"9,5", false},  {"1..", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE('"' + std::string(c.text) + '"');
    EXPECT_EQ(isMagnitudeText(c.text), c.magnitude);
  }
}

struct LineCase {
  const char* what;
  std::string name;
  std::string oldRecord;  // the star's record before editing: where the marks come from
  std::map<std::string, std::string> magnitudes;
  unsigned char chosenMark;
  std::string line;
};

TEST(CatalogueLine, WritesTheFieldsOfTheEditedStar) {
  // The marks in oldRecord must sit in the right column to be decoded: in "R CrB       A 5.8  !"
  // the field starts in column 13, so its column 8 is column 20 of the record.
  const LineCase cases[] = {
      {"a changed magnitude gets the newly chosen mark, and so do the others",
       "R CrB", "R CrB       A 5.8  !  B 6.4  !", {{"A", "5.9"}, {"B", "6.4"}}, MARK_NUMERIC,
       std::string("R CrB       A 5.9  ") + NUMERIC + "  B 6.4  " + NUMERIC},
      {"an entry without a mark is written without one, the blanks at the end cut",
       "CH Cyg", "CH Cyg      A 5.9  !  C 7.4", {{"A", "5.9"}, {"C", "7.4"}}, MARK_LETTERS,
       "CH Cyg      A 5.9  !  C 7.4"},
      {"a mark-less entry in the middle keeps its blank mark column",
       "CH Cyg", "CH Cyg      C 7.4     D 8.2  !", {{"C", "7.4"}, {"D", "8.2"}}, MARK_LETTERS,
       "CH Cyg      C 7.4     D 8.2  !"},
      {"two-letter identifiers carry the mark in field column 9",
       "U Gem", "U Gem       ZA12.2  ! AE13.0  !", {{"ZA", "12.2"}, {"AE", "13.0"}}, MARK_NUMERIC,
       std::string("U Gem       ZA12.2  ") + NUMERIC + " AE13.0  " + NUMERIC},
      {"an entry added to an existing star gets the chosen mark",
       "R CrB", "R CrB       A 5.8", {{"A", "5.8"}, {"C", "7.0"}}, MARK_LETTERS,
       "R CrB       A 5.8     C 7.0  !"},
      {"entries in the order of the table, whatever the order of the old record",
       "X Cam", "X Cam       B 9.0  !  A 8.1  !", {{"B", "9.0"}, {"A", "8.1"}, {"AD", "11.4"}},
       MARK_LETTERS, "X Cam       A 8.1  !  B 9.0  !  AD11.4  !"},
      {"five-character magnitudes fill their columns", "R Cas", "",
       {{"A", "10.45"}, {"ZB", "11.25"}}, MARK_LETTERS, "R Cas       A 10.45!  ZB11.25 !"},
      {"values of 0 hold no star: blanks, zeros, text without a number", "Z UMa", "",
       {{"A", "0"}, {"B", "0.0"}, {"C", "x"}, {"D", "-"}, {"E", "6.4"}}, MARK_LETTERS,
       "Z UMa       E 6.4  !"},
      {"O and V are never written", "R Sct", "R Sct       O 7.0  !  V 7.5  !",
       {{"O", "7.0"}, {"V", "7.5"}, {"P", "8.0"}}, MARK_LETTERS, "R Sct       P 8.0  !"},
      {"a new star with no magnitude at all is its name alone", "NSV 1234", "", {}, MARK_NUMERIC,
       "NSV 1234"},
      {"a name of 12 columns", "ABCDEFGHIJKL", "", {{"A", "5"}}, MARK_LETTERS,
       "ABCDEFGHIJKLA 5    !"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(catalogueLine(c.name, magnitudes(c.magnitudes), decoded(c.oldRecord), c.chosenMark),
              c.line);
  }
}

TEST(CatalogueLine, IsLaidOutAsTheCatalogueWritesItsRecords) {
  // A default table has every mark unset, so all four fields take the chosen mark, as for a new
  // star.
  const std::string line =
      catalogueLine("SS Cyg", magnitudes({{"A", "8.2"}, {"B", "8.9"}, {"ZA", "9.6"}, {"AC", "10.4"}}),
                    ComparisonTable{}, MARK_LETTERS);
  EXPECT_EQ(line, catalogueRecord("SS Cyg", {{"A", "8.2", LETTERS},
                                             {"B", "8.9", LETTERS},
                                             {"ZA", "9.6", LETTERS},
                                             {"AC", "10.4", LETTERS}}));
}

TEST(CatalogueLine, DecodesBackToTheEditedMagnitudesAndMarks) {
  // Every shown entry filled; every third one had no mark in the old record.
  std::map<std::string, std::string> typed;
  std::string oldRecord = "ALL         ";
  for (int e = 1; e <= COMPARISON_SLOTS; ++e) {
    if (e == 15 || e == 22) continue;
    const std::string id = identifierOfSlot(e);
    // The values run in quarters from 2.25 (entry 1) to 11 (entry 36), which a float holds exactly
    // and five characters can show; substr(1) leaves out the first character numberToText gives.
    typed[id] = numberToText(static_cast<float>(e) / 4.0f + 2.0f).substr(1);
    // An x is neither of the two marks, so the decoder has to record MARK_NONE for that entry.
    const char oldMark = e % 3 == 0 ? 'x' : LETTERS;
    // Each field must be 10 columns wide, or those after it would be decoded from the wrong place:
    // 1+1+5+1+2 for one letter, 2+6+1+1 for two.
    oldRecord += (id.size() == 1 ? id + " " + "1.0  " + oldMark + "  " : id + "1.0   " + oldMark + " ");
  }
  const ComparisonTable before = decoded(oldRecord);
  const std::string line = catalogueLine("ALL", magnitudes(typed), before, MARK_NUMERIC);
  const ComparisonTable after = decoded(line);
  for (int e = 1; e <= COMPARISON_SLOTS; ++e) {
    SCOPED_TRACE("entry " + identifierOfSlot(e));
    if (e == 15 || e == 22) {
      EXPECT_EQ(after[e].mark, MARK_UNSET);
      continue;
    }
    // Compared as numbers because the decoded text may carry padding blanks that the typed text
    // lacks.
    EXPECT_EQ(textToNumber(after[e].magnitudeText), textToNumber(typed[identifierOfSlot(e)]));
    EXPECT_EQ(after[e].mark, e % 3 == 0 ? MARK_NONE : MARK_NUMERIC);
  }
}

}  // namespace
}  // namespace zorlog
