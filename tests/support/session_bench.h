// A zorlog run on the scripted console and an in-memory disk, for whole-session tests:
// keys in; screen, beeps and files out.
#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/scripted_console.h"
#include "platform/sound.h"
#include "platform/virtual_disk.h"
#include "tests/fixtures/key_script.h"

namespace zorlog {

// The program directory of the bench and its configuration.
inline const std::string BENCH_START = "/start";
inline const std::string BENCH_PROGRAM = "/zorlog";

// 15 October 2000, 21:03:44.
DateTime benchTime();

struct Bench {
  Bench();
  ScriptedConsole console;
  ConsoleSound sound{console, false};
  FixedClock clock{benchTime()};
  VirtualDisk disk{BENCH_START, "/home"};

  // zorlog.cfg in the start folder naming the program directory, and in that directory a
  // small catalogue and the help file of the distribution.
  void installProgram(const std::string& catalogue = defaultCatalogue());
  // Bytes of a file in the program directory, or "<missing>".
  std::string programFile(const std::string& name) const;
  // Text of a screen row, right blanks included.
  std::string row(int r) const { return console.row(r); }

  static std::string defaultCatalogue();
  // The help file of the distribution.
  static std::string distributionFile(const std::string& name);
};

// Keys for typed text, Enter and the extended keys by name.
Keys keys(std::initializer_list<std::string> names);

}  // namespace zorlog
