/*
 * Checks the name search and the rule of the second typing on one small catalogue, without a
 * session or a screen. The first test sets findLastStar against findStar; the second plays
 * sequences of typed names and hands each name on to the next lookup, since the answer depends on
 * what was typed before.
 */
#include "entry/star_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorlog {
namespace {

StarCatalogue catalogueOf(const std::vector<std::string>& records) {
  StarCatalogue catalogue;
  for (const std::string& record : records) addCatalogueRecord(catalogue, record);
  return catalogue;
}

// Names padded to the 12 columns of the name field, then one comparison field.
const StarCatalogue CATALOGUE = catalogueOf({
    "R CrB       A 5.8  !",
    "SS Cyg      A 8.5  !",
    "ss cyg      B 9.3  !",  // the same name again, in another case
    "AG Dra      C 9.9  !",
    "SS CYG      D 10.1 !",  // and once more: this line wins
    "RS Oph",
});

// SS Cyg stands at positions 2, 3 and 5 in three spellings, so the two searches have to give 5 and
// 2.
TEST(FindLastStar, TakesTheLastEqualNameWhereFindStarTakesTheFirst) {
  EXPECT_EQ(findLastStar(CATALOGUE, "SS Cyg"), 5);
  EXPECT_EQ(findStar(CATALOGUE, "SS Cyg"), 2);
  EXPECT_EQ(findLastStar(CATALOGUE, "r crb"), 1);
  EXPECT_EQ(findLastStar(CATALOGUE, "RS OPH"), 6);
  EXPECT_EQ(findLastStar(CATALOGUE, "R CrB "), std::nullopt);  // compared exactly otherwise
  // The start of a longer name is no match.
  EXPECT_EQ(findLastStar(CATALOGUE, "R"), std::nullopt);
  EXPECT_EQ(findLastStar(CATALOGUE, ""), std::nullopt);
  // A catalogue without records gives the loop nothing to compare.
  EXPECT_EQ(findLastStar(StarCatalogue{}, "R CrB"), std::nullopt);
}

// One lookup after another, each with the name typed before, as the dialogs call them.
TEST(LookUpStarName, WalksThroughTheCasesOfTypedNames) {
  struct Step {
    std::string typed;
    LookupOutcome outcome;
    std::optional<int> position;
    std::string currentStar;
  };
  // lastTypedStar is the name typed before the first step: with "Z Cam" there, "z cam" is accepted
  // at once.
  struct Case {
    const char* what;
    std::string lastTypedStar;
    std::vector<Step> steps;
  };
  // Where X Her, Y Her and y her follow each other, the third is accepted because it equals the
  // second; X Her no longer counts by then.
  const Case cases[] = {
      {"a catalogue name typed in lower case is the catalogue's spelling",
       "",
       {{"ag dra", LookupOutcome::FOUND, 4, "AG Dra"}}},
      {"the last equal name wins",
       "",
       {{"ss cyg", LookupOutcome::FOUND, 5, "SS CYG"}}},
      {"a catalogue name is found again, never taken as unlisted",
       "",
       {{"R CrB", LookupOutcome::FOUND, 1, "R CrB"}, {"r crb", LookupOutcome::FOUND, 1, "R CrB"}}},
      {"unlisted, then the same in another case: accepted as typed the second time",
       "",
       {{"V1500 Cyg", LookupOutcome::NOT_FOUND, std::nullopt, ""},
        {"v1500 CYG", LookupOutcome::UNLISTED_ACCEPTED, std::nullopt, "v1500 CYG"}}},
      {"two different unlisted names: refused both times",
       "",
       {{"X Her", LookupOutcome::NOT_FOUND, std::nullopt, ""},
        {"Y Her", LookupOutcome::NOT_FOUND, std::nullopt, ""},
        {"y her", LookupOutcome::UNLISTED_ACCEPTED, std::nullopt, "y her"}}},
      {"an empty name is never found nor accepted, even twice",
       "",
       {{"", LookupOutcome::NOT_FOUND, std::nullopt, ""}, {"", LookupOutcome::NOT_FOUND, std::nullopt, ""}}},
      {"the name of the previous lookup counts, whatever it found",
       "Z Cam",
       {{"z cam", LookupOutcome::UNLISTED_ACCEPTED, std::nullopt, "z cam"}}},
      {"a shortened catalogue name is just another unlisted name",
       "",
       {{"SS Cy", LookupOutcome::NOT_FOUND, std::nullopt, ""}}},
  };
  for (const Case& c : cases) {
    // The cases share one loop, so the two traces are what names the case and the typed name in a
    // failure message.
    SCOPED_TRACE(c.what);
    std::string lastTypedStar = c.lastTypedStar;
    for (const Step& step : c.steps) {
      SCOPED_TRACE('"' + step.typed + '"');
      const StarLookup lookup = lookUpStarName(CATALOGUE, step.typed, lastTypedStar);
      EXPECT_EQ(lookup.outcome, step.outcome);
      EXPECT_EQ(lookup.position, step.position);
      // currentStar has no meaning after NOT_FOUND, so it is compared for the other outcomes only.
      if (step.outcome != LookupOutcome::NOT_FOUND) {
        EXPECT_EQ(lookup.currentStar, step.currentStar);
      }
      // Taken over after the lookup, whatever its outcome; done before it, an unlisted name would
      // equal itself and pass at the first typing.
      lastTypedStar = step.typed;
    }
  }
}

}  // namespace
}  // namespace zorlog
