// How a run of a program ended, as its main receives it once the run has unwound, and
// what main does with it after the terminal is back to normal.
#pragma once

#include <ostream>
#include <string>

#include "platform/cell_grid.h"

namespace zorlog {

struct RunResult {
  int status = 0;
  // The scripted console ran out of keys before the program ended.
  bool keysExhausted = false;
  // The program was ended by this signal (0: it was not).
  int signal = 0;
  // The last screen holds a report to be shown again once the terminal is restored.
  bool keepScreen = false;
  std::string message;
  CellGrid finalScreen;
};

// The rows of `grid` down to the last one that is not blank, each without its trailing
// blanks, as UTF-8 lines.
void printScreenText(const CellGrid& grid, std::ostream& out);

// Whether the run left something to be shown on the normal screen.
bool hasReport(const RunResult& result);

// Shows on the normal screen what must outlive the program's screen (the last screen when
// it holds a report, the message on `err`) and returns the exit status.
int reportRunEnd(const RunResult& result, std::ostream& out, std::ostream& err);

}  // namespace zorlog
