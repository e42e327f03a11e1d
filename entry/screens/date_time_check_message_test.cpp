// The date and time checks with their messages, through the scripted console.
#include "entry/screens/date_time_check_message.h"

#include <gtest/gtest.h>

#include "common/box.h"
#include "common/colors.h"
#include "tests/support/screen_session.h"

namespace zorlog {
namespace {

// What a test sets on entry is what the checks see through pieces.entry, and their results are
// read back from the same state.
struct CheckMessageTest : ::testing::Test, ScreenSession {
  // The bar of a field, columns col..endCol-1, as typed text over it leaves it.
  void typeInto(int row, int col, const std::string& text) {
    // The bar starts one column left of the text and is 18 wide: text at column 63 lies on a bar
    // from 62 to 79.
    clearField(ui, row, col - 1, col - 1 + 18, LIGHT_GREY, MAIN_COLOR);
    ui.writeAt(row, col, text);
  }
  bool isBar(int row, int fromCol, int toCol) const {
    // Both end columns count, and one leftover character between them is enough to fail.
    for (int c = fromCol; c <= toCol; ++c) {
      const Cell& cell = ui.grid().at(row, c);
      if (cell.ch != CHAR_FULL_BLOCK || cell.fg != MAIN_COLOR) return false;
    }
    return true;
  }
};

TEST_F(CheckMessageTest, AnAcceptedDateStoresItsNumbersWithoutAMessage) {
  entry.headerDate = "2000 02 29";
  EXPECT_TRUE(checkDate(s, pieces.entry, DateField::HEADER_DIALOG));
  EXPECT_EQ(entry.year, 2000);
  EXPECT_EQ(entry.month, 2);
  EXPECT_EQ(entry.day, 29);
  // The script holds no keys here, while a message would have had to wait for one.
  EXPECT_EQ(console.keysRead(), 0u);
}

TEST_F(CheckMessageTest, ARefusedDateIsToldAndItsFieldCleared) {
  struct Case {
    DateField field;
    int row, first, end;
  };
  // end is one past the last column checked, so the header field is tested over columns 62 to 74.
  for (const Case& c : {Case{DateField::HEADER_DIALOG, 14, 62, 75}, Case{DateField::OBSERVATION_DIALOG, 11, 58, 75}}) {
    SCOPED_TRACE(c.row);
    clearToBlue();
    typeInto(c.row, c.first + 1, "2000-1-5");
    entry.headerDate = "2000-1-5";
    console.addKeys(keys({"x"}));
    // The number of keys read so far is the index of the key that dismisses the message: 0 in the
    // first round, 1 in the second. The screen recorded at that index still shows the box.
    const size_t key = console.keysRead();
    EXPECT_FALSE(checkDate(s, pieces.entry, c.field));
    const CellGrid& message = console.screenAtKey(key);
    EXPECT_EQ(message.text(5, 42, 34), "Datum neodpovida pozadovanemu for-");
    EXPECT_EQ(message.text(6, 42, 31), "matu rrrr mm dd. Zadejte prosim");
    EXPECT_EQ(message.text(7, 42, 12), "datum znovu.");
    EXPECT_EQ(message.at(5, 42).fg, YELLOW);
    EXPECT_EQ(message.at(5, 42).bg, RED);
    EXPECT_EQ(message.at(4, 40).ch, 201);
    EXPECT_EQ(message.at(4, 40).fg, LIGHT_GREY);
    EXPECT_EQ(ui.grid().at(5, 42).bg, MAIN_COLOR) << "the box is wiped";
    EXPECT_TRUE(isBar(c.row, c.first, c.end - 1)) << "the typed date is gone";
    EXPECT_EQ(console.bells(), 0);
  }
}

TEST_F(CheckMessageTest, AnAcceptedTimeStoresItsHours) {
  // The leading point makes this a fraction of the day: 0.875 x 24 = 21 hours.
  entry.utText = ".875";
  EXPECT_TRUE(checkTime(s, pieces.entry));
  EXPECT_EQ(entry.utHours, 21);
  EXPECT_EQ(entry.utText, ".875");
}

TEST_F(CheckMessageTest, ARefusedTimeIsToldItsFieldClearedAndItsTextEmptied) {
  // In 2460 both the hour 24 and the minute 60 are past the clock's range; an empty text is
  // refused with the same message.
  for (const std::string text : {"2460", ""}) {
    SCOPED_TRACE('"' + text + '"');
    typeInto(15, 59, text);
    entry.utText = text;
    console.addKeys(keys({"x"}));
    const size_t key = console.keysRead();
    EXPECT_FALSE(checkTime(s, pieces.entry));
    EXPECT_EQ(entry.utText, "");
    const CellGrid& message = console.screenAtKey(key);
    EXPECT_EQ(message.text(5, 42, 33), "Chyba ve formatu zadavaneho casu.");
    EXPECT_EQ(message.text(6, 42, 36), "Opravte jej do bezne uzivane podoby.");
    // Columns 59 to 62 are where the four digits of 2460 stood.
    EXPECT_TRUE(isBar(15, 59, 62));
    EXPECT_EQ(ui.grid().at(6, 42).bg, MAIN_COLOR);
  }
}

}  // namespace
}  // namespace zorlog
