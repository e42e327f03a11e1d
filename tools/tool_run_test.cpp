/*
 * Drives the command-line reading and run support that the zorlog tools share, and compares
 * results, counts and message texts with fixed expectations. The option tests go through a small
 * invented tool, whose callback logs an option before judging it, so a refused option shows in the
 * log as well. The run tests put a ToolRun on a VirtualDisk and collect its messages in a string
 * stream, which makes wording and order checkable without real files. Most tests walk a table of
 * cases, and SCOPED_TRACE names the case that failed.
 */
#include "tools/tool_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "observations/date_argument.h"
#include "platform/executable_path.h"
#include "platform/virtual_disk.h"
#include "tests/fixtures/catalogue_fixture.h"
#include "tests/fixtures/output_line_fixture.h"

namespace zorlog {
namespace {

// A tool of one value option --name and one switch --loud besides the shared --star, --from
// and --to; every option handed to it is logged.
struct CommandLineRun {
  // False after a fault, but also after --help or --version, where request.error stays empty. What
  // to do next is therefore read from the request, not from this flag alone.
  bool ready = false;
  ToolRequest request;
  std::vector<std::string> files;
  std::vector<std::string> taken;  // "name=value" in the order taken
  LineSelection selection;
};

// Gives the arguments to readToolCommandLine with a callback that fills the result while the
// options are being taken. The callback answers an empty string for an option it accepts and the
// fault text for one it refuses, and a refusal ends the reading.
CommandLineRun readLine(const std::vector<std::string>& arguments) {
  CommandLineRun r;
  const auto take = [&r](const std::string& name, const std::string& value) -> std::string {
    r.taken.push_back(name + "=" + value);
    // The shared options get the first chance. No value means the option is not one of theirs and
    // the tool must judge it; a value, even an empty one, settles it. Testing for an empty text
    // instead would send an accepted --star on to the tool's own checks.
    if (const std::optional<std::string> fault = takeSelectionOption(name, value, r.selection)) return *fault;
    if (name == "name" && value.empty()) return "--name needs a name";
    return "";
  };
  // The first list holds the options that need a value, the second the switches. A switch reaches
  // the callback with an empty value, so --loud is logged as "loud=".
  r.ready = readToolCommandLine(arguments, {"name", "star", "from", "to"}, {"loud"}, take, r.request, r.files);
  return r;
}

// Reading has two stages. The arguments are first split as a whole, so an unknown option at the
// end leaves nothing taken, even when good options stand before it. Only then are options handed
// over one by one, and the first refusal stops that: after "--name=" the later "--name y" is not
// logged. When the reading fails the file list stays empty, though a.dat was given.
TEST(ToolCommandLine, TakesEachOptionInOrderUntilTheFirstFault) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    bool ready;
    std::vector<std::string> taken;
    std::vector<std::string> files;
    std::string error;
    bool help = false;
    bool version = false;
  };
  // A lone "-" counts as a file, and after "--" even "--b.dat" does. --help wins over a fault that
  // follows it, while --version is accepted only alone.
  const Case cases[] = {
      {"options between the files, both forms, \"--\" ending them",
       {"a.dat", "--name", "x", "--star=SS Cyg", "--loud", "-", "--", "--b.dat"},
       true, {"name=x", "star=SS Cyg", "loud="}, {"a.dat", "-", "--b.dat"}, ""},
      {"the tool's fault ends the reading", {"--name=", "--name", "y", "a.dat"},
       false, {"name="}, {}, "--name needs a name"},
      {"a star without its name", {"--star=", "a.dat"}, false, {"star="}, {}, "--star needs a star name"},
      {"a moment that is none", {"--from", "yesterday", "a.dat"}, false, {"from=yesterday"}, {},
       julianDateFault("from", "yesterday")},
      {"a fault of the splitting: nothing taken", {"--name", "x", "--colour", "a.dat"}, false, {}, {},
       "unknown option '--colour'"},
      {"--help before a fault: nothing taken", {"--name", "x", "--help", "--colour"}, false, {}, {}, "",
       true},
      {"--version alone", {"--version"}, false, {}, {}, "", false, true},
      {"--version with more", {"--version", "a.dat"}, false, {}, {}, "--version takes no other arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandLineRun r = readLine(c.arguments);
    EXPECT_EQ(r.ready, c.ready);
    EXPECT_EQ(r.taken, c.taken);
    EXPECT_EQ(r.files, c.files);
    EXPECT_EQ(r.request.error, c.error);
    EXPECT_EQ(r.request.help, c.help);
    EXPECT_EQ(r.request.version, c.version);
  }
}

// A Julian day begins at noon, so 2021-03-15.5 is exactly 2459289.0 and midnight before it is
// 2459288.5. Both are exact in binary, which is why plain equality serves here. The star is kept
// as typed; letter case is ignored only when lines are matched.
TEST(ToolCommandLine, TheSelectionOptionsFillTheSelection) {
  CommandLineRun r = readLine({"--star", "ss cyg", "--from", "2459288.5", "--to=2021-03-15.5", "a.dat"});
  ASSERT_TRUE(r.ready);
  EXPECT_EQ(r.selection.star, "ss cyg");
  EXPECT_EQ(r.selection.fromJulianDate, 2459288.5);
  EXPECT_EQ(r.selection.toJulianDate, 2459289.0);
  EXPECT_EQ(selectionFault(r.selection), "");
  // The same moment is a range of its own.
  r = readLine({"--from", "2459289", "--to=2021-03-15.5", "a.dat"});
  EXPECT_EQ(selectionFault(r.selection), "");
  // 2459289.01 lies a hundredth of a day, about 14 minutes, after the end. Each option is good by
  // itself, so the reading raises no fault and only selectionFault, which sees both ends, can
  // tell.
  r = readLine({"--from", "2459289.01", "--to=2021-03-15.5", "a.dat"});
  EXPECT_EQ(selectionFault(r.selection), "--from lies after --to");
  // Other options are the tool's.
  LineSelection untouched;
  EXPECT_EQ(takeSelectionOption("observer", "ABC", untouched), std::nullopt);
  EXPECT_TRUE(untouched.observers.empty());
}

// A status means the command line has been answered and the tool should exit with it; no value
// means the run goes on. Help and version go to the output with status 0, a fault to the messages
// with EXIT_USAGE and a hint at --help.
TEST(ToolCommandLine, HelpVersionAndAWrongCommandLineAreAnsweredBeforeTheRun) {
  const ProgramDescription program{"zorlog-archive", "9.8.7", "Usage: zorlog-archive FILE...\n"};
  struct Case {
    const char* what;
    ToolRequest request;
    std::optional<int> status;
    std::string out;
    std::string messages;
  };
  const Case cases[] = {
      {"--help", {true, false, ""}, 0, program.help, ""},
      {"--version", {false, true, ""}, 0, versionText(program.name, program.version, licenceFileOf(executablePath())), ""},
      {"a wrong command line", {false, false, "name at least one file of output lines"}, EXIT_USAGE, "",
       "zorlog-archive: name at least one file of output lines\nTry 'zorlog-archive --help'.\n"},
      {"a run", {}, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out, messages;
    EXPECT_EQ(answerToolCommandLine(c.request, program, out, messages), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(messages.str(), c.messages);
  }
}

// A tool started in /start, C: being /home.
struct ToolBench {
  // The tool works on this disk and writes to this stream, so both are declared before it: members
  // are built in the order of declaration and destroyed in reverse. Files added to the disk later
  // are seen by the tool.
  VirtualDisk disk{"/start", "/home"};
  std::ostringstream messages;
  ToolRun tool;

  // The input stream stays the caller's and must outlive the bench.
  explicit ToolBench(const std::string& skipWord = "skipped", InputStream* standardInput = nullptr)
      : tool("zorlog-archive", skipWord, disk, standardInput, messages) {}
};

TEST(ToolRun, AnOutputFileIsNeverWrittenOver) {
  ToolBench bench;
  bench.disk.addFile("/start/old.txt", "the archive of last year");
  bench.disk.addDirectory("/start/folder");
  bench.disk.addFile("/start/locked.txt", "");
  // The file exists but asking about it fails with a permission error. Such a failure must count
  // as occupied, or a file that is there could be overwritten.
  bench.disk.failPath("locked.txt", DOS_PERMISSION_DENIED);
  struct Case {
    std::string output;
    bool free;
  };
  // A missing directory leaves the name free, since nothing there can be lost. OLD.TXT is refused
  // because names on this disk match without regard to case.
  const Case cases[] = {
      {"", true},  // standard output
      {"new.txt", true},
      {"C:\\NONE\\new.txt", true},  // the writing tells why it cannot be made
      {"old.txt", false},
      {"OLD.TXT", false},
      {"folder", false},
      {"locked.txt", false},  // there, though it cannot be looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    // One bench serves all the cases, so the messages of the case before are cleared first.
    bench.messages.str("");
    EXPECT_EQ(bench.tool.outputIsFree(c.output, "the archive"), c.free);
    EXPECT_EQ(bench.messages.str(), c.free ? "" : "zorlog-archive: " + quoted(c.output) +
                                                      " exists already: name a new file for the archive\n");
  }
  EXPECT_EQ(bench.disk.file("/start/old.txt"), "the archive of last year");
}

// The two catalogues hold different stars, so the star found tells which one was read: SS Cyg for
// the program directory, R CrB for the other. The order is --catalogue, then ZORLOG_DIR, then
// zorlog.cfg. A source that is named but fails is final: with ZORLOG_DIR at /nowhere the load
// fails although zorlog.cfg names a good directory.
TEST(ToolRun, TheCatalogueIsTheOneNamedOrTheProgramDirectorysOfZorlogDirOrOfZorlogCfg) {
  const std::string programDirectory =
      catalogueFileText({catalogueRecord("SS Cyg", {{"A", "8.5", '!'}, {"B", "9.3", '!'}})});
  const std::string other = catalogueFileText({catalogueRecord("R CrB", {{"A", "6.4", '!'}})});
  struct Case {
    const char* what;
    std::string named;  // --catalogue
    std::string cfg;    // empty: no zorlog.cfg
    bool found;
    std::string star;   // in the catalogue read
    std::string messages;
    std::optional<std::string> zorlogDir = std::nullopt;  // ZORLOG_DIR
  };
  const std::string noCfg =
      "zorlog-aavso: no catalogue: zorlog.cfg is not in the current directory; name the catalogue with "
      "--catalogue FILE, or the program directory with ZORLOG_DIR\n";
  // C: is /home and case is ignored, so C:\ZORLOG leads to /home/zorlog/prom.vlr. Only the first
  // line of zorlog.cfg names the directory. Several cases put a directory that does not exist in
  // the source of lower rank, so that success proves it was not used.
  const Case cases[] = {
      {"the program directory of zorlog.cfg", "", "C:\\ZORLOG\r\n\\DATABAZE\r\n", true, "SS Cyg", ""},
      {"ZORLOG_DIR before zorlog.cfg", "", "C:\\ELSEWHERE\r\n", true, "R CrB", "", "/opt/group/"},
      {"ZORLOG_DIR without zorlog.cfg", "", "", true, "SS Cyg", "", "/home/zorlog"},
      {"--catalogue before ZORLOG_DIR", "other.vlr", "", true, "R CrB", "", "/nowhere"},
      {"ZORLOG_DIR without prom.vlr", "", "C:\\ZORLOG\r\n", false, "",
       "zorlog-aavso: cannot read the catalogue \"/nowhere/prom.vlr\": no such directory\n", "/nowhere"},
      {"named with a trailing backslash, in quotes, without CR LF", "", "\"C:\\ZORLOG\\\"", true, "SS Cyg",
       ""},
      {"the catalogue named, zorlog.cfg aside", "other.vlr", "C:\\ZORLOG\r\n", true, "R CrB", ""},
      {"no zorlog.cfg", "", "", false, "", noCfg},
      {"an empty zorlog.cfg", "", "\r\n", false, "",
       "zorlog-aavso: no catalogue: zorlog.cfg names no program directory; name the catalogue "
       "with --catalogue FILE\n"},
      {"a program directory without prom.vlr", "", "C:\\ELSEWHERE\r\n", false, "",
       "zorlog-aavso: cannot read the catalogue \"C:\\ELSEWHERE\\prom.vlr\": no such directory\n"},
      {"a catalogue option naming no file", "none.vlr", "", false, "",
       "zorlog-aavso: cannot read the catalogue \"none.vlr\": no such file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualDisk disk("/start", "/home");
    disk.addFile("/home/zorlog/prom.vlr", programDirectory);
    disk.addFile("/start/other.vlr", other);
    disk.addFile("/opt/group/prom.vlr", other);
    // An empty text means no file at all, so the case of an empty zorlog.cfg holds a bare line end
    // instead.
    if (!c.cfg.empty()) disk.addFile("/start/zorlog.cfg", c.cfg);
    std::ostringstream messages;
    ToolEnvironment environment;
    environment.programDirectory = c.zorlogDir;
    ToolRun tool("zorlog-aavso", "left out", disk, nullptr, messages, environment);
    StarCatalogue catalogue;
    EXPECT_EQ(tool.loadCatalogue(c.named, catalogue), c.found);
    EXPECT_EQ(findStar(catalogue, c.star).has_value(), c.found);
    EXPECT_EQ(messages.str(), c.messages);
  }
}

const std::string SS_CYG = handWrittenOutputLine("SS Cyg", "2459288.344", "8.80", "2021-03-14.844", "ABC", "A3V5B");
const std::string SS_CYG_XYZ =
    handWrittenOutputLine("SS Cyg", "2459290.375", "9.10", "2021-03-16.875", "XYZ", "A2V4B");
const std::string R_CRB = handWrittenOutputLine("R CrB", "2459288.458", "6.64", "2021-03-14.958", "ABC", "A2V3B");

// The lines of the files as a tool takes them: those that cannot be read are skipped, those
// of other stars passed over, and the tool skips XYZ's lines itself.
TEST(ToolRun, ReadsTheSelectedLinesAndNamesEverySkippedOne) {
  const std::string tooShort = "a.dat:2: WORD: too short: 10 columns, the UT date ends in column 48\n";
  struct Case {
    const char* what;
    std::string skipWord;
    std::vector<std::string> files;
    FilesRead end;
    std::vector<std::string> taken;
    size_t skipped;
    std::string messages;  // WORD stands for the skip word
  };
  const Case cases[] = {
      {"files and standard input read whole", "skipped", {"a.dat", "-"}, FilesRead::WHOLE,
       {"a.dat:1", "(standard input):2"}, 3,
       tooShort + "a.dat:4: WORD: XYZ's\n(standard input):1: WORD: XYZ's\n"},
      {"a file that cannot be opened: nothing read", "left out", {"a.dat", "none.dat"}, FilesRead::NOT_OPENED,
       {}, 0, "zorlog-archive: cannot read \"none.dat\": no such file\n"},
      {"a file broken off: the lines before taken", "left out", {"a.dat", "long.dat"}, FilesRead::BROKEN_OFF,
       {"a.dat:1", "long.dat:1"}, 2,
       tooShort + "a.dat:4: WORD: XYZ's\n"
                  "long.dat:2: a line longer than 4096 characters: not a file of output lines, not read further\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, as reading uses a stream up, and before the bench that points to
    // it.
    TextInputStream input(SS_CYG_XYZ + "\n" + SS_CYG + "\n");
    ToolBench bench(c.skipWord, &input);
    bench.disk.addFile("/start/a.dat", SS_CYG + "\r\nshort line\r\n" + R_CRB + "\r\n" + SS_CYG_XYZ + "\r\n");
    bench.disk.addFile("/start/long.dat", SS_CYG + "\r\n" + std::string(LONGEST_INPUT_LINE + 1, 'x') + "\r\n" + SS_CYG);
    LineSelection selection;
    selection.star = "ss cyg";
    std::vector<std::string> taken;
    const FilesRead end =
        bench.tool.readLines(c.files, selection, [&](const std::string& file, int number, const OutputLineFields& f) {
          EXPECT_EQ(f.star, "SS Cyg");
          // A line the tool rejects goes through the same count and message form as one that
          // cannot be read, so skipped() covers both kinds.
          if (f.observer == "XYZ") return bench.tool.skipLine(file, number, "XYZ's");
          taken.push_back(file + ":" + std::to_string(number));
        });
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(bench.tool.skipped(), c.skipped);
    std::string expected = c.messages;
    // Replaces until no WORD is left, so a skip word must not itself contain WORD, or the loop
    // would not end.
    for (size_t at; (at = expected.find("WORD")) != std::string::npos;) expected.replace(at, 4, c.skipWord);
    EXPECT_EQ(bench.messages.str(), expected);
  }
}

// A run that skips many lines names the first of them, then tells how many more there were.
TEST(ToolRun, ManySkippedLinesAreNamedUpToTwentyAndThenCounted) {
  ToolBench bench("left out");
  std::string lines;
  for (int i = 0; i < 1000; ++i) lines += "short line\r\n";
  bench.disk.addFile("/start/a.dat", lines + SS_CYG + "\r\n");
  size_t taken = 0;
  // An empty selection lets any star through, so the one good line, number 1001, is still taken
  // after the naming of skipped lines has stopped.
  EXPECT_EQ(bench.tool.readLines({"a.dat"}, {}, [&](const std::string&, int, const OutputLineFields&) { ++taken; }),
            FilesRead::WHOLE);
  EXPECT_EQ(taken, 1u);
  EXPECT_EQ(bench.tool.skipped(), 1000u);
  std::string expected;
  for (int i = 1; i <= 20; ++i)
    expected += "a.dat:" + std::to_string(i) + ": left out: too short: 10 columns, the UT date ends in column 48\n";
  // 1000 skipped less the 20 named leaves 980. The limit touches only the messages; skipped()
  // still gives the full 1000.
  expected += "zorlog-archive: and 980 more lines left out (only the first 20 are named)\n";
  EXPECT_EQ(bench.messages.str(), expected);
}

// Names typed in the locale's character set are compared in the files' own, and the files'
// names are shown in the locale's: a character either side lacks is refused on the command
// line, shown "?" in a message.
TEST(ToolCommandLine, NamesAreTypedAndShownInTheLocalesCharacterSet) {
  struct Case {
    const char* codeset;
    std::string typed;
    std::optional<std::string> star;  // as the files hold it
    std::string fault;
  };
  const std::string lacks = ", which the group's files (code page 437) cannot hold";
  // Alpha is CE B1 in UTF-8 and E0 in code page 437; a-umlaut is C3 A4 in UTF-8, E4 in ISO-8859-1
  // and 84 in the files. A readable character the files lack is quoted in the fault, whereas a
  // byte that is no character in the locale, such as FF in UTF-8 or CE in ASCII, is given in
  // hexadecimal. A refused name leaves the star unset.
  const Case cases[] = {
      {"UTF-8", "\xCE\xB1 Ori", "\xE0 Ori", ""},  // α Ori
      {"UTF-8", "B\xC3\xA4r", "B\x84r", ""},      // Bär
      {"UTF-8", "SS Cyg", "SS Cyg", ""},
      {"UTF-8", "\xC5\x99 Ori", std::nullopt, "--star: \"\xC5\x99 Ori\" holds \"\xC5\x99\"" + lacks},
      {"UTF-8", "\xFF Ori", std::nullopt, "--star: \"\xFF Ori\" holds the byte 0xFF" + lacks},
      {"ISO-8859-1", "B\xE4r", "B\x84r", ""},
      {"ANSI_X3.4-1968", "\xCE\xB1 Ori", std::nullopt, "--star: \"\xCE\xB1 Ori\" holds the byte 0xCE" + lacks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.codeset) + " " + c.typed);
    LineSelection selection;
    const LocaleText text(c.codeset);
    EXPECT_EQ(takeSelectionOption("star", c.typed, selection, text), c.fault);
    EXPECT_EQ(selection.star, c.star);
  }
  // The way back never fails: what the locale cannot show becomes a question mark. ISO-8859-1 has
  // the a-umlaut but no alpha, so only the alpha is lost.
  EXPECT_EQ(LocaleText("UTF-8").fromCp437("\xE0 Ori, B\x84r"), "\xCE\xB1 Ori, B\xC3\xA4r");
  EXPECT_EQ(LocaleText("ISO-8859-1").fromCp437("\xE0 Ori, B\x84r"), "? Ori, B\xE4r");
  EXPECT_EQ(LocaleText("ANSI_X3.4-1968").fromCp437("\xE0 Ori"), "? Ori");
}

// No file named: standard input when it is no terminal, else the command line is wrong.
TEST(ToolCommandLine, NoFileNamedIsStandardInputWhenThatIsNoTerminal) {
  // By default standard input counts as a terminal, so the first call leaves the list empty rather
  // than waiting for typed lines.
  ToolEnvironment environment;
  std::vector<std::string> files;
  filesOrStandardInput(files, environment);
  EXPECT_TRUE(files.empty());
  environment.standardInputIsTerminal = false;
  filesOrStandardInput(files, environment);
  EXPECT_EQ(files, std::vector<std::string>{"-"});
  // A list that already names a file is left alone, even when standard input is no terminal.
  files = {"a.dat"};
  filesOrStandardInput(files, environment);
  EXPECT_EQ(files, std::vector<std::string>{"a.dat"});
}

}  // namespace
}  // namespace zorlog
