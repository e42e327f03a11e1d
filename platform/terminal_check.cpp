#include "platform/terminal_check.h"

#include <unistd.h>

// The terminal description's header defines macros with common names (lines, columns,
// clear_screen, ...); it stays in this file alone.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace zorlog {

namespace {

const std::string REFUSED = "Terminal nelze pouzit";

bool hasString(const char* capability) {
  const char* value = tigetstr(capability);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::optional<std::string> terminalRefusal(int inputFd, int outputFd, const char* term) {
  if (isatty(inputFd) == 0) return REFUSED + ": standardni vstup neni terminal";
  if (isatty(outputFd) == 0) return REFUSED + ": standardni vystup neni terminal";
  const std::string name = term != nullptr ? term : "";
  const std::string named = REFUSED + " (TERM=" + name + ")";
  if (name.empty()) return named;
  int status = 0;
  // Reads the description only; nothing is sent to the terminal.
  if (setupterm(name.c_str(), outputFd, &status) != OK) return named;
  const bool addressing = hasString("cup");
  const bool clearing = hasString("clear");
  del_curterm(cur_term);
  if (!addressing && !clearing) return named + ": neumi presunout kurzor ani smazat obrazovku";
  if (!addressing) return named + ": neumi presunout kurzor";
  if (!clearing) return named + ": neumi smazat obrazovku";
  return std::nullopt;
}

}  // namespace zorlog
