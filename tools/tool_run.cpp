/*
 * Handles the shared part of a tool's command line, then carries its run: finding the catalogue
 * and feeding selected output lines to a callback. The free functions fill a ToolRequest or a
 * LineSelection and hand faults back as text, while ToolRun's methods print theirs and return
 * false or none. readLines goes through readLinesInPlace, where unreadable, unselected and
 * repeated lines drop out before the callback. The skip count, the repeat count and the
 * fingerprints of lines seen belong to the ToolRun, so they run on from one reading to the next.
 */
#include "tools/tool_run.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "common/command_line.h"
#include "common/line_reader.h"
#include "observations/date_argument.h"

namespace zorlog {

namespace {

// A directory and a file name in it, as a DOS path.
std::string inDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  // A separator or a bare drive takes the name directly: C: gives C:prom.vlr, where an added
  // backslash would name the root instead, while C:\LOG gives C:\LOG\prom.vlr.
  const char last = directory.back();
  if (last == '\\' || last == '/' || last == ':') return directory + name;
  return directory + "\\" + name;
}

}  // namespace

ToolEnvironment processToolEnvironment() {
  ToolEnvironment environment{LocaleText::ofEnvironment(), std::nullopt, isatty(STDIN_FILENO) == 1};
  const char* directory = std::getenv(PROGRAM_DIRECTORY_VARIABLE);
  // An empty variable counts as unset; locateCatalogue relies on this when it looks at the
  // directory's last character.
  if (directory && *directory) environment.programDirectory = directory;
  return environment;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string plural(size_t n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

bool readToolCommandLine(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& switches, const TakeOption& take,
                         ToolRequest& request, std::vector<std::string>& files) {
  const CommandLine line = splitCommandLine(arguments, valueOptions, switches);
  request.help = line.help;
  request.version = line.version;
  request.error = line.error;
  if (request.help || request.version || !request.error.empty()) return false;
  for (const auto& [name, value] : line.options) {
    request.error = take(name, value);
    if (!request.error.empty()) return false;
  }
  // Reached only without a fault: otherwise `files` stays as it was, though options taken before
  // the fault remain stored.
  files = line.operands;
  return true;
}

std::optional<std::string> nameFromCommandLine(const std::string& option, const std::string& value,
                                               const LocaleText& text, std::string* fault) {
  std::string missing;
  std::optional<std::string> name = text.toCp437(value, &missing);
  // `fault` is written only on failure, so a caller tests the result before looking at it.
  if (!name) *fault = characterFault(option, value, missing);
  return name;
}

void filesOrStandardInput(std::vector<std::string>& files, const ToolEnvironment& environment) {
  // At a terminal the list stays empty, so that the tool can report NO_FILES_FAULT instead of
  // waiting for someone to type.
  if (files.empty() && !environment.standardInputIsTerminal) files.push_back(STANDARD_INPUT);
}

std::string SkipCount::unnamedText(const std::string& word) const {
  // This test also keeps the unsigned subtraction below from wrapping; a count of 21 gives "and 1
  // more line".
  if (count_ <= SKIPS_NAMED) return "";
  return "and " + std::to_string(count_ - SKIPS_NAMED) + " more line" + (count_ - SKIPS_NAMED == 1 ? " " : "s ") +
         word + " (only the first " + std::to_string(SKIPS_NAMED) + " are named)";
}

// None means the option is not one of these and the caller must handle it; an empty text means it
// was taken. A repeated option replaces the earlier value.
std::optional<std::string> takeSelectionOption(const std::string& name, const std::string& value,
                                               LineSelection& selection, const LocaleText& text) {
  if (name == "star") {
    if (value.empty()) return "--star needs a star name";
    std::string fault;
    const std::optional<std::string> star = nameFromCommandLine("--star", value, text, &fault);
    if (!star) return fault;
    selection.star = *star;
    return "";
  }
  if (name == "from" || name == "to") {
    const std::optional<double> jd = julianDateArgument(value);
    if (!jd) return julianDateFault(name, value);
    (name == "from" ? selection.fromJulianDate : selection.toJulianDate) = jd;
    return "";
  }
  return std::nullopt;
}

// Cuts the value at its commas: for "ABC,XYZ" the comma is at 3 and the next name starts at 4.
// "ABC," leaves an empty last name and is a fault, as is an empty value. Names ahead of a fault
// have already been added, and a repeated option adds to the list.
std::string takeObserverList(const std::string& value, LineSelection& selection, const LocaleText& text) {
  size_t start = 0;
  for (;;) {
    const size_t comma = value.find(',', start);
    const std::string one = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (one.empty()) return "--observer needs observers' abbreviations, such as ABC or ABC,XYZ";
    std::string fault;
    const std::optional<std::string> observer = nameFromCommandLine("--observer", one, text, &fault);
    if (!observer) return fault;
    selection.observers.push_back(*observer);
    if (comma == std::string::npos) return "";
    start = comma + 1;
  }
}

std::optional<double> positiveNumberArgument(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "2.5d" fails on `stop`; it also
  // accepts "inf" and "nan", which is why finiteness is tested.
  if (error != std::errc() || stop != end || !std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

std::string selectionFault(const LineSelection& s) {
  // Equal bounds pass, and so does a single bound.
  if (s.fromJulianDate && s.toJulianDate && *s.fromJulianDate > *s.toJulianDate)
    return "--from lies after --to";
  return "";
}

std::optional<int> answerToolCommandLine(const ToolRequest& request, const ProgramDescription& program,
                                         std::ostream& out, std::ostream& messages) {
  return answerHelpVersionOrFault(request.help, request.version, request.error, program, out, messages);
}

// The parameter `program` has been moved from by the time inputs_ is built, so inputs_ gets the
// member program_; this needs program_ to stay declared ahead of inputs_.
ToolRun::ToolRun(std::string program, std::string skipWord, Disk& disk, InputStream* standardInput,
                 std::ostream& messages, ToolEnvironment environment)
    : program_(std::move(program)),
      skipWord_(std::move(skipWord)),
      disk_(disk),
      messages_(messages),
      environment_(std::move(environment)),
      files_(disk),
      inputs_(program_, disk, standardInput, messages) {
  files_.setErrorHandler(&failures_);
}

void ToolRun::tell(const std::string& message) { messages_ << program_ << ": " << message << '\n'; }

bool ToolRun::refuse(const std::string& message) {
  tell(message);
  return false;
}

void ToolRun::tellAt(const std::string& file, int line, const std::string& message) {
  messages_ << file << ':' << line << ": " << message << '\n';
}

std::string ToolRun::failureText() { return fileErrorText(failures_.take()); }

bool ToolRun::outputIsFree(const std::string& output, const std::string& what) {
  if (output.empty()) return true;
  int permissions = 0;
  // Something that may not be looked at still counts as existing, so a denied access refuses the
  // name too; any other error leaves it free.
  const int error = disk_.filePermissions(output, &permissions);
  if (error == 0 || error == DOS_PATH_ACCESS || error == DOS_PERMISSION_DENIED)
    return refuse(quoted(output) + " exists already: name a new file for " + what);
  return true;
}

// An error from opening and one from reading both end in the same text at the bottom; only an
// oversized file has its own. The returned file's error callback holds `this`, so it must not
// outlive the ToolRun.
std::unique_ptr<InputFile> ToolRun::openSmallFile(const std::string& path, std::string* fault) {
  std::unique_ptr<InputStream> stream;
  std::string text;
  int error = disk_.openForReading(path, &stream);
  if (error == 0) {
    switch (readWhole(*stream, LARGEST_SMALL_FILE, &text, &error)) {
      case WholeRead::READ:
        return std::make_unique<InputFile>(std::string_view(text),
                                           [this](int e) { failures_.onRunTimeError(e); });
      case WholeRead::TOO_LONG:
        *fault = "more than " + std::to_string(LARGEST_SMALL_FILE >> 20) + " MiB, more than such a file holds";
        return nullptr;
      case WholeRead::FAILED:
        break;
    }
  }
  *fault = fileErrorText(error);
  return nullptr;
}

bool ToolRun::locateCatalogue(const std::string& named, std::string& path) {
  // Taken as given, without a look at the disk: a wrong name shows up only when the file is
  // opened.
  if (!named.empty()) {
    path = named;
    return true;
  }
  if (environment_.programDirectory) {
    // A host path, as the environment gives it.
    const std::string& directory = *environment_.programDirectory;
    path = directory + (directory.back() == '/' ? "" : "/") + CATALOGUE_FILE;
    return true;
  }
  std::string fault;
  std::unique_ptr<InputFile> configuration = openSmallFile(CONFIGURATION_FILE, &fault);
  if (!configuration) {
    return refuse(std::string("no catalogue: ") + CONFIGURATION_FILE +
                  " is not in the current directory; name the catalogue with --catalogue FILE, or the "
                  "program directory with " + PROGRAM_DIRECTORY_VARIABLE);
  }
  std::string directory;
  if (!configuration->atEnd()) directory = configuration->readField();
  // Drops whatever failure reading the field recorded, so that a later failureText does not report
  // it; an empty field is answered below.
  failures_.take();
  if (directory.empty())
    return refuse(std::string("no catalogue: ") + CONFIGURATION_FILE +
                  " names no program directory; name the catalogue with --catalogue FILE");
  path = inDirectory(directory, CATALOGUE_FILE);
  return true;
}

bool ToolRun::loadCatalogue(const std::string& named, StarCatalogue& catalogue, CatalogueFile* read) {
  std::string path;
  if (!locateCatalogue(named, path)) return false;
  std::string fault;
  std::unique_ptr<InputFile> file = openSmallFile(path, &fault);
  if (!file) return refuse("cannot read the catalogue " + quoted(path) + ": " + fault);
  // Filled before the records are parsed, so it holds the whole text even when the star limit cuts
  // the catalogue short.
  if (read) *read = {path, std::string(file->text())};
  catalogue.clear();
  catalogue.reserve(file->size());
  while (!file->atEnd()) {
    // A full catalogue is no failure: the loop ends with a message and the stars read so far are
    // used.
    if (!addCatalogueRecord(catalogue, file->readField())) {
      tell("the catalogue " + quoted(path) + " holds more than " + std::to_string(MAX_STARS) +
           " stars: the first " + std::to_string(MAX_STARS) + " were read");
      break;
    }
  }
  return true;
}

std::optional<std::string> ToolRun::readSmallFile(const std::string& name, const std::string& option) {
  std::string fault;
  std::unique_ptr<InputFile> file = openSmallFile(name, &fault);
  if (!file) {
    refuse("cannot read the " + option + " file " + quoted(name) + ": " + fault);
    return std::nullopt;
  }
  return std::string(file->text());
}

FilesRead ToolRun::readLines(const std::vector<std::string>& names, const LineSelection& selection,
                             const TakeLine& take) {
  // fields() is called only for lines that passed the selection and the repeat test.
  return readLinesInPlace(names, selection, [&](const std::string& file, int number, const OutputLineView& line) {
    take(file, number, line.fields());
  });
}

FilesRead ToolRun::readLinesInPlace(const std::vector<std::string>& names, const LineSelection& selection,
                                    const TakeLineInPlace& take) {
  if (!inputs_.open(names)) return FilesRead::NOT_OPENED;
  bool whole = true;
  // A file that breaks off ends the loop, so the files after it are not read.
  for (size_t i = 0; whole && i < inputs_.count(); ++i) {
    whole = inputs_.readFileInPlace(
        i, [&](const std::string& file, int number, std::string_view text, const OutputLineViewReading& reading) {
          if (!reading.line) return skipLine(file, number, reading.fault);
          if (!isSelected(selection, *reading.line)) return;
          // Tested after the selection, so unselected lines take no room in the table. For a line
          // of blanks only, find_last_not_of gives npos, and adding 1 wraps to 0: an empty text.
          if (eachLineOnce_ && !seen_.insert(text.substr(0, text.find_last_not_of(' ') + 1))) {
            ++repeated_;
            return;
          }
          take(file, number, *reading.line);
        });
  }
  // Also reached after a broken-off reading, and includes lines the callback itself gave to
  // skipLine.
  if (const std::string unnamed = skipped_.unnamedText(skipWord_); !unnamed.empty()) tell(unnamed);
  return whole ? FilesRead::WHOLE : FilesRead::BROKEN_OFF;
}

// An open-addressing table with linear probing. Its size is a power of two, so a mask picks the
// slot, and it stays at most half full, so each probe meets an empty slot and ends.
bool ToolRun::Fingerprints::insert(std::string_view text) {
  // The empty table grows to 1024 slots here before its first use; with 512 stored, 513 * 2
  // exceeds 1024 and it doubles to 2048.
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<std::uint64_t> old(std::max<size_t>(1024, slots_.size() * 2));
    old.swap(slots_);
    count_ = 0;
    for (const std::uint64_t f : old) {
      if (f == 0) continue;
      // A slot depends on the table's size, so each entry is placed anew: fingerprint 2047 belongs
      // in slot 1023 of 1024 but in slot 2047 of 2048.
      size_t at = f & (slots_.size() - 1);
      while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = f;
      ++count_;
    }
  }
  std::uint64_t f = std::hash<std::string_view>{}(text);
  // Zero marks an empty slot, so a hash of 0 is stored as 1.
  if (f == 0) f = 1;
  size_t at = f & (slots_.size() - 1);
  for (; slots_[at] != 0; at = (at + 1) & (slots_.size() - 1))
    if (slots_[at] == f) return false;
  slots_[at] = f;
  ++count_;
  return true;
}

void ToolRun::skipLine(const std::string& file, int line, const std::string& reason) {
  // next() counts the line even when nothing is printed: the 20th is still named, the 21st only
  // counted.
  if (skipped_.next()) tellAt(file, line, skipWord_ + ": " + shown(reason));
}

}  // namespace zorlog
