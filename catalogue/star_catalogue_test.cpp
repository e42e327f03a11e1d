/*
 * Exercises the comparison-star catalogue from single identifiers up to the data files it is
 * shipped with. Literal records go in through addCatalogueRecord and are read back as names,
 * decoded tables or search results, with expectTable comparing a whole table at once. The last two
 * tests read files from the distribution directory, found through the ZORLOG_SOURCE_DIR
 * environment variable, and split them with crLfLines before looking at their content.
 */
#include "catalogue/star_catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zorlog {
namespace {

// A string rather than a character, so that cases can append the mark to a record literal with +.
const std::string NUMERIC(1, static_cast<char>(MARK_NUMERIC));

struct Expected {
  // Compared exactly as stored, padding included: the field "A 5.8  !" gives "5.8  ", not "5.8".
  std::string magnitudeText;
  unsigned char mark;
};

// Every entry not listed must be empty and unset.
void expectTable(const ComparisonTable& table, const std::map<int, Expected>& filled) {
  for (int slot = 1; slot <= COMPARISON_SLOTS; ++slot) {
    SCOPED_TRACE("entry " + std::to_string(slot) + " (" + identifierOfSlot(slot) + ")");
    const auto it = filled.find(slot);
    if (it == filled.end()) {
      // MARK_UNSET means no field filled the entry; a field that was there without a valid mark
      // leaves MARK_NONE instead, so the two must not be mixed up in the expected tables.
      EXPECT_EQ(table[slot].magnitudeText, "");
      EXPECT_EQ(table[slot].mark, MARK_UNSET);
    } else {
      EXPECT_EQ(table[slot].magnitudeText, it->second.magnitudeText);
      EXPECT_EQ(table[slot].mark, it->second.mark);
    }
  }
}

TEST(SlotOfIdentifier, MapsTheThirtySixIdentifiersBothWays) {
  const std::pair<std::string, int> known[] = {{"A", 1},   {"C", 3},   {"O", 15},  {"V", 22},
                                               {"Z", 26},  {"ZA", 27}, {"ZC", 29}, {"ZE", 31},
                                               {"AA", 32}, {"AE", 36}};
  // These pairs pin the actual numbers. The round trip over all 36 slots below would also pass if
  // both functions shared the same wrong order.
  for (const auto& [id, slot] : known) {
    EXPECT_EQ(slotOfIdentifier(id), slot) << id;
    EXPECT_EQ(identifierOfSlot(slot), id) << slot;
  }
  for (int slot = 1; slot <= COMPARISON_SLOTS; ++slot)
    EXPECT_EQ(slotOfIdentifier(identifierOfSlot(slot)), slot) << slot;
}

TEST(SlotOfIdentifier, HasNoEntryForOtherTexts) {
  // Mostly near misses: "@" and "[" are the neighbours of A and Z in ASCII, "ZF" and "AF" are one
  // past the last second letter E, and "BC" starts with a letter that has no pairs. Lower case is
  // refused here because the decoder capitalises before it asks.
  for (const std::string id :
       {"", " ", "a", "za", "ZF", "AF", "BC", "AZ", "ZAA", "0", "@", "[", "64", "\x8e"})
    EXPECT_EQ(slotOfIdentifier(id), std::nullopt) << '"' << id << '"';
  for (int slot : {-1, 0, 37}) EXPECT_EQ(identifierOfSlot(slot), "") << slot;
}

struct DecodeCase {
  const char* what;
  std::string record;
  std::string name;
  std::map<int, Expected> entries;
};

TEST(DecodeComparisonStars, DecodesTheFieldsOfOneRecord) {
  // Columns count from the start of each 10-column field, the first of which begins at column 13
  // of the record. In "ZC7.1     D 8.0  " the blanks after 7.1 fill the ZC field up to its tenth
  // column, so D starts the next one; a blank too many or too few would shift every later field.
  const DecodeCase cases[] = {
      {"two letter fields marked for letters",
       "R CrB       A 5.8  !  B 6.4  !",
       "R CrB",
       {{1, {"5.8  ", '!'}}, {2, {"6.4  ", '!'}}}},
      {"pair with the numeric mark in column 9",
       "SS Cyg      ZC7.1   " + NUMERIC,
       "SS Cyg",
       {{29, {"7.1  ", MARK_NUMERIC}}}},
      {"pair with a blank in column 9",
       "SS Cyg      ZC7.1     D 8.0  " + NUMERIC,
       "SS Cyg",
       {{29, {"7.1  ", MARK_NONE}}, {4, {"8.0  ", MARK_NUMERIC}}}},
      {"pair with its mark in the letter column 8",
       "U Gem       ZC7.1  !",
       "U Gem",
       {{29, {"7.1  ", MARK_NONE}}}},
      {"letter with its mark in the pair column 9",
       "U Gem       A 9.1   !",
       "U Gem",
       {{1, {"9.1  ", MARK_NONE}}}},
      {"lower-case identifiers",
       "chi Cyg     c 6.1  !  zb7.2   !",
       "chi Cyg",
       {{3, {"6.1  ", '!'}}, {28, {"7.2  ", '!'}}}},
      {"pairs and numbers that are no identifiers",
       "T CrB       A 5.0  !  ZF6.0   ! AF6.1   ! BC6.2   ! 64 6.3  ! D 6.4  !",
       "T CrB",
       {{1, {"5.0  ", '!'}}, {4, {"6.4  ", '!'}}}},
      {"fields starting with blanks, a sign or code-page letters",
       "R Leo       "
       "  5.0  !  "
       "-1 5.1 !  "
       "\x84 5.2  !  "
       "\xad 5.3  !  "
       "E 5.4  !",
       "R Leo",
       {{5, {"5.4  ", '!'}}}},
      {"O and V are accepted",
       "R Sct       O 7.0  !  V 7.5  !",
       "R Sct",
       {{15, {"7.0  ", '!'}}, {22, {"7.5  ", '!'}}}},
      {"last field cut short",
       "RS Oph      A 9.9  !  D 8.2",
       "RS Oph",
       {{1, {"9.9  ", '!'}}, {4, {"8.2", MARK_NONE}}}},
      {"a later field replaces an earlier one",
       "Z UMa       A 5.0  !  A 6.0",
       "Z UMa",
       {{1, {"6.0", MARK_NONE}}}},
      {"five-character magnitude and any other mark",
       "R Cas       A 10.45!  B 11.2 x",
       "R Cas",
       {{1, {"10.45", '!'}}, {2, {"11.2 ", MARK_NONE}}}},
      {"an identifier alone at the end",
       "R Hya       B 6.0  !  A",
       "R Hya",
       {{1, {"", MARK_NONE}}, {2, {"6.0  ", '!'}}}},
      {"name exactly 12 columns", "ABCDEFGHIJKL", "ABCDEFGHIJKL", {}},
      {"name with its trailing blanks", "AG Dra      ", "AG Dra", {}},
      {"line shorter than the name field", "Mira", "Mira", {}},
      {"blanks inside the name stay", "V  CVn      A 5.0", "V  CVn", {{1, {"5.0", MARK_NONE}}}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    StarCatalogue catalogue;
    // Fatal on failure, because name(1) would throw on a catalogue without records.
    ASSERT_TRUE(addCatalogueRecord(catalogue, c.record));
    ASSERT_EQ(catalogue.count, 1);
    EXPECT_EQ(catalogue.name(1), c.name);
    // substr throws when its start lies beyond the end, as it would for the four characters of
    // "Mira"; such a record has an empty comparison text.
    EXPECT_EQ(catalogue.comparisonText(1), c.record.size() > 12 ? c.record.substr(12) : "");
    ComparisonTable table;
    decodeComparisonStars(catalogue.comparisonText(1), table);
    expectTable(table, c.entries);
  }
}

TEST(DecodeComparisonStars, EmptiesWhatTheStarDecodedBeforeHad) {
  ComparisonTable table;
  // The table is deliberately shared by the three decodings. This one fills entries 1, 2 and 27;
  // the next text names only B, so 1 and 27 must come back unset.
  decodeComparisonStars("A 5.8  !  B 6.4  !  ZA7.0   !", table);
  decodeComparisonStars("B 9.1  " + NUMERIC, table);
  expectTable(table, {{2, {"9.1  ", MARK_NUMERIC}}});
  // With no field to read, the entries still have to be emptied.
  decodeComparisonStars("", table);
  expectTable(table, {});
}

TEST(FindStar, MatchesWholeNamesWithoutRegardToLetterCase) {
  StarCatalogue catalogue;
  // Adding does not refuse a repeated name, so "r crb" becomes record 3 and is hidden from
  // searches behind record 1.
  for (const char* record : {"R CrB       A 5.8", "SS Cyg", "r crb       A 9.9", "AG Dra      "})
    ASSERT_TRUE(addCatalogueRecord(catalogue, record));
  const std::pair<std::string, std::optional<int>> lookups[] = {
      {"R CrB", 1},  // the first of two equal names
      {"r CRB", 1},
      {"ss cyg", 2},
      {"AG DRA", 4},  // trailing blanks were removed
      {"R Cr", std::nullopt},
      {"R CrB ", std::nullopt},
      {" R CrB", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, position] : lookups)
    EXPECT_EQ(findStar(catalogue, name), position) << name;

  // A catalogue set back to no records holds none of them, and is filled from the start.
  catalogue.count = 0;
  // The search is bounded by count, so the old record is not found although its text is still
  // stored.
  EXPECT_EQ(findStar(catalogue, "SS Cyg"), std::nullopt);
  // Adding first cuts the stored places down to count, here 0, which makes this record number 1.
  ASSERT_TRUE(addCatalogueRecord(catalogue, "Mira        A 5.0"));
  EXPECT_EQ(findStar(catalogue, "Mira"), 1);
  EXPECT_EQ(findStar(catalogue, "R CrB"), std::nullopt);
}

TEST(AddCatalogueRecord, NeverStoresMoreThanMaxStars) {
  StarCatalogue catalogue;
  // Ten blanks bring "S1" to exactly 12 columns. Longer names push the A field to the right, up to
  // three columns for "S2500", which does not matter here as only names and the count are checked.
  for (int i = 1; i <= MAX_STARS; ++i)
    ASSERT_TRUE(addCatalogueRecord(catalogue, "S" + std::to_string(i) + "          A 5.0")) << i;
  EXPECT_FALSE(addCatalogueRecord(catalogue, "ONE TOO MANY A 5.0"));
  EXPECT_EQ(catalogue.count, MAX_STARS);
  EXPECT_EQ(catalogue.name(MAX_STARS), "S2500");
  EXPECT_EQ(findStar(catalogue, "ONE TOO MANY"), std::nullopt);
}

// The bytes of a file shipped in distribution/.
std::string distributionFile(const std::string& name) {
  const char* source = std::getenv("ZORLOG_SOURCE_DIR");
  if (source == nullptr) {
    // A fatal ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // and an empty text returned.
    ADD_FAILURE() << "ZORLOG_SOURCE_DIR is not set";
    return {};
  }
  // Binary mode keeps CR LF as it stands on platforms that would otherwise translate it.
  std::ifstream in(std::string(source) + "/distribution/" + name, std::ios::binary);
  if (!in) ADD_FAILURE() << "cannot read distribution/" << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a data file, checking that every line, the last one included, ends with
// CR LF and that no lone CR or LF and no end-of-file character occur.
std::vector<std::string> crLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line " << lines.size() + 1 << " has no CR LF line end";
      break;
    }
    const std::string line = text.substr(from, end - from);
    // The line ends at the first CR LF pair, so a lone CR or LF before it is still inside the line
    // and shows up here.
    EXPECT_EQ(line.find_first_of("\r\n\x1a"), std::string::npos)
        << "stray CR, LF or end-of-file character in line " << lines.size() + 1;
    lines.push_back(line);
    from = end + 2;
  }
  return lines;
}

TEST(ShippedCatalogue, IsACatalogueOfWellFormedStars) {
  const std::vector<std::string> lines = crLfLines(distributionFile("prom.vlr"));
  EXPECT_GE(lines.size(), 20u);
  EXPECT_LE(lines.size(), 40u);

  StarCatalogue catalogue;
  std::set<unsigned char> marks;
  bool pairSeen = false;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // Read back by readField, each line is one record exactly as it stands.
    EXPECT_EQ(line.find_first_of(",\""), std::string::npos);
    // Fatal, since front() and back() below are undefined on an empty string.
    ASSERT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ') << "trailing blanks";
    ASSERT_TRUE(addCatalogueRecord(catalogue, line));
    const int star = catalogue.count;
    EXPECT_FALSE(catalogue.name(star).empty());
    // findStar returns the first match, so if record 7 repeated the name of record 3 it would give
    // 3 here.
    EXPECT_EQ(findStar(catalogue, catalogue.name(star)), star) << "name used twice";

    ComparisonTable table;
    decodeComparisonStars(catalogue.comparisonText(star), table);
    // Rounded up, because the last field may be cut short: 26 characters make 3 fields.
    const std::size_t fields =
        (catalogue.comparisonText(star).size() + FIELD_COLUMNS - 1) / FIELD_COLUMNS;
    std::size_t filled = 0;
    float previous = 0;
    for (int slot = 1; slot <= COMPARISON_SLOTS; ++slot) {
      if (table[slot].mark == MARK_UNSET) continue;
      SCOPED_TRACE(identifierOfSlot(slot));
      ++filled;
      EXPECT_NE(slot, 15) << "the editor would drop O";
      EXPECT_NE(slot, 22) << "the editor would drop V";
      // strtof stops at the padding blanks, and a text without a number gives 0, which fails the
      // comparison below.
      const float magnitude = std::strtof(table[slot].magnitudeText.c_str(), nullptr);
      // A larger magnitude is a fainter star. Slots run A to Z, then ZA to ZE, then AA to AE, and
      // equal magnitudes are refused too.
      EXPECT_GT(magnitude, previous) << "comparison stars from bright to faint";
      previous = magnitude;
      marks.insert(table[slot].mark);
      pairSeen = pairSeen || slot > 26;
    }
    EXPECT_GE(filled, 2u);
    // A skipped identifier or one used twice fills fewer entries than there are fields.
    EXPECT_EQ(filled, fields) << "every field holds its own comparison star";
  }
  // Collected over the whole file: each of the three marks must occur at least once.
  EXPECT_EQ(marks, (std::set<unsigned char>{MARK_NUMERIC, MARK_LETTERS, MARK_NONE}));
  EXPECT_TRUE(pairSeen) << "no two-letter identifier";
}

TEST(ShippedHelpFile, HoldsThreeShortAsciiLinesForEachTopic) {
  const std::vector<std::string> lines = crLfLines(distributionFile("zorlog.hlp"));
  EXPECT_EQ(lines.size(), 3u * 34u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
    EXPECT_LE(lines[i].size(), 75u);
    EXPECT_FALSE(lines[i].empty());
    // Bytes above 127 fail whether char is signed or not, being either negative or greater than
    // '~'. The code is printed as a number because the character itself may not be visible.
    for (const char c : lines[i]) EXPECT_TRUE(c >= ' ' && c <= '~') << int(c);
  }
}

}  // namespace
}  // namespace zorlog
