/*
 * Supplies the fixed inputs of the whole-session tests: a start time, a small program directory on
 * the in-memory disk, and key sequences. installProgram writes the configuration, catalogue and
 * help file that a started program looks for, so it belongs before the start. The help text comes
 * from the real source tree, so ZORLOG_SOURCE_DIR must be set for it.
 */
#include "tests/support/session_bench.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/keys.h"

namespace zorlog {

DateTime benchTime() { return DateTime{2000, 10, 15, 21, 3, 44, 0}; }

Bench::Bench() = default;

std::string Bench::defaultCatalogue() {
  // A hex escape takes in every hex digit that follows, so each \xad has to be followed by
  // something else, here a blank or a backslash.
  return "R CrB       A 5.8  !  B 6.4  !  C 7.1  !\r\n"
         "SS Cyg      A 8.5 \xad  B 9.3 \xad  C 10.1\xad\r\n"
         "chi Cyg     A 4.2     B 5.1     ZA6.3    \r\n";
}

std::string Bench::distributionFile(const std::string& name) {
  const char* source = std::getenv("ZORLOG_SOURCE_DIR");
  if (!source) throw std::runtime_error("ZORLOG_SOURCE_DIR is not set");
  std::ifstream in(std::string(source) + "/distribution/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("no distribution file " + name);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Bench::installProgram(const std::string& catalogue) {
  disk.addFile(BENCH_START + "/zorlog.cfg", BENCH_PROGRAM + "\r\n\\DATABAZE\r\n");
  disk.addFile(BENCH_PROGRAM + "/prom.vlr", catalogue);
  disk.addFile(BENCH_PROGRAM + "/zorlog.hlp", distributionFile("zorlog.hlp"));
}

std::string Bench::programFile(const std::string& name) const {
  const auto bytes = disk.file(BENCH_PROGRAM + "/" + name);
  return bytes ? *bytes : "<missing>";
}

Keys keys(std::initializer_list<std::string> names) {
  static const std::map<std::string, Key> named = {
      {"Enter", Key::ENTER}, {"Esc", Key::ESC},   {"Tab", Key::TAB},         {"Backspace", Key::BACKSPACE},
      {"F1", Key::F1},       {"F10", Key::F10},   {"Up", Key::UP},           {"Down", Key::DOWN},
      {"Left", Key::LEFT},   {"Right", Key::RIGHT}, {"Home", Key::HOME},     {"End", Key::END},
      {"PgUp", Key::PGUP},   {"PgDn", Key::PGDN}, {"Del", Key::DEL},         {"AltPlus", Key::ALT_PLUS},
  };
  Keys out;
  for (const std::string& n : names) {
    const auto k = named.find(n);
    // A string that is exactly a key name becomes that one key, anything else its characters: {"SS
    // Cyg", "Enter"} gives seven keys. To type the letters of a name, split it, as in {"U", "p"}.
    if (k != named.end()) {
      out.push_back(k->second);
    } else {
      for (char c : n) out.push_back(Key(c));
    }
  }
  return out;
}

}  // namespace zorlog
