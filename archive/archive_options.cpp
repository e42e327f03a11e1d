/*
 * Turns the words of a zorlog-archive command line into an ArchiveOptions, or into one error text
 * that says what is wrong with them. The shared reader readToolCommandLine splits options from
 * operands and hands each option to take, which checks its value alone. parseArchiveOptions then
 * reads the first operand as the command and checks what only the whole line can show, such as an
 * option that does not belong to that command. The small parsers for addresses, line ids and file
 * roles report failure by an empty optional or a 0 and leave the wording to their callers. Which
 * database is meant is settled later by archiveDatabase, once the environment variable's value is
 * known.
 */
#include "archive/archive_options.h"

#include <algorithm>

#include "common/command_line.h"

namespace zorlog {

namespace {

// Names stand here without their dashes, as take receives them. A new option needs both an entry
// here and a branch in take; star, from and to have no branch there because takeSelectionOption is
// asked first.
const std::vector<std::string> VALUE_OPTIONS = {"database", "star", "observer", "from", "to",
                                                "as",       "format", "listen",   "obscodes"};
const std::vector<std::string> SWITCHES = {"discarded"};

struct CommandName {
  const char* name;
  ArchiveCommand command;
};
// The words are matched exactly, letter case included. A command added here has to be added to
// COMMAND_CHOICES and to the help text too, since neither is built from this table.
constexpr CommandName COMMANDS[] = {
    {"import", ArchiveCommand::IMPORT},       {"lines", ArchiveCommand::LINES},
    {"stars", ArchiveCommand::STARS},         {"observers", ArchiveCommand::OBSERVERS},
    {"sources", ArchiveCommand::SOURCES},     {"conflicts", ArchiveCommand::CONFLICTS},
    {"withdrawn", ArchiveCommand::WITHDRAWN}, {"withdraw", ArchiveCommand::WITHDRAW},
    {"restore", ArchiveCommand::RESTORE},     {"serve", ArchiveCommand::SERVE},
};
constexpr const char* COMMAND_CHOICES =
    "import, lines, stars, observers, sources, conflicts, withdrawn, withdraw, restore or serve";

// Checks the value of one option and stores it; returns what is wrong with it.
std::string take(const std::string& name, const std::string& value, ArchiveOptions& o, const LocaleText& text) {
  // Asked before the branches below: any result it gives ends the matter, an empty one meaning
  // that the option was accepted. Only without a result does the name go on to the branches.
  if (const std::optional<std::string> fault = takeSelectionOption(name, value, o.selection, text)) return *fault;
  if (name == "database") {
    // An empty name has to stop here, because archiveDatabase takes a set option as it is and
    // would not fall back to the variable or the default.
    if (value.empty()) return "--database needs a file name or a postgresql:// URL";
    o.database = value;
  } else if (name == "observer") {
    if (value.empty()) return "--observer needs an observer code";
    // A second observer is refused rather than replacing the first, unlike --database, --format or
    // --listen, where the last value given stands.
    if (o.observer) return "--observer is given twice: the lines of one observer or of all";
    std::string fault;
    o.observer = nameFromCommandLine("--observer", value, text, &fault);
    if (!o.observer) return fault;
  } else if (name == "format") {
    const std::optional<TableFormat> format = tableFormatNamed(value);
    if (!format) return std::string("--format must be ") + TABLE_FORMAT_CHOICES + ", not \"" + value + "\"";
    o.format = *format;
  } else if (name == "as") {
    // Leaving the role unset has a meaning of its own: the import then goes by each file's name.
    if (value == "export") o.role = FileRole::EXPORT;
    else if (value == "provisional") o.role = FileRole::PROVISIONAL;
    else return "--as takes export or provisional: '" + value + "'";
  } else if (name == "discarded") {
    o.discarded = true;
  } else if (name == "listen") {
    const std::optional<ListenAddress> address = listenAddressOf(value);
    if (!address) return "--listen takes ADDR:PORT (127.0.0.1:8080, [::1]:8080; port 0 any free one), not \"" + value + "\"";
    o.listen = *address;
  } else if (name == "obscodes") {
    if (value.empty()) return "--obscodes needs a file name";
    o.obscodes = value;
  }
  // An empty text is the sign of success, so each fault above must have words.
  return "";
}

bool isIpv4(const std::string& text) {
  int parts = 0;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t dot = std::min(text.find('.', at), text.size());
    const std::string part = text.substr(at, dot - at);
    // The order matters: length and digits are tested before std::stoi, which therefore sees one
    // to three digits and cannot throw.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(part) > 255)
      return false;
    ++parts;
    at = dot + 1;
  }
  return parts == 4;
}

// A line's id as conflicts and withdrawn show it ("17" or "#17"); 0 when it is none.
long long lineIdOf(const std::string& text) {
  const std::string digits = text.starts_with("#") ? text.substr(1) : text;
  // Eighteen digits fit a long long whatever they are, while nineteen could overflow and make
  // std::stoll throw. An id of "0" gives the same 0 as text that is no id, so both are refused by
  // the caller. Only one "#" is taken off: "##17" is none.
  if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(digits);
}

}  // namespace

// The first fault found stays in parsed.error, and the options read so far are returned along with
// it, so a caller must look at the error before using them.
ParsedArchiveOptions parseArchiveOptions(const std::vector<std::string>& arguments,
                                         const ToolEnvironment& environment) {
  ParsedArchiveOptions parsed;
  ArchiveOptions& o = parsed.options;
  std::vector<std::string> operands;
  // The format and the listen address have defaults, so their values cannot tell whether the
  // option was typed. These two flags can: import refuses even "--format text", though text is the
  // default.
  bool formatGiven = false;
  bool listenGiven = false;
  if (!readToolCommandLine(
          arguments, VALUE_OPTIONS, SWITCHES, [&](const std::string& name, const std::string& value) {
            formatGiven = formatGiven || name == "format";
            listenGiven = listenGiven || name == "listen";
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
  // Everything after the command word: files for import, one line id for withdraw and restore, and
  // nothing for the other commands.
  const std::vector<std::string> rest(operands.begin() + 1, operands.end());
  const LineSelection& chosen = o.selection;
  const bool selects = chosen.star || o.observer || chosen.fromJulianDate || chosen.toJulianDate;
  const bool settles = o.command == ArchiveCommand::WITHDRAW || o.command == ArchiveCommand::RESTORE;
  if (o.command == ArchiveCommand::IMPORT) {
    o.files = rest;
    // Must come before the test for emptiness, since it may put standard input in the place of
    // missing file names.
    filesOrStandardInput(o.files, environment);
    if (o.files.empty()) parsed.error = "import: name at least one file of output lines (- for standard input)";
    else if (formatGiven) parsed.error = "import: --format chooses the form of what lines and the tables give";
  } else if (settles) {
    // The id is stored and tested in one step: "#17" leaves 17 in lineId, while "17a" gives 0 and
    // the error.
    if (rest.size() != 1) parsed.error = command + ": name one line by its id (shown by conflicts and withdrawn)";
    else if ((o.lineId = lineIdOf(rest[0])) == 0) parsed.error = command + ": '" + rest[0] + "' is no line id";
  } else if (!rest.empty()) {
    parsed.error = command + ": " + unexpectedArgument(rest[0]);
  }
  // This check and those after it run only while no error is set, so that an earlier, more basic
  // message is not overwritten.
  if (parsed.error.empty() && selects && o.command != ArchiveCommand::LINES && o.command != ArchiveCommand::WITHDRAWN)
    parsed.error = command + ": --star, --observer, --from and --to choose what the commands lines and withdrawn give";
  // obscodes is an optional and shows by itself whether it was given; the listen address needs its
  // flag.
  if (parsed.error.empty() && o.command != ArchiveCommand::SERVE && (o.obscodes || listenGiven))
    parsed.error = command + ": --listen and --obscodes are serve's";
  if (parsed.error.empty() && formatGiven && o.command == ArchiveCommand::SERVE)
    parsed.error = "serve: the pages give every form: lines, csv, json and AAVSO reports";
  if (parsed.error.empty() && (o.role || o.discarded) && o.command != ArchiveCommand::IMPORT)
    parsed.error = command + ": --as and --discarded are the import's";
  // Checks the selection as a whole, after its options have been taken one by one; an empty answer
  // leaves the command line accepted.
  if (parsed.error.empty()) parsed.error = selectionFault(chosen);
  return parsed;
}

// An empty result stands for a discarded night, not for an unknown name. The import then passes
// the file over, or takes it as provisional when --discarded is given.
std::optional<FileRole> roleOfFileName(const std::string& name) {
  // Both kinds of slash end a directory on every platform, so "nights\zaloha.vlr" is judged by
  // "zaloha.vlr" on Linux too.
  const size_t slash = name.find_last_of("/\\");
  const std::string last = archiveKey(slash == std::string::npos ? name : name.substr(slash + 1));
  if (last == archiveKey(DISCARDED_FILE)) return std::nullopt;
  // The names are compared in the form archiveKey gives, hence the capitals. Both
  // "rozpracovano.vlr" and "rozpracovano2.vlr" match the last pattern, as nothing needs to stand
  // between its two ends.
  if (last == "ZALOHA.VLR" || last == "ZACHRANA.VLR" || (last.starts_with("ROZPRACOVANO") && last.ends_with(".VLR")))
    return FileRole::PROVISIONAL;
  return FileRole::EXPORT;
}

std::optional<ListenAddress> listenAddressOf(const std::string& text) {
  // The last colon is the one before the port, so those inside an IPv6 address stay with the host:
  // "[::1]:8080" splits into "[::1]" and "8080".
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  // At most five digits reach std::stoi, so 99999 is the largest number it can meet; the range
  // check then refuses whatever exceeds 65535. Port 0 passes.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(port) > 65535)
    return std::nullopt;
  // Something must stand between the brackets; "[]" goes to the other branch and is refused there.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos || host.find(':') == std::string::npos)
      return std::nullopt;
  } else if (host != "localhost" && !isIpv4(host)) {
    return std::nullopt;
  }
  return ListenAddress{host, std::stoi(port)};
}

// Goes by the spelling of the host and looks nothing up. The prefix "127." suffices for a host
// from listenAddressOf, which lets no name such as "127.example" through.
bool ListenAddress::loopback() const { return host == "localhost" || host == "::1" || host.starts_with("127."); }

std::string ListenAddress::text() const {
  // Among the hosts listenAddressOf accepts, only an IPv6 address holds a colon, so the colon
  // tells when the brackets it took off must be put back.
  return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// The variable's value is passed in rather than read here, and an empty one counts as not set.
std::string archiveDatabase(const ArchiveOptions& options, const std::optional<std::string>& variable) {
  if (options.database) return *options.database;
  if (variable && !variable->empty()) return *variable;
  return DEFAULT_ARCHIVE;
}

namespace {

// The commands' part of --help.
std::string commandsHelp() {
  // The columns are aligned by hand: descriptions begin after twenty characters, and a new command
  // has to keep to that.
  return "Commands:\n"
         "  import FILE...    stores the lines of files of ZorLog output lines (export\n"
         "                    files, zaloha.vlr, zachrana.vlr; - for standard input,\n"
         "                    and so is no FILE when standard input is no terminal),\n"
         "                    each file all or nothing. A line already in the archive\n"
         "                    (trailing blanks aside) is not stored again, only the\n"
         "                    file noted; a line that cannot be read is named on\n"
         "                    standard error and stored nowhere. Tells for each file\n"
         "                    how many lines were new, already there and refused.\n"
         "                    zaloha.vlr, zachrana.vlr and rozpracovano*.vlr are\n"
         "                    provisional, zahozeno.vlr a discarded night (not imported),\n"
         "                    every other file an export: its observer's final word for\n"
         "                    each night it holds. A provisional line of an observer's\n"
         "                    night (noon to noon UT) that an export of that night does\n"
         "                    not hold is withdrawn; an export that holds it shows it\n"
         "                    again.\n"
         "  lines             the shown lines, in Julian Date order, as the files hold\n"
         "                    them (CR LF), for zorlog-plot and zorlog-aavso\n"
         "  stars             each star: observations, first and last UT date\n"
         "  observers         each observer: the same\n"
         "  sources           every import: its time (UT), its counts, its role, the file\n"
         "  conflicts         observations of one star by one observer at one Julian\n"
         "                    Date whose lines differ, each with all its lines and ids\n"
         "  withdrawn         the withdrawn lines, each with its id and why\n"
         "  withdraw LINE-ID  withdraws a line by hand; no import shows it again\n"
         "  restore LINE-ID   shows a withdrawn line again, by hand\n"
         "  serve             the archive as web pages, read-only: the stars, each star's\n"
         "                    light curve and latest observations, the observers, the\n"
         "                    downloads (lines, csv, AAVSO reports) and JSON (/api/stars,\n"
         "                    /api/star/NAME); says \"Serving http://ADDR:PORT/\" once\n"
         "                    listening and runs until interrupted (SIGINT, SIGTERM)\n"
         "\n";
}

}  // namespace

std::string archiveHelp() {
  // The literals before commandsHelp() are joined into one before the + applies, and adding its
  // std::string makes the whole a std::string. Without that call between them, the two blocks of
  // plain literals could not be added with +.
  return "Usage: zorlog-archive [--database WHERE] import [--as ROLE] [--discarded] [FILE]...\n"
         "       zorlog-archive [--database WHERE] lines|withdrawn [--star NAME]\n"
         "                      [--observer CODE] [--from WHEN] [--to WHEN] [--format FORMAT]\n"
         "       zorlog-archive [--database WHERE] stars|observers|sources|conflicts\n"
         "                      [--format FORMAT]\n"
         "       zorlog-archive [--database WHERE] withdraw|restore LINE-ID\n"
         "       zorlog-archive [--database WHERE] serve [--listen ADDR:PORT]\n"
         "                      [--obscodes FILE]\n"
         "\n"
         "Keeps the group's observations in one archive, each observation once, as its\n"
         "observer last wrote it, with the files it came from.\n"
         "\n"
         + commandsHelp() +
         "Options:\n"
         "  --database WHERE  the archive: an SQLite file (made by the first import),\n"
         "                    or a PostgreSQL server, postgresql://HOST/DATABASE\n"
         "  --as ROLE         import: every file as an export or as provisional\n"
         "  --discarded       import: a discarded night (zahozeno.vlr) as provisional\n"
         "  --star NAME       lines, withdrawn: only this star's (letter case aside)\n"
         "  --observer CODE   lines, withdrawn: only this observer's (letter case aside;\n"
         "                    - the lines whose observer is blank)\n"
         "  --from WHEN       lines, withdrawn: only from this moment on: a Julian Date\n"
         "                    (2459288.5) or a UT date (2021-03-15, 2021-03-15.875)\n"
         "  --to WHEN         lines, withdrawn: only up to this moment\n"
         "  --format FORMAT   text (the default), tsv, csv (RFC 4180) or json, in UTF-8:\n"
         "                    the tables with their columns named in lower case;\n"
         "                    lines and withdrawn one row per observation: star, jd,\n"
         "                    ut_date, magnitude (empty for CCD), fainter and uncertain\n"
         "                    (0 or 1), observer, estimate, line (withdrawn: id and\n"
         "                    reason before the line)\n"
         "  --listen ADDR:PORT  serve: where (127.0.0.1:8080 by default; port 0 takes a\n"
         "                    free one); an address beyond this machine is said on\n"
         "                    standard error\n"
         "  --obscodes FILE   serve: GROUPCODE=AAVSOCODE lines, the AAVSO codes of the\n"
         "                    reports (a report of an observer without one: not found)\n"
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
         "Exit status: 0 done; 1 lines refused, a file not read whole, no line\n"
         "selected, or no line of the id given; 2 the archive cannot be opened or\n"
         "written (a file's import is then undone), or standard output cannot be\n"
         "written; 64 a wrong command line.\n";
}

}  // namespace zorlog
