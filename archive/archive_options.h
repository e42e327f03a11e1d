// The command line of zorlog-archive: [--database WHERE] COMMAND [options] [FILE...].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "archive/archive_store.h"
#include "observations/output_line_selection.h"
#include "tools/table_output.h"
#include "tools/tool_run.h"

namespace zorlog {

enum class ArchiveCommand { IMPORT, LINES, STARS, OBSERVERS, SOURCES, CONFLICTS, WITHDRAWN, WITHDRAW, RESTORE, SERVE };

// The archive used when neither --database nor $ZORLOG_ARCHIVE names one.
inline constexpr const char* DEFAULT_ARCHIVE = "zorlog-archive.sqlite";
inline constexpr const char* ARCHIVE_VARIABLE = "ZORLOG_ARCHIVE";

// Where serve listens: an IPv4 address or "localhost", or an IPv6 address in brackets
// ("[::1]"), and a port (0: any free one).
struct ListenAddress {
  std::string host = "127.0.0.1";  // brackets taken off
  int port = 8080;
  // Whether only this machine can reach it (127.0.0.0/8, ::1, localhost).
  bool loopback() const;
  // As a URL writes it: "127.0.0.1:8080", "[::1]:8080".
  std::string text() const;
};
// The address of a --listen value; none when it is not ADDR:PORT.
std::optional<ListenAddress> listenAddressOf(const std::string& text);

struct ArchiveOptions {
  std::optional<std::string> database;    // --database FILE or URL
  ArchiveCommand command = ArchiveCommand::IMPORT;
  std::vector<std::string> files;         // import: the files of output lines, in order
  LineSelection selection;                // lines, withdrawn: --star NAME, --from WHEN, --to WHEN
  std::optional<std::string> observer;    // lines, withdrawn: --observer CODE (code page 437)
  std::optional<FileRole> role;           // import --as export|provisional: the role of every file
  bool discarded = false;                 // import --discarded: a discarded night as provisional
  long long lineId = 0;                   // withdraw, restore: the line
  TableFormat format = TableFormat::TEXT; // --format: of lines, withdrawn and the tables
  ListenAddress listen;                   // serve --listen ADDR:PORT
  std::optional<std::string> obscodes;    // serve --obscodes FILE: GROUPCODE=AAVSOCODE lines
};

// What a file is by the name zorlog gives it (its last part, letter case aside): zaloha.vlr,
// zachrana.vlr and rozpracovano*.vlr provisional, zahozeno.vlr a discarded night (none),
// every other file an export.
std::optional<FileRole> roleOfFileName(const std::string& name);
inline constexpr const char* DISCARDED_FILE = "zahozeno.vlr";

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
