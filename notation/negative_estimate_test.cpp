#include "notation/negative_estimate.h"

#include <gtest/gtest.h>

#include <string>

#include "notation/observation_brightness.h"
#include "notation/test_fixture.h"

namespace zorlog {
namespace {

struct Case {
  std::string text;
  float magnitude;  // of part 1, before the tenths rule
  bool marked;      // markedStarUsed afterwards
};

// SS Cyg: A 8.5, B 9.3, C 10.1, D "0", E empty, F 8.7 with the numeric mark, ZA 8.0, ZB
// 9.7 with the numeric mark, ZE 11.2, AB 9.9.
TEST(CheckNegativeEstimate, AcceptedIdentifiersAndMagnitudes) {
  const Case cases[] = {
      {"B", 9.3f, false},     {"ZE", 11.2f, false}, {"AB", 9.9f, false},
      {"F", 8.7f, true},      // one letter with the numeric mark
      {"ZB", 9.7f, false},    // a two-letter identifier never sets the mark
      {"9.5", 9.5f, false},   {"95", 95, false},    {"12345", 12345, false},
      {".5", 0.5f, false},    {"9X", 9, false},     // a magnitude is the leading number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NotationFixture f;
    NotationContext context = f.context();
    EXPECT_EQ(checkNegativeEstimate(c.text, f.parts, context), accepted());
    EXPECT_FLOAT_EQ(f.parts[1].firstMagnitude, c.magnitude);
    EXPECT_EQ(f.parts.markedStarUsed, c.marked);
  }
}

TEST(CheckNegativeEstimate, NinetyFiveIsStoredAsNineAndAHalf) {
  NotationFixture f;
  NotationContext context = f.context();
  ASSERT_EQ(checkNegativeEstimate("95", f.parts, context), accepted());
  EXPECT_FLOAT_EQ(computeObservationBrightness(ObservationKind::NEGATIVE, 1, f.parts, 0), 9.5f);
}

TEST(CheckNegativeEstimate, RejectedTextsLeaveThePartAsItWas) {
  const std::string texts[] = {
      "ABC",     // an identifier of more than two characters
      "123456",  // a magnitude of more than five
      "ZF", "AF", "X",  // no entry (X is RR Lyr's, not SS Cyg's)
      "0", "00", "",    // no number and no identifier
      "D", "E",         // entries without a magnitude
      "A ", "-",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    NotationFixture f;
    f.parts[1].firstMagnitude = 4.25f;
    NotationContext context = f.context();
    EXPECT_EQ(checkNegativeEstimate(text, f.parts, context), rejected(KEEP_HELP_TOPIC));
    EXPECT_FLOAT_EQ(f.parts[1].firstMagnitude, 4.25f);
    EXPECT_FALSE(f.parts.markedStarUsed);
  }
}

TEST(CheckNegativeEstimate, AnIdentifierNeedsTheStarInTheCatalogue) {
  NotationFixture f;
  f.currentStar = "XX Nov";
  NotationContext context = f.context();
  EXPECT_EQ(checkNegativeEstimate("A", f.parts, context), rejected(KEEP_HELP_TOPIC))
      << "not resolved through the table decoded last";
  EXPECT_EQ(checkNegativeEstimate("9.5", f.parts, context), accepted()) << "a magnitude needs no star";
}

TEST(CheckNegativeEstimate, TheIdentifierIsResolvedInTheCurrentStarsTable) {
  NotationFixture f;
  f.currentStar = "rr lyr";
  NotationContext context = f.context();
  ASSERT_EQ(checkNegativeEstimate("B", f.parts, context), accepted());
  EXPECT_FLOAT_EQ(f.parts[1].firstMagnitude, 6.4f);
  EXPECT_EQ(checkNegativeEstimate("C", f.parts, context), rejected(KEEP_HELP_TOPIC)) << "RR Lyr has no C";
}

}  // namespace
}  // namespace zorlog
