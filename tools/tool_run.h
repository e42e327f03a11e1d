// The run skeleton of the command-line tools that read the group's files of output lines
// (zorlog-aavso, zorlog-plot, zorlog-archive). A tool uses it in three steps:
//
//  1. Its options: a struct deriving from ToolRequest holds them (ParsedToolOptions<T>), and
//     readToolCommandLine splits the arguments and hands each option in order to the tool's
//     `take`, which checks and stores it and returns what is wrong (empty: nothing);
//     takeSelectionOption takes the shared --star, --from and --to into a LineSelection (a
//     name typed in the locale's character set, kept in code page 437 as the files hold it).
//     The tool then checks the whole line (filesOrStandardInput, NO_FILES_FAULT,
//     selectionFault).
//  2. Its run function first calls answerToolCommandLine: --help and --version are answered
//     on standard output, a wrong command line on standard error (status 64); when it
//     answers nothing, the tool runs.
//  3. The run holds a ToolRun: the messages "PROGRAM: ...", the never-overwrite rule of an
//     output file (outputIsFree), the catalogue named or the one zorlog.cfg points to
//     (loadCatalogue), small files read whole (readSmallFile), and the files of output lines
//     (readLines; "-" is standard input): a line that cannot be read is skipped with
//     "FILE:LINE: WORD: why" (the first SKIPS_NAMED of them; then their count), a line outside
//     the selection passed over, every other handed to the tool, which skips its own with
//     skipLine; skipped() counts them all. Text of the files is shown in the locale's
//     character set (shown()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/star_catalogue.h"
#include "common/file_failure.h"
#include "common/file_system.h"
#include "common/text_file.h"
#include "common/version_and_help.h"
#include "observations/output_line_reader.h"
#include "observations/output_line_selection.h"
#include "platform/disk.h"
#include "platform/locale_text.h"
#include "tools/output_line_files.h"

namespace zorlog {

// A text as the tools' messages quote it: "text".
std::string quoted(const std::string& text);
// "1 line", "2 lines".
std::string plural(size_t n, const std::string& word);

// What a tool learns from the process it runs in besides its arguments.
struct ToolEnvironment {
  LocaleText text;                              // the locale's character set
  std::optional<std::string> programDirectory;  // $ZORLOG_DIR, when set and not empty
  bool standardInputIsTerminal = true;
};
inline constexpr const char* PROGRAM_DIRECTORY_VARIABLE = "ZORLOG_DIR";
// The environment of this process: its locale (LC_ALL, LC_CTYPE, LANG), ZORLOG_DIR, and
// whether standard input is a terminal.
ToolEnvironment processToolEnvironment();

// What a command line asks of a tool besides its run.
struct ToolRequest {
  bool help = false;     // --help: show the help and do nothing else
  bool version = false;  // --version: show the version and do nothing else
  std::string error;     // what is wrong with the command line; empty when nothing
};

// A tool's options with what its command line asks.
template <class Options>
struct ParsedToolOptions : ToolRequest {
  Options options;
};

// Checks the value of one option (its name without "--", the value empty for a switch) and
// stores it; returns what is wrong with it, empty when nothing.
using TakeOption = std::function<std::string(const std::string& name, const std::string& value)>;

// Reads `arguments` (those after the program name): options "--name value" or
// "--name=value" of `valueOptions`, switches "--name" of `switches`, "--" ending them, every
// other argument a file, into `files`. --help, --version and the first fault of the
// splitting go into `request`, and so does the first fault `take` returns; the options are
// taken in the order given. True when nothing of that kind was found: the tool checks the
// whole line next.
bool readToolCommandLine(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& switches, const TakeOption& take,
                         ToolRequest& request, std::vector<std::string>& files);

// --star NAME (typed in the character set of `text`, kept in code page 437), --from WHEN
// and --to WHEN (a Julian Date or a UT date) into `selection`: what is wrong with the value,
// empty when nothing; none when `name` is another option.
std::optional<std::string> takeSelectionOption(const std::string& name, const std::string& value,
                                               LineSelection& selection, const LocaleText& text = LocaleText());

// A name typed on the command line (`option` names it in the fault) in code page 437, as the
// files hold it; none, with the fault in `fault`, when it holds a character they cannot.
std::optional<std::string> nameFromCommandLine(const std::string& option, const std::string& value,
                                               const LocaleText& text, std::string* fault);

// No file named: standard input when it is not a terminal (a pipe, a file), as for "-".
void filesOrStandardInput(std::vector<std::string>& files, const ToolEnvironment& environment);

// --observer ABC or ABC,XYZ (letter case aside; typed in the character set of `text`, kept
// in code page 437) added to the observers of `selection`: what is wrong with the value,
// empty when nothing.
std::string takeObserverList(const std::string& value, LineSelection& selection, const LocaleText& text = LocaleText());

// The value of an option that is a number above 0 (a period, a factor): the whole text a
// finite number; none otherwise.
std::optional<double> positiveNumberArgument(const std::string& text);

// The fault of a command line without a file.
inline constexpr const char* NO_FILES_FAULT = "name at least one file of output lines";
// "--from lies after --to" when it does; empty otherwise.
std::string selectionFault(const LineSelection& selection);

// --help or --version answered on `out` (status 0), a wrong command line on `messages`
// (EXIT_USAGE): the status; none when the tool is to run.
std::optional<int> answerToolCommandLine(const ToolRequest& request, const ProgramDescription& program,
                                         std::ostream& out, std::ostream& messages);

// How the reading of the files of output lines ended.
enum class FilesRead {
  WHOLE,       // every file to its end (or to its end-of-file mark)
  NOT_OPENED,  // a file could not be opened: nothing read (the message names it)
  BROKEN_OFF,  // a file could not be read to its end: the lines before were taken
};
// What a tool says after BROKEN_OFF, after its own words ("nothing drawn: ...").
inline constexpr const char* FILES_NOT_READ_WHOLE = "the files could not be read whole";

// Why a tool that needs a line's brightness skips a line without one.
inline constexpr const char* NO_BRIGHTNESS_FAULT =
    "no brightness: a CCD observation, or an extended format that was never finished";

// The program directory's catalogue, the first field of zorlog.cfg telling the directory.
inline constexpr const char* CONFIGURATION_FILE = "zorlog.cfg";
inline constexpr const char* CATALOGUE_FILE = "prom.vlr";
// More than zorlog.cfg, a catalogue of 2500 stars or a list of codes ever holds.
inline constexpr size_t LARGEST_SMALL_FILE = size_t{16} << 20;

// A run names its first skipped lines one by one; of the others it tells the count.
inline constexpr size_t SKIPS_NAMED = 20;

// Counts a run's skipped lines and says which of them are still named one by one.
class SkipCount {
 public:
  // One more skipped line: true while it is among the first SKIPS_NAMED.
  bool next() { return ++count_ <= SKIPS_NAMED; }
  size_t count() const { return count_; }
  // "and 980 more lines left out (only the first 20 are named)" when lines went unnamed,
  // `word` what befell them; empty otherwise.
  std::string unnamedText(const std::string& word) const;

 private:
  size_t count_ = 0;
};

// The catalogue a tool read: where, and the whole of its text.
struct CatalogueFile {
  std::string path;
  std::string text;
};

class ToolRun {
 public:
  // A selected line of the files: the file as the messages name it, the line's number.
  using TakeLine = std::function<void(const std::string& file, int number, const OutputLineFields&)>;
  // The same read in place: the line's views valid during the call.
  using TakeLineInPlace = std::function<void(const std::string& file, int number, const OutputLineView&)>;

  // `program` names the tool in its messages; `skipWord` its skipped lines ("skipped",
  // "left out"). Files are read and written through `disk`, whose current directory is
  // where the tool was started; "-" is `standardInput` when one is given. The messages go
  // to `messages`. `environment` gives the locale's character set and ZORLOG_DIR.
  ToolRun(std::string program, std::string skipWord, Disk& disk, InputStream* standardInput,
          std::ostream& messages, ToolEnvironment environment = {});
  ToolRun(const ToolRun&) = delete;
  ToolRun& operator=(const ToolRun&) = delete;

  // "PROGRAM: message".
  void tell(const std::string& message);
  // The same, then false.
  bool refuse(const std::string& message);
  // "FILE:LINE: message".
  void tellAt(const std::string& file, int line, const std::string& message);
  // A text of the files (code page 437) as the messages and the terminal show it.
  std::string shown(std::string_view text) const { return environment_.text.fromCp437(text); }

  // The FileSystem helpers that write the tool's files; a failure of theirs is kept for
  // failureText.
  FileSystem& files() { return files_; }
  // What the last failure of a file operation was, in words ("disk full"); taken once.
  std::string failureText();

  // An output file is never written over: false, after "\"NAME\" exists already: name a new
  // file for WHAT", when something of that name exists (it is not read to find out). True
  // for an empty name (standard output).
  bool outputIsFree(const std::string& output, const std::string& what);

  // Where the catalogue is: `named`, or when empty prom.vlr of the program directory: the
  // one ZORLOG_DIR names, else the one the first line of zorlog.cfg in the current
  // directory names (--catalogue FILE the way out of a missing one). False after a message
  // when none is named.
  bool locateCatalogue(const std::string& named, std::string& path);

  // Reads the catalogue that locateCatalogue finds. False after a message when there is
  // none to read; of a catalogue of more than MAX_STARS stars the first are read, and that
  // is said. When `file` is given it gets the catalogue's path and its whole text.
  bool loadCatalogue(const std::string& named, StarCatalogue& catalogue, CatalogueFile* file = nullptr);

  // The whole text of a small file that the option `option` names; none, after "cannot read
  // the OPTION file \"NAME\": why", when it cannot be read.
  std::optional<std::string> readSmallFile(const std::string& name, const std::string& option);

  // Opens every file of `names` ("-" is standard input) before the first is read, then
  // reads them line by line in order: a line that cannot be read is skipped (skipLine with
  // its fault), a line outside `selection` passed over, every other handed to `take`. At
  // the end the count of the skipped lines not named is told.
  FilesRead readLines(const std::vector<std::string>& names, const LineSelection& selection,
                      const TakeLine& take);
  // The same with each line read in place, which takes no memory a line.
  FilesRead readLinesInPlace(const std::vector<std::string>& names, const LineSelection& selection,
                             const TakeLineInPlace& take);
  // "FILE:LINE: WORD: reason" (the reason's text of the files shown in the locale's
  // character set) while fewer than SKIPS_NAMED were named, and one more line skipped.
  void skipLine(const std::string& file, int line, const std::string& reason);
  size_t skipped() const { return skipped_.count(); }
  // From now on readLines hands a selected line that the files held before (the same text,
  // trailing blanks aside) to nobody, and counts it in repeated(): an export given twice, or
  // with its backup, is read once.
  void readEachLineOnce() { eachLineOnce_ = true; }
  size_t repeated() const { return repeated_; }

 private:
  // A small file read whole by the reading that takes a device or a pipe too: none, with
  // what is wrong in `*fault`, when it cannot be read or holds more than such a file ever
  // does (/dev/zero).
  std::unique_ptr<InputFile> openSmallFile(const std::string& path, std::string* fault);

  // The lines read, each by a 64-bit fingerprint of its text: 8 bytes a line, 16 to 32 with
  // the table's room. (Two different lines share a fingerprint with a chance of about n^2 /
  // 2^65: 3 in 10^8 for 10^6 lines.)
  class Fingerprints {
   public:
    // False when the text was there already.
    bool insert(std::string_view text);

   private:
    std::vector<std::uint64_t> slots_;  // 0: empty
    size_t count_ = 0;
  };

  std::string program_;
  std::string skipWord_;
  Disk& disk_;
  std::ostream& messages_;
  ToolEnvironment environment_;
  FileFailureRecorder failures_;
  FileSystem files_;
  OutputLineFiles inputs_;
  SkipCount skipped_;
  bool eachLineOnce_ = false;
  Fingerprints seen_;
  size_t repeated_ = 0;
};

}  // namespace zorlog
