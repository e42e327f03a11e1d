#include "aavso/star_name_spelling.h"

#include <array>
#include <cctype>
#include <string_view>

namespace zorlog {

namespace {

struct Spelling {
  std::string_view group;  // as a catalogue may write it, in lower case
  std::string_view aavso;
};

// Further letters the AAVSO spells its own way go here.
constexpr std::array<Spelling, 2> GREEK_SPELLINGS = {{{"mu", "miu"}, {"nu", "niu"}}};

bool startsWithWord(const std::string& name, std::string_view word) {
  if (name.size() <= word.size() || name[word.size()] != ' ') return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != word[i]) return false;
  return true;
}

}  // namespace

std::string aavsoStarName(const std::string& name) {
  for (const Spelling& s : GREEK_SPELLINGS)
    if (startsWithWord(name, s.group)) return std::string(s.aavso) + name.substr(s.group.size());
  return name;
}

}  // namespace zorlog
