/*
 * Runs aavsoStarName over a table of names and compares each result with the exact text expected.
 */
#include "aavso/star_name_spelling.h"

#include <gtest/gtest.h>

namespace zorlog {
namespace {

TEST(AavsoStarName, SpellsOnlyALeadingMuOrNuAsTheAavso) {
  struct Case {
    const char* catalogue;
    const char* aavso;
  };
  // The word must be followed by a blank, so "mu" alone and "mus Cep" stay unchanged.
  const Case cases[] = {
      {"mu Cep", "miu Cep"},  {"MU CEP", "miu CEP"},   {"Nu Cep", "niu Cep"},
      {"nU Oct", "niu Oct"},  {"mu  Cep", "miu  Cep"},  // the blanks as they stand
      {"muCep", "muCep"},     {"mus Cep", "mus Cep"},   {"mu", "mu"},
      {"mu-Cep", "mu-Cep"},   {"SS Cyg", "SS Cyg"},     {"chi Cyg", "chi Cyg"},
      {"V mu Cep", "V mu Cep"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(aavsoStarName(c.catalogue), c.aavso) << c.catalogue;
}

}  // namespace
}  // namespace zorlog
