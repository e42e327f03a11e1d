// The command line of zorlog-aavso.
#pragma once

#include <string>
#include <vector>

#include "aavso/code_lists.h"
#include "aavso/visual_report.h"
#include "observations/output_line_selection.h"
#include "tools/tool_run.h"

namespace zorlog {

struct ReportOptions {
  std::string observerCode;            // --obscode CODE: the AAVSO code of every line
  std::vector<Pairing> observerCodes;  // --obscode ABC=XYZ1: group code, AAVSO code
  std::string observerCodesFile;       // --obscodes FILE: more of them, one a line
  std::string catalogue;               // empty: prom.vlr of the directory zorlog.cfg names
  char delimiter = DEFAULT_DELIMITER;
  std::string chart = "na";            // the chart identifier of a star without its own
  std::string chartsFile;              // --charts FILE: STAR=CHARTID, one a line
  LineSelection selection;             // --star, --from, --to; --observer ABC: only their lines
  std::string output;                  // empty: standard output
  std::string split;                   // --split DIR: one report per AAVSO code, DIR/CODE.txt
  std::vector<std::string> files;      // the files of output lines, in order
};

using ParsedOptions = ParsedToolOptions<ReportOptions>;

// The names the upload takes for a report.
inline constexpr const char* REPORT_EXTENSIONS = ".txt, .csv or .tsv";

// Reads the arguments after the program name. Options are "--name value" or
// "--name=value"; "--" ends them; every other argument is a file (none: standard input
// when that is no terminal). Names are typed in the locale's character set.
ParsedOptions parseReportOptions(const std::vector<std::string>& arguments,
                                 const ToolEnvironment& environment = {});

// The text of --help.
std::string reportHelp();

}  // namespace zorlog
