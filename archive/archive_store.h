// The group's archive: every output line of the observers' files stored once, with the
// files it came from. One interface over the two back ends, an SQLite file (the default)
// and a PostgreSQL server shared by a group's machines; the SQL that differs between them
// lives in the back end, the rules (what a line's key columns are, what is refused, what the
// commands print) above it.
//
// The schema, the same in both back ends (column types as each spells them; the line's text
// is bytes, one per character, code page 437, stored and given back byte for byte):
//
//   archive_schema(version)           one row: the schema version of the archive
//   sources(id, name, imported_at, new_lines, already_there, refused, role)
//                                     one row per import of one file, in import order
//                                     (id ascending); imported_at "YYYY-MM-DD HH:MM:SS" UTC;
//                                     role 'export' or 'provisional' (FileRole)
//   lines(id, text UNIQUE, star, observer, julian_date, ut_date, source_id, star_key,
//         observer_key, in_export, withdrawn, withdrawn_for, settled_at)
//                                     one row per stored output line; source_id the import
//                                     that stored it; id ascending in the order stored;
//                                     in_export 1 when an export holds it; withdrawn 1 when
//                                     it is left out of what the archive gives, withdrawn_for
//                                     the export of its night that it is not in (none when
//                                     withdrawn by hand), settled_at the time a group
//                                     withdrew or restored it by hand (then no import
//                                     changes it again)
//   line_sources(line_id, source_id)  PRIMARY KEY (line_id, source_id): every further
//                                     import that held the line (the storing one is
//                                     lines.source_id; a new line costs no row here)
//   exported_nights(observer_key, night, source_id)
//                                     PRIMARY KEY (observer_key, night): the first export
//                                     that held a line of the observer's night (the integer
//                                     part of the Julian Date, noon to noon UT)
//
// Version 1 had sources and lines without the columns after source_id, with plain indexes
// on lines(star), lines(observer) and lines(julian_date). Version 2 adds lines.star_key and
// lines.observer_key (archiveKey() of star and observer: names kept as written, compared
// without letter case through an index), fills them for the lines already stored, and
// replaces the indexes on star and observer by lines(star_key, julian_date, id, text) (the
// text with it, so that one star's lines are read from the index alone: PostgreSQL's
// INCLUDE (text)) and lines(observer_key, julian_date). Version 3 (ARCHIVE_SCHEMA_VERSION)
// adds the roles and the withdrawal: sources.role, the lines' in_export, withdrawn,
// withdrawn_for and settled_at, and exported_nights; what was stored before it counts as
// exports (their roles were not kept), each night under its first import; the star's index
// holds the shown lines alone. A new archive is made by running the steps from nothing:
// 0 -> 1 -> 2 -> 3, each step in its own transaction with the version it leaves. (SQLite
// gives a new archive pages of 16 KiB, which make a large import faster.)
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorlog {

inline constexpr int ARCHIVE_SCHEMA_VERSION = 3;
// The most lines an import hands to ArchiveStore::storeLines at once.
inline constexpr std::size_t ARCHIVE_LINES_AT_ONCE = 10000;

// Why the archive cannot be opened, read or written: a file that is no database, a
// database of a newer schema, one that cannot be written, a server that cannot be reached,
// a full disk. The back ends throw it with a message that names the database and the cause
// on one line ("zorlog-archive.sqlite: not an archive: file is not a database"); whatever
// the operation had begun is rolled back first. The program prints it and ends with status 2.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An output line as the archive stores it, with the columns the queries look by.
struct ArchivedLine {
  std::string text;         // the output line without its end and its trailing blanks: the key
  std::string star;         // as written
  std::string starKey;      // archiveKey(star)
  std::string observer;     // as written (empty when the line names none)
  std::string observerKey;  // archiveKey(observer)
  double julianDate = 0;
  std::string utDate;       // "2021-03-15"
};

// A name as the archive compares it: the letters a-z in upper case, everything else as is.
std::string archiveKey(std::string_view name);
// The same, written at the end of `to`. (Inline: the PostgreSQL module links none of the
// program.)
inline void appendArchiveKey(std::string& to, std::string_view name) {
  const size_t at = to.size();
  to.append(name);
  for (size_t i = at; i < to.size(); ++i)
    if (to[i] >= 'a' && to[i] <= 'z') to[i] = static_cast<char>(to[i] - 'a' + 'A');
}

// One line of ArchivedLines, as views of its bytes (valid while the run is unchanged).
struct ArchivedLineView {
  std::string_view text, star, starKey, observer, observerKey;
  double julianDate = 0;
  std::string_view utDate;
};

// A run of lines as the import hands them to the archive: the bytes of every line in one
// buffer, each line a fixed record of where its columns lie in it, so that a line costs no
// allocation of its own and is moved nowhere once read. The columns found inside the line's
// text (the star, the observer, the UT date) take no bytes beside it.
class ArchivedLines {
 public:
  // The line's columns; the keys are made of star and observer.
  void add(std::string_view text, std::string_view star, std::string_view observer, double julianDate,
           std::string_view utDate) {
    Record r;
    r.text = append(text);
    const size_t textAt = bytes_.size() - text.size();
    r.star = place(star, text, textAt);
    r.starKey = {static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(star.size())};
    appendArchiveKey(bytes_, star);
    r.observer = place(observer, text, textAt);
    r.observerKey = {static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(observer.size())};
    appendArchiveKey(bytes_, observer);
    r.utDate = place(utDate, text, textAt);
    r.julianDate = julianDate;
    records_.push_back(r);
  }
  void add(const ArchivedLine& line) {
    Record r;
    r.text = append(line.text);
    r.star = append(line.star);
    r.starKey = append(line.starKey);
    r.observer = append(line.observer);
    r.observerKey = append(line.observerKey);
    r.utDate = append(line.utDate);
    r.julianDate = line.julianDate;
    records_.push_back(r);
  }

  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  void clear() {
    bytes_.clear();
    records_.clear();
  }
  ArchivedLineView operator[](size_t i) const {
    const Record& r = records_[i];
    return {view(r.text), view(r.star), view(r.starKey), view(r.observer), view(r.observerKey), r.julianDate,
            view(r.utDate)};
  }
  std::string_view text(size_t i) const { return view(records_[i].text); }

 private:
  struct Field {
    uint32_t at = 0;
    uint32_t size = 0;
  };
  struct Record {
    Field text, star, starKey, observer, observerKey, utDate;
    double julianDate = 0;
  };
  Field append(std::string_view part) {
    const Field f{static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(part.size())};
    bytes_.append(part);
    return f;
  }
  // Where `part` lies in `text` (stored at textAt), or a copy of it when it lies elsewhere.
  Field place(std::string_view part, std::string_view text, size_t textAt) {
    const std::less_equal<const char*> before;
    if (before(text.data(), part.data()) && before(part.data() + part.size(), text.data() + text.size()))
      return {static_cast<uint32_t>(textAt + static_cast<size_t>(part.data() - text.data())),
              static_cast<uint32_t>(part.size())};
    return append(part);
  }
  std::string_view view(Field f) const { return std::string_view(bytes_).substr(f.at, f.size); }

  std::string bytes_;
  std::vector<Record> records_;
};

enum class LineStored {
  NEW,            // stored by this call
  ALREADY_THERE,  // stored before (by any import, this one included): only the source noted
};

// What a file is to the archive. An export is its observer's final word for each night it
// holds; a provisional file (the backup, a rescue, an unfinished batch) holds lines that an
// export of their night may leave out, and then they are withdrawn.
enum class FileRole { EXPORT, PROVISIONAL };

// "export", "provisional": as sources.role holds it and the commands show it. (Inline, as
// the other helpers the back ends use: the PostgreSQL module links none of the program.)
inline const char* roleName(FileRole role) { return role == FileRole::EXPORT ? "export" : "provisional"; }

// The observer's night of a Julian Date: its integer part (noon to noon UT).
inline long long nightOf(double julianDate) { return static_cast<long long>(std::floor(julianDate)); }

struct SourceCounts {
  long long newLines = 0;
  long long alreadyThere = 0;
  long long refused = 0;
};

struct ArchiveSource {
  std::string name;        // the file as the import named it
  std::string importedAt;  // "2026-12-31 19:05:03", UTC
  SourceCounts counts;
  FileRole role = FileRole::EXPORT;
};

// Which lines `forEachLine` gives; every field that is set must match.
struct ArchiveQuery {
  std::optional<std::string> starKey;      // archiveKey of the name asked for
  std::optional<std::string> observerKey;
  std::optional<double> fromJulianDate;    // julian_date >= this
  std::optional<double> toJulianDate;      // julian_date <= this
};

// One row of `stars` or `observers`.
struct ArchiveSummary {
  std::string name;          // as first stored (the lowest line id of its key)
  long long observations = 0;
  long long others = 0;      // a star's observers, an observer's stars (keys told apart)
  std::string firstUtDate;   // the least ut_date of its lines
  std::string lastUtDate;    // the greatest
};

// A shown line that shares its star key, observer key and Julian Date with a shown line of
// another text.
struct ConflictLine {
  long long id = 0;
  std::string starKey;
  std::string observerKey;
  double julianDate = 0;
  std::string text;
};

// A line left out of what the archive gives, and why: not in the export `exportName` of its
// night, or withdrawn by hand at `settledAt` (then exportName is empty).
struct WithdrawnLine {
  long long id = 0;
  std::string text;
  std::string exportName;
  std::string settledAt;
};

// What withdraw and restore did to a line.
enum class Settled {
  DONE,
  NO_SUCH_LINE,
};

class ArchiveStore {
 public:
  virtual ~ArchiveStore() = default;

  // What the database or server is called in messages.
  virtual std::string name() const = 0;

  // One file's import, in one transaction: all of its new lines or none. beginImport starts
  // the transaction (SQLite: one that takes the write lock at once, waiting for another
  // import) and adds the row of the source; storeLine stores a line or notes only the source
  // for one already stored; commitImport writes the counts into the source's row and
  // commits. abandonImport rolls the transaction back, and is harmless without one. A
  // process killed before commitImport returned leaves the archive as before beginImport.
  //
  // The import's role decides what its lines do to the others of their nights (the
  // observer's key and the night): at commitImport, once an export has held a line of a
  // night the file touched, each provisional line of that night that no export holds is
  // withdrawn; an export that holds a withdrawn line shows it again. Lines withdrawn or
  // restored by hand (settleLine) are left as they were settled.
  virtual void beginImport(const std::string& sourceName, const std::string& importedAt, FileRole role) = 0;
  virtual LineStored storeLine(const ArchivedLine& line) = 0;
  // Stores a run of the import's lines as storeLine would, one after the other, and tells
  // how many of them were new (the others were already there). The import gives its lines
  // in runs of up to ARCHIVE_LINES_AT_ONCE: a back end whose every statement is a round trip
  // to a server stores a run in a few statements.
  virtual long long storeLines(const std::vector<ArchivedLine>& lines) {
    long long stored = 0;
    for (const ArchivedLine& line : lines) stored += storeLine(line) == LineStored::NEW ? 1 : 0;
    return stored;
  }
  // The same of a run held as one buffer, as the import reads it.
  virtual long long storeLines(const ArchivedLines& lines) {
    long long stored = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const ArchivedLineView l = lines[i];
      const ArchivedLine line{std::string(l.text),        std::string(l.star), std::string(l.starKey),
                              std::string(l.observer),    std::string(l.observerKey), l.julianDate,
                              std::string(l.utDate)};
      stored += storeLine(line) == LineStored::NEW ? 1 : 0;
    }
    return stored;
  }
  virtual void commitImport(const SourceCounts& counts) = 0;
  virtual void abandonImport() noexcept = 0;

  // The texts of the lines the query selects, in Julian Date order, lines of one Julian
  // Date in the order they were stored; one at a time, never all held at once.
  virtual void forEachLine(const ArchiveQuery& query, const std::function<void(const std::string& text)>& take) = 0;
  // One row per star key / observer key, in key order.
  virtual std::vector<ArchiveSummary> stars() = 0;
  virtual std::vector<ArchiveSummary> observers() = 0;
  // Every import, in the order made.
  virtual std::vector<ArchiveSource> sources() = 0;
  // Every shown line in conflict, ordered by star key, observer key, Julian Date and then as
  // stored: the lines of one conflict come one after the other.
  virtual void forEachConflictLine(const std::function<void(const ConflictLine& line)>& take) = 0;
  // The withdrawn lines the query selects, in the order of forEachLine.
  virtual void forEachWithdrawnLine(const ArchiveQuery& query,
                                    const std::function<void(const WithdrawnLine& line)>& take) = 0;
  // Withdraws the line `id` (withdraw true) or shows it again, by hand at `at`: no import
  // changes it after that.
  virtual Settled settleLine(long long id, bool withdraw, const std::string& at) = 0;

  // The version the archive has (after the migration of the opening).
  virtual int schemaVersion() = 0;

 protected:
  // The nights (observer key, night) of the lines an import has stored so far; the back end
  // notes every line it is given and takes them at commitImport.
  using Nights = std::set<std::pair<std::string, long long>>;
  void noteNight(std::string_view observerKey, double julianDate) {
    // A file holds its nights' lines together: most lines are of the night noted last.
    const long long night = nightOf(julianDate);
    if (lastNoted_ != nights_.end() && lastNoted_->second == night && lastNoted_->first == observerKey) return;
    lastNoted_ = nights_.emplace(std::string(observerKey), night).first;
  }
  Nights takeNights() {
    Nights taken = std::exchange(nights_, {});
    lastNoted_ = nights_.end();
    return taken;
  }

 private:
  Nights nights_;
  Nights::const_iterator lastNoted_ = nights_.end();
};

enum class ArchiveAccess {
  READ,   // the archive must exist
  WRITE,  // made when missing
  // Read alone, never written, not even to update its schema (the web pages): the SQLite
  // file opened read-only, a PostgreSQL session whose transactions are all read-only. An
  // archive of an older schema is refused until an import updates it.
  READ_ONLY,
};

// How an archive is opened. An archive of an older version is migrated to `schemaVersion`
// step by step (each step one transaction); one newer than ARCHIVE_SCHEMA_VERSION is
// refused. `schemaVersion` below ARCHIVE_SCHEMA_VERSION is for the tests that make an
// archive of an earlier version.
struct ArchiveOpening {
  std::string database;  // a file name, or a URL "postgresql://..." / "postgres://..."
  ArchiveAccess access = ArchiveAccess::READ;
  int schemaVersion = ARCHIVE_SCHEMA_VERSION;
  // Told once, at once, when an import has to wait for another one to end ("waiting for
  // another import of NAME...").
  std::function<void(const std::string& message)> tellWaiting = nullptr;
};

// Whether `database` names a PostgreSQL server rather than an SQLite file.
bool isPostgresqlUrl(const std::string& database);

// Opens the archive with the back end its name calls for. Throws ArchiveError, having
// changed nothing, when it cannot.
std::unique_ptr<ArchiveStore> openArchive(const ArchiveOpening& opening);

// The back ends (archive/sqlite_archive.cpp, archive/postgresql_archive.cpp).
std::unique_ptr<ArchiveStore> openSqliteArchive(const ArchiveOpening& opening);
std::unique_ptr<ArchiveStore> openPostgresqlArchive(const ArchiveOpening& opening);

}  // namespace zorlog
