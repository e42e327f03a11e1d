// Comparison-star catalogue texts for tests: single records laid out as the editor writes
// them, and whole prom.vlr files of any number of generated stars.
#pragma once

#include <string>
#include <vector>

namespace zorlog {

// One comparison field: an identifier of one or two letters, the magnitude text (padded or
// cut to 5 characters) and the raw mark byte ('!', '\xAD' or a blank for none).
struct FixtureComparison {
  std::string identifier;
  std::string magnitude;
  char mark = ' ';
};

// A record line without its line end: the name padded or cut to 12 columns, then one field
// of 10 columns per comparison star, the mark in field column 8 for a one-letter and in
// column 9 for a two-letter identifier; trailing blanks removed.
std::string catalogueRecord(const std::string& name,
                            const std::vector<FixtureComparison>& comparisons);

// The records joined into a file text, each line ended by CR LF.
std::string catalogueFileText(const std::vector<std::string>& records);

// Star i (from 1) of a generated catalogue: "STAR0001", "STAR0002", ...
std::string generatedStarName(int i);
// Its comparison stars A, B, C and ZA, magnitudes rising from 5.0 + (i mod 40) / 10 in
// steps of 1; odd stars carry the numeric mark, even stars "!".
std::vector<FixtureComparison> generatedComparisons(int i);
// Its record line.
std::string generatedRecord(int i);
// A catalogue file text of stars 1..recordCount.
std::string generatedCatalogueText(int recordCount);

// SS Cyg, R CrB and U Gem, each with comparison stars A, B and C named by letters: the
// catalogue of the whole-night sessions.
std::string threeStarCatalogue();

}  // namespace zorlog
