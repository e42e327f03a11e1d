// The comparison-star catalogue prom.vlr in memory: the records as read at start-up, and
// the 36-entry table of comparison stars of the star decoded last.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_bytes.h"

namespace zorlog {

constexpr int MAX_STARS = 2500;
constexpr int COMPARISON_SLOTS = 36;

// Identification marks of a comparison star (one character of the record).
constexpr unsigned char MARK_NUMERIC = 173;  // the chart names comparison stars by magnitude
constexpr unsigned char MARK_LETTERS = '!';  // the chart names them by letters
constexpr unsigned char MARK_NONE = 255;     // no mark: the magnitude cannot be edited
constexpr unsigned char MARK_UNSET = 0;      // not filled by the last decoding

// The records of prom.vlr, numbered from 1 to `count`. Their texts are kept in two buffers,
// with no allocation per record: the text of the file they were read from, where a record
// read as a view of it stays, and one where the others are copied one after another. A name
// or comparison text is a view of one of them, valid until the next record is added.
struct StarCatalogue {
  int count = 0;

  // The name of record 1..count (columns 1-12, trailing blanks removed).
  std::string_view name(int star) const {
    const Place& place = at(star);
    return textOf(place).substr(place.from, place.nameLength);
  }
  // The undecoded comparison fields of record 1..count (column 13 on).
  std::string_view comparisonText(int star) const {
    const Place& place = at(star);
    return textOf(place).substr(place.from + place.comparisonOffset, place.comparisonLength);
  }
  // Room for records whose texts take about `bytes` in all, so that loading them does not
  // move the buffer.
  void reserve(std::size_t bytes) {
    text_.reserve(bytes);
    places_.reserve(MAX_STARS);
  }
  // Empties the catalogue.
  void clear() {
    text_.clear();
    fileText_ = FileBytes();
    places_.clear();
    count = 0;
  }
  // Takes over `fileText`, the whole text of the file whose fields were added with
  // addCatalogueRecord(catalogue, record, fileText); until then their texts are not there.
  void keepFileText(FileBytes fileText);

 private:
  // 12 bytes a record: the name and the comparison text start at `from` and
  // `from + comparisonOffset` (each at most NAME_COLUMNS after it).
  struct Place {
    std::uint32_t from = 0;
    std::uint32_t comparisonLength = 0;
    std::uint8_t nameLength = 0;
    std::uint8_t comparisonOffset = 0;
    bool inFileText = false;
  };
  std::string text_;
  FileBytes fileText_;
  std::vector<Place> places_;

  const Place& at(int star) const { return places_.at(static_cast<std::size_t>(star - 1)); }
  std::string_view textOf(const Place& place) const { return place.inFileText ? fileText_.view() : text_; }
  friend bool addCatalogueRecord(StarCatalogue& catalogue, std::string_view record,
                                 std::string_view fileText);
};

struct ComparisonEntry {
  std::string magnitudeText;  // as stored in the record, up to 5 characters, or empty
  unsigned char mark = MARK_UNSET;
};

// Entries 1..36 of the star decoded last (entry 0 is not used).
struct ComparisonTable {
  std::array<ComparisonEntry, COMPARISON_SLOTS + 1> entries{};
  ComparisonEntry& operator[](int slot) { return entries.at(slot); }
  const ComparisonEntry& operator[](int slot) const { return entries.at(slot); }
};

// "A".."Z" -> 1..26, "ZA".."ZE" -> 27..31, "AA".."AE" -> 32..36; anything else, lower case
// included (callers upper-case typed text first): none.
std::optional<int> slotOfIdentifier(const std::string& identifier);
// The upper-case identifier of entry 1..36; empty for any other number.
std::string identifierOfSlot(int slot);

// Columns of a record: the name in 1-12, then comparison fields of 10 columns each.
constexpr int NAME_COLUMNS = 12;
constexpr int FIELD_COLUMNS = 10;

// Fills `table` from the undecoded comparison fields of one record. All 36 entries are
// emptied first; a field whose identifier is none of the 36 is passed over, and a later
// field with the same identifier replaces an earlier one.
void decodeComparisonStars(std::string_view comparisonText, ComparisonTable& table);

// Star names are compared with the letters a-z taken as capitals and otherwise exactly.
bool isSameStarName(std::string_view a, std::string_view b);

// Catalogue position (1..count) of the first star called `name` (isSameStarName); none
// when the catalogue does not hold it. An empty name matches nothing.
std::optional<int> findStar(const StarCatalogue& catalogue, std::string_view name);

// The name of a record as read by readField: its columns 1-12, trailing blanks removed.
std::string nameOfRecord(std::string_view record);

// Splits one record as read by readField into the catalogue's name (columns 1-12, trailing
// blanks removed) and comparison text (column 13 on) and stores it as star count + 1.
// Returns false, storing nothing, when the catalogue already holds MAX_STARS records.
bool addCatalogueRecord(StarCatalogue& catalogue, std::string_view record);
// The same for a record that may be a view of `fileText`, the whole text of the file being
// read, which the catalogue then keeps (keepFileText) instead of a copy of the record.
bool addCatalogueRecord(StarCatalogue& catalogue, std::string_view record, std::string_view fileText);

}  // namespace zorlog
