/*
 * Decides whether a terminal can carry the screen and words the refusal if not. The checks go from
 * cheap to costly: both ends must be terminals, TERM must be set, and its description must load
 * and offer cursor addressing and clearing.
 */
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

// tigetstr answers null for a capability that is absent and -1 for a name that is no string
// capability.
bool hasString(const char* capability) {
  const char* value = tigetstr(capability);
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::string namedRefusal(const char* term) { return REFUSED + " (TERM=" + (term != nullptr ? term : "") + ")"; }

std::optional<std::string> terminalEndsRefusal(int inputFd, int outputFd, const char* term) {
  if (isatty(inputFd) == 0) return REFUSED + ": standardni vstup neni terminal";
  if (isatty(outputFd) == 0) return REFUSED + ": standardni vystup neni terminal";
  if (term == nullptr || *term == '\0') return namedRefusal(term);
  return std::nullopt;
}

// Looks in the library's current description, so one must be loaded first; `term` serves only for
// the message.
std::optional<std::string> loadedTerminalRefusal(const char* term) {
  const bool addressing = hasString("cup");
  const bool clearing = hasString("clear");
  if (!addressing && !clearing) return namedRefusal(term) + ": neumi presunout kurzor ani smazat obrazovku";
  if (!addressing) return namedRefusal(term) + ": neumi presunout kurzor";
  if (!clearing) return namedRefusal(term) + ": neumi smazat obrazovku";
  return std::nullopt;
}

std::optional<std::string> terminalRefusal(int inputFd, int outputFd, const char* term) {
  if (std::optional<std::string> refusal = terminalEndsRefusal(inputFd, outputFd, term)) return refusal;
  int status = 0;
  // Reads the description only; nothing is sent to the terminal.
  if (setupterm(term, outputFd, &status) != OK) return namedRefusal(term);
  std::optional<std::string> refusal = loadedTerminalRefusal(term);
  // Freed only after the check above, which reads from it.
  del_curterm(cur_term);
  return refusal;
}

}  // namespace zorlog
