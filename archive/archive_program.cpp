#include "archive/archive_program.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>

#include "archive/archive_options.h"
#include "archive/archive_store.h"
#include "archive/archived_line.h"
#include "archive/line_table.h"
#include "archive/read_ahead.h"
#include "common/version_and_help.h"
#include "observations/output_line_reader.h"
#include "tools/output_line_files.h"
#include "tools/table_output.h"
#include "tools/tool_run.h"

namespace zorlog {

namespace {

constexpr const char* PROGRAM = "zorlog-archive";
// The lines given out end as every text file of the group's does.
constexpr const char* LINE_END = "\r\n";

// The bar of one file's import on a terminal: "odABC.dat [#####.....]  50%".
class ProgressBar {
 public:
  ProgressBar(std::ostream& messages, std::string file, long long size)
      : messages_(messages), file_(std::move(file)), size_(size) {}
  ~ProgressBar() { clear(); }

  // `bytes` more of the file read.
  void advance(size_t bytes) {
    if (size_ <= 0) return;
    done_ += static_cast<long long>(bytes);
    const int percent = static_cast<int>(std::min<long long>(100, done_ * 100 / size_));
    if (percent == shown_) return;
    shown_ = percent;
    const int filled = percent * WIDTH / 100;
    line_ = file_ + " [" + std::string(static_cast<size_t>(filled), '#') +
            std::string(static_cast<size_t>(WIDTH - filled), '.') + "] " + std::to_string(percent) + "%";
    messages_ << '\r' << line_ << std::flush;
  }
  // Takes the bar off its line, so that the next message starts on an empty one.
  void clear() {
    if (line_.empty()) return;
    messages_ << '\r' << std::string(line_.size(), ' ') << '\r' << std::flush;
    line_.clear();
  }

 private:
  static constexpr int WIDTH = 40;
  std::ostream& messages_;
  std::string file_;
  long long size_;
  long long done_ = 0;
  int shown_ = -1;
  std::string line_;
};

std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string rightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// An observer as the commands name it: a blank observer column is "-", the code that
// selects its lines (lines --observer -) and that zorlog-aavso takes for it.
std::string observerName(const std::string& observer) { return observer.empty() ? BLANK_OBSERVER : observer; }

std::vector<ArchiveSummary> namedObservers(std::vector<ArchiveSummary> rows) {
  for (ArchiveSummary& row : rows) row.name = observerName(row.name);
  return rows;
}

class ArchiveRun {
 public:
  ArchiveRun(const ArchiveOptions& options, const ArchiveHost& host, Disk& disk, std::ostream& out,
             std::ostream& messages, InputStream* standardInput)
      : options_(options),
        host_(host),
        text_(host.environment.text),
        database_(archiveDatabase(options, host.databaseVariable)),
        out_(out),
        messages_(messages),
        inputs_(PROGRAM, disk, standardInput, readingMessages_) {}

  int run() {
    try {
      switch (options_.command) {
        case ArchiveCommand::IMPORT: return import();
        case ArchiveCommand::LINES: return lines();
        case ArchiveCommand::STARS: return summaries("Star", "star", open()->stars());
        case ArchiveCommand::OBSERVERS: return summaries("Observer", "observer", namedObservers(open()->observers()));
        case ArchiveCommand::SOURCES: return sources();
        case ArchiveCommand::CONFLICTS: return conflicts();
        case ArchiveCommand::WITHDRAWN: return withdrawn();
        case ArchiveCommand::WITHDRAW: return settle(true);
        case ArchiveCommand::RESTORE: return settle(false);
        case ArchiveCommand::SERVE: return serve();
      }
    } catch (const ArchiveError& e) {
      messages_ << PROGRAM << ": " << e.what() << '\n';
    }
    return ARCHIVE_UNUSABLE;
  }

 private:
  std::unique_ptr<ArchiveStore> open(ArchiveAccess access = ArchiveAccess::READ) {
    return openArchive({database_, access, ARCHIVE_SCHEMA_VERSION, [this](const std::string& message) {
                          messages_ << PROGRAM << ": " << message << '\n' << std::flush;
                        }});
  }

  // The query of lines and withdrawn.
  ArchiveQuery query() const {
    ArchiveQuery query;
    const LineSelection& chosen = options_.selection;
    if (chosen.star) query.starKey = archiveKey(*chosen.star);
    // "-" is the observer of the lines whose observer column is blank.
    if (options_.observer)
      query.observerKey = *options_.observer == BLANK_OBSERVER ? std::string() : archiveKey(*options_.observer);
    query.fromJulianDate = chosen.fromJulianDate;
    query.toJulianDate = chosen.toJulianDate;
    return query;
  }

  // What the reading of the files had to say, which it says on the thread that reads
  // them: after each file, on `messages_`.
  void tellReading() {
    messages_ << readingMessages_.str();
    readingMessages_.str("");
  }

  // The files of the command line, each once: a file named again (by another name too,
  // where the host tells) is said and passed over.
  std::vector<std::string> filesOnce() {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const std::string& name : options_.files) {
      const std::string identity = host_.fileIdentity && name != STANDARD_INPUT ? host_.fileIdentity(name) : "";
      if (!seen.insert(identity.empty() ? "name " + name : "file " + identity).second) {
        messages_ << PROGRAM << ": " << quoted(name) << " is named more than once: imported once\n";
        continue;
      }
      names.push_back(name);
    }
    return names;
  }

  // The role of a file of the import: --as, else its name's; none for a discarded night
  // that --discarded does not ask for.
  std::optional<FileRole> roleOf(const std::string& name) const {
    if (options_.role) return options_.role;
    if (name == STANDARD_INPUT) return FileRole::EXPORT;
    const std::optional<FileRole> role = roleOfFileName(name);
    if (!role && options_.discarded) return FileRole::PROVISIONAL;
    return role;
  }

  int import() {
    // A discarded night is what its observer asked for: said, and not imported.
    std::vector<std::string> names;
    std::vector<FileRole> roles;
    for (const std::string& name : filesOnce()) {
      if (const std::optional<FileRole> role = roleOf(name)) {
        names.push_back(name);
        roles.push_back(*role);
      } else {
        out_ << name << ": a discarded night, not imported (--discarded imports it as provisional)\n";
      }
    }
    out_.flush();
    if (names.empty()) return ARCHIVE_DONE;
    // Every file is tried before the archive is opened or made: a wrong name changes nothing.
    const bool opened = inputs_.open(names);
    tellReading();
    if (!opened) return ARCHIVE_UNUSABLE;
    std::unique_ptr<ArchiveStore> store = open(ArchiveAccess::WRITE);
    int status = ARCHIVE_DONE;
    for (size_t i = 0; i < inputs_.count(); ++i) {
      const std::string& shown = inputs_.shownName(i);
      std::optional<long long> size;
      if (host_.progressShown && host_.fileSize && names[i] != STANDARD_INPUT) size = host_.fileSize(names[i]);
      ProgressBar progress(messages_, shown, size && *size > PROGRESS_FROM ? *size : 0);
      SourceCounts counts;
      refusedNamed_ = SkipCount();
      store->beginImport(shown, host_.now(), roles[i]);
      bool whole = false;
      try {
        // The file is read and its lines checked on a thread of their own, each run of
        // lines built there in one buffer (a round trip each to a server), while the runs
        // read before are stored.
        ReadRunSpares spares;
        ReadRunsAhead reading([&](const ReadRunsAhead::Send& send) {
          ReadRun run = spares.take();
          const bool read = inputs_.readFileInPlace(i, [&](const std::string&, int number, std::string_view text,
                                                           const OutputLineViewReading& reading) {
            run.bytes += text.size() + 2;
            if (std::optional<std::string> fault = addLineForArchive(run.lines, text, reading)) {
              run.refused.push_back({number, 0, std::nullopt, std::move(*fault)});
            }
            // A file of refused lines is held no more than one of stored lines.
            if (run.lines.size() < ARCHIVE_LINES_AT_ONCE && run.refused.size() < ARCHIVE_LINES_AT_ONCE) return;
            send(std::move(run));
            run = spares.take();
          });
          if (!run.lines.empty() || !run.refused.empty()) send(std::move(run));
          return read;
        });
        for (std::vector<ReadRun> runs = reading.next(); !runs.empty(); runs = reading.next()) {
          for (ReadRun& run : runs) {
            for (const ReadLine& refused : run.refused) {
              progress.clear();
              if (refusedNamed_.next()) messages_ << shown << ':' << refused.number << ": " << text_.fromCp437(refused.fault) << '\n';
              ++counts.refused;
            }
            progress.advance(run.bytes);
            if (run.lines.empty()) continue;
            const long long stored = store->storeLines(run.lines);
            counts.newLines += stored;
            counts.alreadyThere += static_cast<long long>(run.lines.size()) - stored;
            spares.giveBack(std::move(run));
          }
        }
        whole = reading.whole();
        progress.clear();
        if (const std::string unnamed = refusedNamed_.unnamedText("refused"); !unnamed.empty())
          messages_ << PROGRAM << ": " << shown << ": " << unnamed << '\n';
        tellReading();
        if (whole) store->commitImport(counts);
      } catch (const ArchiveError&) {
        progress.clear();
        tellReading();
        store->abandonImport();
        messages_ << PROGRAM << ": " << shown << ": not imported, nothing of it stored\n";
        throw;
      }
      if (!whole) {
        store->abandonImport();
        messages_ << PROGRAM << ": " << shown << ": not imported, nothing of it stored\n";
        status = ARCHIVE_LINES_LEFT;
        continue;
      }
      out_ << shown << ": " << counts.newLines << " new, " << counts.alreadyThere << " already there, "
           << counts.refused << " refused\n";
      out_.flush();
      if (counts.refused > 0) status = ARCHIVE_LINES_LEFT;
    }
    return status;
  }

  int lines() {
    long long given = 0;
    std::optional<TableWriter> table = machineTable(LINE_COLUMNS);
    open()->forEachLine(query(), [&](const std::string& text) {
      ++given;
      if (!table) {
        out_ << text << LINE_END;
        return;
      }
      table->row(lineRow(text));
    });
    if (table) table->finish();
    out_.flush();
    if (given == 0) {
      messages_ << PROGRAM << ": no line of the archive is selected\n";
      return ARCHIVE_LINES_LEFT;
    }
    return ARCHIVE_DONE;
  }

  std::optional<TableWriter> machineTable(std::vector<std::string> columns) {
    if (options_.format == TableFormat::TEXT) return std::nullopt;
    return std::make_optional<TableWriter>(out_, options_.format, std::move(columns), text_);
  }

  // `heading` the first column's in the text form, `column` its name for other programs.
  int summaries(const std::string& heading, const std::string& column, const std::vector<ArchiveSummary>& rows) {
    if (std::optional<TableWriter> table = machineTable({column, "observations", "first", "last"})) {
      for (const ArchiveSummary& row : rows)
        table->row({TableCell::file(row.name), TableCell::number(row.observations), TableCell::file(row.firstUtDate),
                    TableCell::file(row.lastUtDate)});
      table->finish();
      return ARCHIVE_DONE;
    }
    // Aligned by characters, before the names become the locale's.
    size_t width = heading.size();
    for (const ArchiveSummary& row : rows) width = std::max(width, row.name.size());
    out_ << padded(heading, width) << "  Observations  First       Last\n";
    for (const ArchiveSummary& row : rows)
      out_ << text_.fromCp437(padded(row.name, width)) << "  " << rightAligned(std::to_string(row.observations), 12)
           << "  " << row.firstUtDate << "  " << row.lastUtDate << '\n';
    return ARCHIVE_DONE;
  }

  int sources() {
    const std::vector<ArchiveSource> rows = open()->sources();
    if (std::optional<TableWriter> table =
            machineTable({"imported", "new", "already_there", "refused", "role", "file"})) {
      for (const ArchiveSource& s : rows)
        table->row({TableCell::typed(s.importedAt), TableCell::number(s.counts.newLines),
                    TableCell::number(s.counts.alreadyThere), TableCell::number(s.counts.refused),
                    TableCell::typed(roleName(s.role)), TableCell::typed(s.name)});
      table->finish();
      return ARCHIVE_DONE;
    }
    out_ << "Imported (UT)              New  Already there  Refused  Role         File\n";
    for (const ArchiveSource& s : rows)
      out_ << padded(s.importedAt, 19) << "  " << rightAligned(std::to_string(s.counts.newLines), 9) << "  "
           << rightAligned(std::to_string(s.counts.alreadyThere), 13) << "  "
           << rightAligned(std::to_string(s.counts.refused), 7) << "  " << padded(roleName(s.role), 11) << "  "
           << s.name << '\n';
    return ARCHIVE_DONE;
  }

  int conflicts() {
    std::optional<ConflictLine> last;
    long long count = 0;
    std::optional<TableWriter> table = machineTable({"star", "observer", "jd", "id", "line"});
    open()->forEachConflictLine([&](const ConflictLine& line) {
      const bool same = last && last->starKey == line.starKey && last->observerKey == line.observerKey &&
                        last->julianDate == line.julianDate;
      // The Julian Date as the lines write it.
      char jd[32];
      std::snprintf(jd, sizeof jd, "%.3f", line.julianDate);
      if (!same) ++count;
      last = line;
      if (table) {
        table->row({TableCell::file(line.starKey), TableCell::file(observerName(line.observerKey)), TableCell::number(jd),
                    TableCell::number(line.id), TableCell::file(line.text)});
        return;
      }
      if (!same) {
        if (count > 1) out_ << '\n';
        out_ << "Star " << text_.fromCp437(line.starKey) << ", observer " << text_.fromCp437(observerName(line.observerKey))
             << ", JD " << jd << ":\n";
      }
      out_ << "  #" << line.id << "  " << text_.fromCp437(line.text) << '\n';
    });
    if (table) table->finish();
    if (count > 0) messages_ << PROGRAM << ": " << count << (count == 1 ? " conflict\n" : " conflicts\n");
    return ARCHIVE_DONE;
  }

  // Each withdrawn line: its id and why, then its text as stored.
  int withdrawn() {
    std::vector<std::string> columns(LINE_COLUMNS.begin(), LINE_COLUMNS.end() - 1);
    columns.insert(columns.end(), {"id", "reason", "line"});
    std::optional<TableWriter> table = machineTable(columns);
    open()->forEachWithdrawnLine(query(), [&](const WithdrawnLine& line) {
      const std::string reason = line.exportName.empty() ? "withdrawn by hand at " + line.settledAt + " UT"
                                                         : "not in the export " + line.exportName + " of that night";
      if (!table) {
        out_ << '#' << line.id << "  " << reason << "\n  " << line.text << '\n';
        return;
      }
      std::vector<TableCell> row = lineRow(line.text);
      row.insert(row.end() - 1, {TableCell::number(line.id), TableCell::typed(reason)});
      table->row(row);
    });
    if (table) table->finish();
    return ARCHIVE_DONE;
  }

  int settle(bool withdraw) {
    const std::string id = "#" + std::to_string(options_.lineId);
    if (open(ArchiveAccess::WRITE)->settleLine(options_.lineId, withdraw, host_.now()) == Settled::NO_SUCH_LINE) {
      messages_ << PROGRAM << ": no line " << id << " in the archive\n";
      return ARCHIVE_LINES_LEFT;
    }
    out_ << id << (withdraw ? " withdrawn by hand\n" : " shown again, by hand\n");
    return ARCHIVE_DONE;
  }

  // The archive is opened read-only once before the server starts: one that cannot be is
  // said at once.
  int serve() {
    if (!host_.serve) {
      messages_ << PROGRAM << ": serve: this build of the program has no web server\n";
      return ARCHIVE_UNUSABLE;
    }
    openArchive({database_, ArchiveAccess::READ_ONLY});
    return host_.serve({database_, options_.listen, options_.obscodes}, out_, messages_);
  }

  const ArchiveOptions& options_;
  const ArchiveHost& host_;
  const LocaleText& text_;
  std::string database_;
  std::ostream& out_;
  std::ostream& messages_;
  std::ostringstream readingMessages_;
  OutputLineFiles inputs_;
  SkipCount refusedNamed_;  // the refused lines of the file being imported
};

}  // namespace

int runArchive(const std::vector<std::string>& arguments, const ArchiveHost& host, Disk& disk,
               std::ostream& out, std::ostream& messages, InputStream* standardInput) {
  const ParsedArchiveOptions parsed = parseArchiveOptions(arguments, host.environment);
  if (const std::optional<int> answered =
          answerToolCommandLine(parsed, {PROGRAM, host.version, archiveHelp()}, out, messages))
    return *answered;
  return ArchiveRun(parsed.options, host, disk, out, messages, standardInput).run();
}

}  // namespace zorlog
