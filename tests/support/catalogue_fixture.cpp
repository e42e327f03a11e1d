/*
 * Builds catalogue texts in memory, from one padded field up to a whole file. catalogueRecord lays
 * out hand-written and generated stars alike, and the file builders add the CR LF that a record
 * lacks. Generated stars depend on their number alone, so a test can work any of them out again.
 */
#include "tests/support/catalogue_fixture.h"

#include <cstdio>

namespace zorlog {

namespace {

std::string fixedWidth(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string tenthsText(int tenths) {
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::string catalogueRecord(const std::string& name,
                            const std::vector<FixtureComparison>& comparisons) {
  std::string line = fixedWidth(name, 12);
  for (const FixtureComparison& c : comparisons) {
    const std::string magnitude = fixedWidth(c.magnitude, 5);
    // Both branches add 10 characters, which keeps later fields aligned: 2 + 5 + 1 + 2 for "A", 2
    // + 5 + 1 + 1 + 1 for "ZA".
    if (c.identifier.size() == 1)
      line += c.identifier + " " + magnitude + c.mark + "  ";
    else
      line += fixedWidth(c.identifier, 2) + magnitude + " " + c.mark + " ";
  }
  // On a line of blanks npos + 1 wraps to 0, so everything is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string catalogueFileText(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records) text += record + "\r\n";
  return text;
}

std::string generatedStarName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "STAR%04d", i);
  return name;
}

std::vector<FixtureComparison> generatedComparisons(int i) {
  const char mark = i % 2 == 1 ? '\xAD' : '!';
  // Stays within 50 to 89 tenths: star 1 gets 51, so its A is 5.1 and its ZA 8.1.
  const int brightest = 50 + i % 40;
  return {{"A", tenthsText(brightest), mark},
          {"B", tenthsText(brightest + 10), mark},
          {"C", tenthsText(brightest + 20), mark},
          {"ZA", tenthsText(brightest + 30), mark}};
}

std::string generatedRecord(int i) {
  return catalogueRecord(generatedStarName(i), generatedComparisons(i));
}

std::string generatedCatalogueText(int recordCount) {
  std::string text;
  for (int i = 1; i <= recordCount; ++i) text += generatedRecord(i) + "\r\n";
  return text;
}

std::string threeStarCatalogue() {
  return catalogueFileText({
      catalogueRecord("SS Cyg", {{"A", "8.5", '!'}, {"B", "9.3", '!'}, {"C", "10.1", '!'}}),
      catalogueRecord("R CrB", {{"A", "5.8", '!'}, {"B", "6.4", '!'}, {"C", "7.1", '!'}}),
      catalogueRecord("U Gem", {{"A", "9.0", '!'}, {"B", "9.8", '!'}, {"C", "11.2", '!'}}),
  });
}

}  // namespace zorlog
