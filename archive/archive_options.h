// The command line of zorlog-archive: [--database WHERE] COMMAND [options] [FILE...].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "observations/output_line_selection.h"
#include "tools/table_output.h"
#include "tools/tool_run.h"

namespace zorlog {

enum class ArchiveCommand { IMPORT, LINES, STARS, OBSERVERS, SOURCES, CONFLICTS };

// The archive used when neither --database nor $ZORLOG_ARCHIVE names one.
inline constexpr const char* DEFAULT_ARCHIVE = "zorlog-archive.sqlite";
inline constexpr const char* ARCHIVE_VARIABLE = "ZORLOG_ARCHIVE";

struct ArchiveOptions {
  std::optional<std::string> database;    // --database FILE or URL
  ArchiveCommand command = ArchiveCommand::IMPORT;
  std::vector<std::string> files;         // import: the files of output lines, in order
  LineSelection selection;                // lines: --star NAME, --from WHEN, --to WHEN
  std::optional<std::string> observer;    // lines --observer CODE (code page 437)
  TableFormat format = TableFormat::TEXT; // --format: of lines and the tables
};

using ParsedArchiveOptions = ParsedToolOptions<ArchiveOptions>;

// Names are typed in the locale's character set of `environment`; an import without a file
// reads standard input when that is no terminal.
ParsedArchiveOptions parseArchiveOptions(const std::vector<std::string>& arguments,
                                         const ToolEnvironment& environment = {});

// The archive the options name: --database, else the variable's value when set and not
// empty, else DEFAULT_ARCHIVE in the current directory.
std::string archiveDatabase(const ArchiveOptions& options, const std::optional<std::string>& variable);

// The text of --help.
std::string archiveHelp();

}  // namespace zorlog
