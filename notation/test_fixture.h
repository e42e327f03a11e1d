// A small catalogue for the estimate-check tests: the variable "SS Cyg" with comparison
// stars A = 8.5, B = 9.3, C = 10.1 and a few entries for the edge cases, beside a second
// star whose table is decoded before, so that each check has to decode SS Cyg itself.
#pragma once

#include <string>

#include "catalogue/star_catalogue.h"
#include "notation/estimate_part.h"
#include "notation/notation_context.h"
#include "tests/fixtures/catalogue_fixture.h"

namespace zorlog {

constexpr char NUMERIC_MARK = static_cast<char>(MARK_NUMERIC);

struct NotationFixture {
  StarCatalogue catalogue;
  ComparisonTable comparisons;
  int currentStarIndex = 0;
  std::string currentStar = "ss cyg";  // found without regard to letter case
  bool unlistedStarAccepted = false;
  EstimateParts parts;

  NotationFixture() {
    addCatalogueRecord(catalogue, catalogueRecord("RR Lyr", {{"A", "6.0", '!'},
                                                             {"B", "6.4", '!'},
                                                             {"X", "7.7", '!'}}));
    addCatalogueRecord(catalogue, catalogueRecord("SS Cyg", {{"A", "8.5", '!'},
                                                             {"B", "9.3", '!'},
                                                             {"C", "10.1", ' '},
                                                             {"D", "0", '!'},
                                                             {"E", "", '!'},
                                                             {"F", "8.7", NUMERIC_MARK},
                                                             {"ZA", "8.0", '!'},
                                                             {"ZB", "9.7", NUMERIC_MARK},
                                                             {"ZE", "11.2", '!'},
                                                             {"AB", "9.9", '!'}}));
    // The table of the other star is the one decoded last.
    decodeComparisonStars(catalogue.comparisonText(1), comparisons);
    currentStarIndex = 1;
  }

  NotationContext context() {
    return {catalogue, comparisons, currentStarIndex, currentStar, unlistedStarAccepted};
  }
};

}  // namespace zorlog
