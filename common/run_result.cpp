/*
 * Prints what a finished run leaves behind: the kept screen to one stream, the message to the
 * other.
 */
#include "common/run_result.h"

#include "platform/cp437.h"

namespace zorlog {

void printScreenText(const CellGrid& grid, std::ostream& out) {
  int last = SCREEN_ROWS;
  while (last > 0 && grid.rowText(last).find_last_not_of(' ') == std::string::npos) --last;
  for (int r = 1; r <= last; ++r) {
    std::string row = grid.rowText(r);
    // For a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased and an
    // empty line remains.
    row.erase(row.find_last_not_of(' ') + 1);
    std::string line;
    for (char c : row) line += cp437Utf8(static_cast<unsigned char>(c));
    out << line << '\n';
  }
  out.flush();
}

bool hasReport(const RunResult& result) { return result.keepScreen || !result.message.empty(); }

int reportRunEnd(const RunResult& result, std::ostream& out, std::ostream& err) {
  if (result.keepScreen) printScreenText(result.finalScreen, out);
  if (!result.message.empty()) err << result.message << '\n';
  return result.status;
}

}  // namespace zorlog
