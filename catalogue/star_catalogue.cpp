#include "catalogue/star_catalogue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zorlog {

namespace {

constexpr int LETTERS = 26;
constexpr int FIRST_Z_PAIR = 27;     // "ZA"
constexpr int FIRST_A_PAIR = 32;     // "AA"
constexpr int PAIRS_PER_LETTER = 5;  // second letters "A".."E"

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

char capital(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameCapitals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (capital(a[i]) != capital(b[i])) return false;
  return true;
}

// The characters of `text` from 0-based `from` on, at most `length` of them; fewer, or
// none, where the text ends first.
std::string_view charactersAt(std::string_view text, std::size_t from, std::size_t length) {
  if (from >= text.size()) return {};
  return text.substr(from, length);
}

unsigned char markAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return MARK_NONE;
  const auto c = static_cast<unsigned char>(text[at]);
  return (c == MARK_NUMERIC || c == MARK_LETTERS) ? c : MARK_NONE;
}

}  // namespace

std::optional<int> slotOfIdentifier(const std::string& identifier) {
  if (identifier.size() == 1 && isCapital(identifier[0])) return identifier[0] - 'A' + 1;
  if (identifier.size() == 2 && identifier[1] >= 'A' && identifier[1] < 'A' + PAIRS_PER_LETTER) {
    const int second = identifier[1] - 'A';
    if (identifier[0] == 'Z') return FIRST_Z_PAIR + second;
    if (identifier[0] == 'A') return FIRST_A_PAIR + second;
  }
  return std::nullopt;
}

std::string identifierOfSlot(int slot) {
  if (slot >= 1 && slot <= LETTERS) return std::string(1, static_cast<char>('A' + slot - 1));
  if (slot >= FIRST_Z_PAIR && slot < FIRST_A_PAIR)
    return std::string{'Z', static_cast<char>('A' + slot - FIRST_Z_PAIR)};
  if (slot >= FIRST_A_PAIR && slot <= COMPARISON_SLOTS)
    return std::string{'A', static_cast<char>('A' + slot - FIRST_A_PAIR)};
  return {};
}

void decodeComparisonStars(std::string_view comparisonText, ComparisonTable& table) {
  for (ComparisonEntry& entry : table.entries) entry = ComparisonEntry{};

  // p is the 0-based start of a field; within a field, the identifier is in columns 1-2,
  // the magnitude text in 3-7 and the mark in 8 (one letter) or 9 (two letters).
  for (std::size_t p = 0; p < comparisonText.size(); p += FIELD_COLUMNS) {
    std::string id(charactersAt(comparisonText, p, 2));
    for (char& c : id) c = capital(c);
    if (id.size() == 2 && id[1] == ' ') id.resize(1);
    // Blanks, digits and signs below "@" start no identifier: numbered fields are skipped.
    if (id == " " || static_cast<unsigned char>(id[0]) < 64) continue;
    // A single letter A-Z, or ZA-ZE, AA-AE; any other character or pair is skipped.
    const std::optional<int> slot = slotOfIdentifier(id);
    if (!slot) continue;
    const std::size_t markColumn = id.size() == 1 ? 7 : 8;
    ComparisonEntry& entry = table[*slot];
    entry.magnitudeText = charactersAt(comparisonText, p + 2, 5);
    entry.mark = markAt(comparisonText, p + markColumn);
  }
}

bool isSameStarName(std::string_view a, std::string_view b) { return sameCapitals(a, b); }

std::optional<int> findStar(const StarCatalogue& catalogue, std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (int i = 1; i <= catalogue.count; ++i) {
    if (sameCapitals(catalogue.name(i), name)) return i;
  }
  return std::nullopt;
}

std::string nameOfRecord(std::string_view record) {
  std::string_view name = record.substr(0, NAME_COLUMNS);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

bool addCatalogueRecord(StarCatalogue& catalogue, std::string_view record) {
  return addCatalogueRecord(catalogue, record, {});
}

bool addCatalogueRecord(StarCatalogue& catalogue, std::string_view record, std::string_view fileText) {
  if (catalogue.count >= MAX_STARS) return false;
  std::string_view name = record.substr(0, NAME_COLUMNS);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  const std::string_view comparisons = record.substr(std::min<std::size_t>(record.size(), NAME_COLUMNS));
  // A catalogue whose count was set back to 0 by hand starts again from its first record.
  catalogue.places_.resize(static_cast<std::size_t>(catalogue.count));
  if (catalogue.places_.empty()) catalogue.text_.clear();
  StarCatalogue::Place place;
  // Pointers compared as integers: a record elsewhere is no part of the file's text.
  const auto begin = reinterpret_cast<std::uintptr_t>(fileText.data());
  const auto at = reinterpret_cast<std::uintptr_t>(record.data());
  if (!fileText.empty() && at >= begin && at + record.size() <= begin + fileText.size()) {
    place.from = static_cast<std::uint32_t>(at - begin);
    place.inFileText = true;
  } else {
    place.from = static_cast<std::uint32_t>(catalogue.text_.size());
    catalogue.text_.append(name);
    catalogue.text_.append(comparisons);
  }
  place.nameLength = static_cast<std::uint8_t>(name.size());
  place.comparisonOffset =
      static_cast<std::uint8_t>(place.inFileText ? record.size() - comparisons.size() : name.size());
  place.comparisonLength = static_cast<std::uint32_t>(comparisons.size());
  catalogue.places_.push_back(place);
  ++catalogue.count;
  return true;
}

void StarCatalogue::keepFileText(FileBytes fileText) {
  // Only as much as the records use: the rest of a file of more than MAX_STARS records
  // is not kept.
  std::size_t used = 0;
  for (const Place& place : places_)
    if (place.inFileText) used = std::max<std::size_t>(used, std::size_t{place.from} + place.comparisonOffset + place.comparisonLength);
  fileText.resize(used);
  fileText_ = std::move(fileText);
}

}  // namespace zorlog
