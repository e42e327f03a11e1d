#include "archive/archive_options.h"

#include "common/command_line.h"

namespace zorlog {

namespace {

const std::vector<std::string> VALUE_OPTIONS = {"database", "star", "observer", "from", "to", "format"};

struct CommandName {
  const char* name;
  ArchiveCommand command;
};
constexpr CommandName COMMANDS[] = {
    {"import", ArchiveCommand::IMPORT},       {"lines", ArchiveCommand::LINES},
    {"stars", ArchiveCommand::STARS},         {"observers", ArchiveCommand::OBSERVERS},
    {"sources", ArchiveCommand::SOURCES},     {"conflicts", ArchiveCommand::CONFLICTS},
};
constexpr const char* COMMAND_CHOICES = "import, lines, stars, observers, sources or conflicts";

// Checks the value of one option and stores it; returns what is wrong with it.
std::string take(const std::string& name, const std::string& value, ArchiveOptions& o, const LocaleText& text) {
  if (const std::optional<std::string> fault = takeSelectionOption(name, value, o.selection, text)) return *fault;
  if (name == "database") {
    if (value.empty()) return "--database needs a file name or a postgresql:// URL";
    o.database = value;
  } else if (name == "observer") {
    if (value.empty()) return "--observer needs an observer code";
    if (o.observer) return "--observer is given twice: the lines of one observer or of all";
    std::string fault;
    o.observer = nameFromCommandLine("--observer", value, text, &fault);
    if (!o.observer) return fault;
  } else if (name == "format") {
    const std::optional<TableFormat> format = tableFormatNamed(value);
    if (!format) return std::string("--format must be ") + TABLE_FORMAT_CHOICES + ", not \"" + value + "\"";
    o.format = *format;
  }
  return "";
}

}  // namespace

ParsedArchiveOptions parseArchiveOptions(const std::vector<std::string>& arguments,
                                         const ToolEnvironment& environment) {
  ParsedArchiveOptions parsed;
  ArchiveOptions& o = parsed.options;
  std::vector<std::string> operands;
  bool formatGiven = false;
  if (!readToolCommandLine(
          arguments, VALUE_OPTIONS, {}, [&](const std::string& name, const std::string& value) {
            formatGiven = formatGiven || name == "format";
            return take(name, value, o, environment.text);
          },
          parsed, operands))
    return parsed;
  if (operands.empty()) {
    parsed.error = std::string("name a command: ") + COMMAND_CHOICES;
    return parsed;
  }
  const std::string& command = operands[0];
  bool known = false;
  for (const CommandName& c : COMMANDS) {
    if (command == c.name) {
      o.command = c.command;
      known = true;
    }
  }
  if (!known) {
    parsed.error = "unknown command '" + command + "': the commands are " + COMMAND_CHOICES;
    return parsed;
  }
  const std::vector<std::string> rest(operands.begin() + 1, operands.end());
  const LineSelection& chosen = o.selection;
  const bool selects = chosen.star || o.observer || chosen.fromJulianDate || chosen.toJulianDate;
  if (o.command == ArchiveCommand::IMPORT) {
    o.files = rest;
    filesOrStandardInput(o.files, environment);
    if (o.files.empty()) parsed.error = "import: name at least one file of output lines (- for standard input)";
    else if (formatGiven) parsed.error = "import: --format chooses the form of what lines and the tables give";
  } else if (!rest.empty()) {
    parsed.error = command + ": " + unexpectedArgument(rest[0]);
  }
  if (parsed.error.empty() && selects && o.command != ArchiveCommand::LINES)
    parsed.error = command + ": --star, --observer, --from and --to choose what the command lines gives";
  if (parsed.error.empty()) parsed.error = selectionFault(chosen);
  return parsed;
}

std::string archiveDatabase(const ArchiveOptions& options, const std::optional<std::string>& variable) {
  if (options.database) return *options.database;
  if (variable && !variable->empty()) return *variable;
  return DEFAULT_ARCHIVE;
}

std::string archiveHelp() {
  return "Usage: zorlog-archive [--database WHERE] import [FILE]...\n"
         "       zorlog-archive [--database WHERE] lines [--star NAME] [--observer CODE]\n"
         "                      [--from WHEN] [--to WHEN] [--format FORMAT]\n"
         "       zorlog-archive [--database WHERE] stars|observers|sources|conflicts\n"
         "                      [--format FORMAT]\n"
         "\n"
         "Keeps the group's observations in one archive, each observation once, with\n"
         "the files it came from.\n"
         "\n"
         "Commands:\n"
         "  import FILE...    stores the lines of files of ZorLog output lines (export\n"
         "                    files, zaloha.vlr, zachrana.vlr; - for standard input,\n"
         "                    and so is no FILE when standard input is no terminal),\n"
         "                    each file all or nothing. A line already in the archive\n"
         "                    (trailing blanks aside) is not stored again, only the\n"
         "                    file noted; a line that cannot be read is named on\n"
         "                    standard error and stored nowhere. Tells for each file\n"
         "                    how many lines were new, already there and refused.\n"
         "  lines             the stored lines, in Julian Date order, as the files hold\n"
         "                    them (CR LF), for zorlog-plot and zorlog-aavso\n"
         "  stars             each star: observations, first and last UT date\n"
         "  observers         each observer: the same\n"
         "  sources           every import: its time (UT), the file, its counts\n"
         "  conflicts         observations of one star by one observer at one Julian\n"
         "                    Date whose lines differ, each with all its lines\n"
         "\n"
         "Options:\n"
         "  --database WHERE  the archive: an SQLite file (made by the first import),\n"
         "                    or a PostgreSQL server, postgresql://HOST/DATABASE\n"
         "  --star NAME       lines: only this star's (letter case aside)\n"
         "  --observer CODE   lines: only this observer's (letter case aside; - the\n"
         "                    lines whose observer is blank)\n"
         "  --from WHEN       lines: only from this moment on: a Julian Date\n"
         "                    (2459288.5) or a UT date (2021-03-15, 2021-03-15.875)\n"
         "  --to WHEN         lines: only up to this moment\n"
         "  --format FORMAT   text (the default), tsv, csv (RFC 4180) or json, in UTF-8:\n"
         "                    the tables with their columns named in lower case;\n"
         "                    lines one row per observation: star, jd, ut_date,\n"
         "                    magnitude (empty for CCD), fainter and uncertain (0 or 1),\n"
         "                    observer, estimate, line\n"
         "  -h, --help        show this text\n"
         "  --version         show the version and the licence (given alone)\n"
         "\n"
         "Names are stored as the files hold them (code page 437) and typed and shown in\n"
         "the locale's character set.\n"
         "\n"
         "Environment: ZORLOG_ARCHIVE names the archive when --database does not; else\n"
         "it is zorlog-archive.sqlite in the current directory. LC_ALL, LC_CTYPE and\n"
         "LANG give the character set of names on the command line and in the text\n"
         "form.\n"
         "\n"
         "Exit status: 0 done; 1 lines refused, a file not read whole, or no line\n"
         "selected; 2 the archive cannot be opened or written (a file's import is then\n"
         "undone); 64 a wrong command line.\n";
}

}  // namespace zorlog
