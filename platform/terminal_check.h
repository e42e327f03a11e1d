// Whether the program can run its screen on a terminal at all, told before anything is sent
// to that terminal.
#pragma once

#include <optional>
#include <string>

namespace zorlog {

// Why the terminal on `inputFd` and `outputFd`, described by `term` (the TERM variable,
// null when it is not set), cannot carry the screen: the one-line message for the user, or
// nothing when it can. The screen needs both ends to be a terminal and a description of
// it that can put the cursor at any cell and clear the screen.
std::optional<std::string> terminalRefusal(int inputFd, int outputFd, const char* term);

// The same check in two halves, for a program that loads the description once for its
// screen: what the ends and `term` alone tell (before the description is read), then what
// the description in use (the terminal library's current one, loaded for `term`) lacks.
std::optional<std::string> terminalEndsRefusal(int inputFd, int outputFd, const char* term);
std::optional<std::string> loadedTerminalRefusal(const char* term);
// "Terminal nelze pouzit (TERM=...)": a terminal whose description cannot be used.
std::string namedRefusal(const char* term);

}  // namespace zorlog
