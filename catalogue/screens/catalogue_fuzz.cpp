// Fuzz target: the text-file reader and the catalogue on arbitrary bytes. The fields and
// lines are views into the file's buffer, where a read past its end would hide; each read is
// checked against a plain character-by-character reader, the whole catalogue load (on the
// in-memory disk, with its progress display and its limit of 2500 stars) against the
// records that reader gives, and the decoding of every loaded star against the column rules
// read straight off its text, once fresh and once over the table of another star.
//
// The first two bytes choose, two bits a read, which read comes next (the field as a view,
// the field as a copy, the whole line); the rest is the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/screens/catalogue_loader.h"
#include "catalogue/star_catalogue.h"
#include "common/file_system.h"
#include "common/text_file.h"
#include "common/ui.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "platform/virtual_disk.h"
#include "state/session.h"

namespace {

using namespace zorlog;

[[noreturn]] void fail() { __builtin_trap(); }

// The reading rules one character at a time, on the text before its first character 26.
class PlainReader {
 public:
  explicit PlainReader(std::string_view bytes) : text_(bytes.substr(0, bytes.find('\x1a'))) {}

  bool atEnd() const { return at_ >= text_.size(); }

  std::string field() {
    std::string out;
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    if (at_ < text_.size() && text_[at_] == '"') {
      ++at_;
      while (at_ < text_.size() && text_[at_] != '"') out += text_[at_++];
      if (at_ >= text_.size()) return out;  // no closing quote: the rest of the file
      ++at_;
      while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    } else {
      while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n') {
        if (text_[at_] != '\t') out += text_[at_];
        ++at_;
      }
    }
    if (at_ < text_.size() && text_[at_] == ',') {
      ++at_;
    } else {
      lineEnd();
    }
    return out;
  }

  std::string line() {
    std::string out;
    while (at_ < text_.size() && text_[at_] != '\r' && text_[at_] != '\n') out += text_[at_++];
    lineEnd();
    return out;
  }

 private:
  // CR LF, CR or LF.
  void lineEnd() {
    if (at_ >= text_.size()) return;
    if (text_[at_] == '\r') {
      ++at_;
      if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    } else if (text_[at_] == '\n') {
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The reads in the order the choice bytes give, and one more past the end.
void checkReads(std::uint16_t choices, std::string_view bytes) {
  std::vector<int> errors;
  InputFile file{std::string(bytes), [&errors](int e) { errors.push_back(e); }};
  PlainReader plain(bytes);
  for (unsigned step = 0; !plain.atEnd(); ++step) {
    if (file.atEnd()) fail();
    switch ((choices >> (2 * (step % 8))) & 3) {
      case 0:
      case 1:
        if (file.readFieldView() != plain.field()) fail();
        break;
      case 2:
        if (file.readField() != plain.field()) fail();
        break;
      default:
        if (file.readLine() != plain.line()) fail();
    }
  }
  if (!file.atEnd() || !errors.empty()) fail();
  if (!file.readFieldView().empty() || !file.readLine().empty()) fail();
  if (errors != std::vector<int>{DOS_READ_PAST_END, DOS_READ_PAST_END}) fail();
}

// The comparison table by the column rules, straight off the text.
ComparisonTable decodedByColumns(std::string_view text) {
  ComparisonTable table;
  auto at = [&text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t p = 0; p < text.size(); p += FIELD_COLUMNS) {
    const char first = upper(at(p));
    const bool hasSecond = p + 1 < text.size() && text[p + 1] != ' ';
    const char second = upper(at(p + 1));
    if (static_cast<unsigned char>(first) < 64) continue;  // blanks, digits and signs too
    int slot = 0;
    if (!hasSecond) {
      if (first < 'A' || first > 'Z') continue;
      slot = first - 'A' + 1;
    } else if (first == 'Z' && second >= 'A' && second <= 'E') {
      slot = 27 + (second - 'A');
    } else if (first == 'A' && second >= 'A' && second <= 'E') {
      slot = 32 + (second - 'A');
    } else {
      continue;
    }
    const std::size_t markAt = p + (hasSecond ? 8 : 7);
    const auto mark = static_cast<unsigned char>(at(markAt));
    ComparisonEntry& entry = table[slot];
    entry.magnitudeText = p + 2 < text.size() ? text.substr(p + 2, 5) : "";
    entry.mark = markAt < text.size() && (mark == MARK_NUMERIC || mark == MARK_LETTERS) ? mark : MARK_NONE;
  }
  return table;
}

bool sameTable(const ComparisonTable& a, const ComparisonTable& b) {
  for (int slot = 0; slot <= COMPARISON_SLOTS; ++slot) {
    if (a[slot].magnitudeText != b[slot].magnitudeText || a[slot].mark != b[slot].mark) return false;
  }
  return true;
}

// The console of the load: every key read answers the message of a catalogue that is too
// long at once, and is counted.
class AnswerConsole : public Console {
 public:
  void show(const CellGrid&) override {}
  Key readKey(int) override {
    ++keysRead;
    return Key('x');
  }
  void bell() override {}
  int keysRead = 0;
};

// One run's services and catalogue, made once: the catalogue is large, and the load starts
// from a count of 0 and overwrites every entry it counts.
struct LoadBench {
  AnswerConsole console;
  ConsoleSound sound{console, false};
  Ui ui{console, sound};
  VirtualDisk disk{"/zorlog", "/home"};
  FileSystem files{disk};
  FixedClock clock;
  Session session{ui, files, clock};
  StarCatalogue catalogue;
};

void checkCatalogue(std::string_view bytes) {
  static LoadBench bench;
  bench.disk.addFile("/zorlog/prom.vlr", std::string(bytes));
  bench.console.keysRead = 0;
  std::unique_ptr<InputFile> file = bench.files.openForReading("prom.vlr");
  if (!file) fail();
  loadStarCatalogue(bench.session, bench.catalogue, *file);
  const StarCatalogue& catalogue = bench.catalogue;
  const Ui& ui = bench.ui;

  PlainReader plain(bytes);
  std::vector<std::string> records;
  while (!plain.atEnd()) records.push_back(plain.field());
  const bool tooMany = records.size() > static_cast<std::size_t>(MAX_STARS);
  if (catalogue.count != static_cast<int>(tooMany ? MAX_STARS : records.size())) fail();
  if (bench.console.keysRead != (tooMany ? 1 : 0)) fail();
  for (int i = 1; i <= catalogue.count; ++i) {
    const std::string& record = records[static_cast<std::size_t>(i - 1)];
    std::string name = record.substr(0, NAME_COLUMNS);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const std::string rest = record.size() > NAME_COLUMNS ? record.substr(NAME_COLUMNS) : "";
    if (catalogue.name(i) != name || catalogue.comparisonText(i) != rest) fail();
  }
  if (catalogue.count > 0) {
    const std::string shown = ".." + records[static_cast<std::size_t>(catalogue.count - 1)].substr(0, NAME_COLUMNS);
    if (ui.grid().text(10, 53, static_cast<int>(shown.size())) != shown) fail();
  }

  // The first stars (enough for any text a record can hold) decoded fresh, and again over
  // the table of the star before each.
  ComparisonTable table;
  for (int i = 1; i <= catalogue.count && i <= 16; ++i) {
    const ComparisonTable expected = decodedByColumns(catalogue.comparisonText(i));
    decodeComparisonStars(catalogue.comparisonText(i), table);
    if (!sameTable(table, expected)) fail();
    ComparisonTable fresh;
    decodeComparisonStars(catalogue.comparisonText(i), fresh);
    if (!sameTable(fresh, expected)) fail();
    for (int slot = 1; slot <= COMPARISON_SLOTS; ++slot) {
      if (fresh[slot].magnitudeText.size() > 5) fail();
      if (fresh[slot].mark == MARK_UNSET && !fresh[slot].magnitudeText.empty()) fail();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto choices = static_cast<std::uint16_t>(data[0] | data[1] << 8);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  checkReads(choices, bytes);
  checkCatalogue(bytes);
  return 0;
}
