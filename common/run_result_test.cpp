// What main shows of a run's end on the normal screen.
#include "common/run_result.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zorlog {
namespace {

// Writes text into one row from the given column on, both counted from 1. The cast keeps bytes
// above 127, such as line-drawing characters, as they are.
void put(CellGrid& grid, int row, int col, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) grid.at(row, col + static_cast<int>(i)).ch = static_cast<std::uint8_t>(text[i]);
}

TEST(RunEnd, KeptScreenIsPrintedDownToItsLastTextAndTheMessageGoesToErr) {
  RunResult result;
  result.status = 2;
  result.keepScreen = true;
  result.message = "zorlog: chyba 61";
  put(result.finalScreen, 1, 20, "N O U Z O V Y");
  put(result.finalScreen, 3, 1, "\xcd\xcd");  // code page 437 double lines
  EXPECT_TRUE(hasReport(result));
  std::ostringstream out, err;
  EXPECT_EQ(reportRunEnd(result, out, err), 2);
  // The blanks before the text stay, the untouched row 2 becomes an empty line, and the rows below
  // row 3 are left out. Each byte 0xCD comes out as U+2550.
  EXPECT_EQ(out.str(), std::string(19, ' ') + "N O U Z O V Y\n\n\u2550\u2550\n");
  EXPECT_EQ(err.str(), "zorlog: chyba 61\n");
}

// Text on the screen is not a report by itself; keepScreen has to be set.
TEST(RunEnd, ScreenWithoutAReportIsNotPrinted) {
  RunResult result;
  put(result.finalScreen, 5, 5, "menu");
  EXPECT_FALSE(hasReport(result)) << "main then makes no output streams at all";
  std::ostringstream out, err;
  EXPECT_EQ(reportRunEnd(result, out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
}

// The message goes to err alone, and the status passes through unchanged.
TEST(RunEnd, AMessageAloneIsAReport) {
  RunResult result;
  result.status = 1;
  result.message = "zorlog: soubor nelze zapsat";
  EXPECT_TRUE(hasReport(result));
  std::ostringstream out, err;
  EXPECT_EQ(reportRunEnd(result, out, err), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "zorlog: soubor nelze zapsat\n");
}

}  // namespace
}  // namespace zorlog
