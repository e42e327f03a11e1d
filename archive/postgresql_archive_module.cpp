// The archive on a PostgreSQL server (libpqxx), the module that zorlog-archive loads for a
// server's URL (archive/postgresql_archive.h). The schema of archive_store.h, with the
// texts that hold the lines' bytes (the line, the star, the observer, their keys, the file
// names) as bytea, so that any byte of a line is kept whatever the database's encoding.
//
// An import is one transaction, and imports take turns as in the SQLite file: each holds a
// lock of the server's (an advisory lock, kept to its end) from its start, so that a second
// import waits for the first and then finds its lines stored; readers never wait. Each run of
// lines is copied (COPY) straight into the table of lines where none of them is stored yet;
// else into a temporary table, and stored from there by one statement, which looks each line
// up once: the import noted for the lines another import stored, the others stored.
#include "archive/postgresql_archive.h"

#include <pqxx/pqxx>
#include <pqxx/tablewriter>

#include <algorithm>
#include <charconv>
#include <optional>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <tuple>
#include <functional>

#include "archive/archive_store.h"

namespace zorlog {

namespace {

// Any number, the same in every program that migrates an archive: the lock that keeps two of
// them from running a step at once.
constexpr long long MIGRATION_LOCK = 0x5A4F524C4F47;
constexpr long long IMPORT_LOCK = 0x5A4F524C4F48;
// Another import of a large file may hold the archive for minutes.
constexpr const char* IMPORT_LOCK_TIMEOUT = "10min";
// The server's code for a lock not had in time.
constexpr const char* LOCK_NOT_AVAILABLE = "55P03";
constexpr const char* IMPORT_TABLE = "zorlog_import";

// One field of a row of COPY's text form: the bytes of a bytea value in the escape format,
// the printable ASCII characters as they are, every other byte and the backslash as
// "\ooo", whose backslash COPY's form doubles.
void appendByteaField(std::string& row, std::string_view bytes) {
  const auto plain = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && byte != '\\';
  };
  while (!bytes.empty()) {
    // The plain characters up to the next that is not, at once.
    const size_t run = static_cast<size_t>(std::find_if_not(bytes.begin(), bytes.end(), plain) - bytes.begin());
    row.append(bytes.substr(0, run));
    if (run == bytes.size()) return;
    const auto byte = static_cast<unsigned char>(bytes[run]);
    const char escaped[] = {'\\', '\\', static_cast<char>('0' + (byte >> 6)),
                            static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7))};
    row.append(escaped, sizeof escaped);
    bytes.remove_prefix(run + 1);
  }
}

// A field of plain text (digits, dates): COPY's backslash, tab and line ends escaped.
void appendTextField(std::string& row, std::string_view text) {
  for (const char c : text) {
    if (c == '\\' || c == '\t' || c == '\n' || c == '\r') {
      row += '\\';
      row += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\';
    } else {
      row += c;
    }
  }
}

// The first line of a message of the server or of libpq, without the server's "ERROR:".
std::string firstLine(const std::string& message) {
  std::string line = message.substr(0, message.find('\n'));
  if (line.rfind("ERROR:", 0) == 0) line.erase(0, line.find_first_not_of(' ', 6));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) line.pop_back();
  return line;
}

// The text form of a bytea value in the escape format: the printable ASCII characters as
// they are, every other byte and the backslash as "\ooo".
std::string byteaText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text += c;
    } else {
      text += '\\';
      text += static_cast<char>('0' + (byte >> 6));
      text += static_cast<char>('0' + ((byte >> 3) & 7));
      text += static_cast<char>('0' + (byte & 7));
    }
  }
  return text;
}

std::string bytes(const pqxx::field& field) { return pqxx::binarystring(field).str(); }

// A double as SQL reads it back to the same value.
std::string number(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The steps from nothing to the current schema; step N leaves version N.
const char* const SCHEMA_STEP_1 = R"(
CREATE TABLE archive_schema (version integer NOT NULL);
INSERT INTO archive_schema (version) VALUES (1);
CREATE TABLE sources (
  id bigserial PRIMARY KEY,
  name bytea NOT NULL,
  imported_at text NOT NULL,
  new_lines bigint NOT NULL DEFAULT 0,
  already_there bigint NOT NULL DEFAULT 0,
  refused bigint NOT NULL DEFAULT 0);
CREATE TABLE lines (
  id bigserial PRIMARY KEY,
  text bytea NOT NULL UNIQUE,
  star bytea NOT NULL,
  observer bytea NOT NULL,
  julian_date double precision NOT NULL,
  ut_date text NOT NULL,
  source_id bigint NOT NULL);
CREATE TABLE line_sources (
  line_id bigint NOT NULL,
  source_id bigint NOT NULL,
  PRIMARY KEY (line_id, source_id));
CREATE INDEX lines_star ON lines (star);
CREATE INDEX lines_observer ON lines (observer);
CREATE INDEX lines_julian_date ON lines (julian_date);
)";

// The keys of the lines already stored, as archiveKey() makes them: the letters a-z in upper
// case (the escape encoding leaves them as they are and spells every other byte in ASCII).
const char* const SCHEMA_STEP_2 = R"(
ALTER TABLE lines ADD COLUMN star_key bytea, ADD COLUMN observer_key bytea;
UPDATE lines SET
  star_key = decode(translate(encode(star, 'escape'), 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'), 'escape'),
  observer_key = decode(translate(encode(observer, 'escape'), 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'), 'escape');
ALTER TABLE lines ALTER COLUMN star_key SET NOT NULL, ALTER COLUMN observer_key SET NOT NULL;
DROP INDEX lines_star;
DROP INDEX lines_observer;
CREATE INDEX lines_star_key ON lines (star_key, julian_date, id) INCLUDE (text);
CREATE INDEX lines_observer_key ON lines (observer_key, julian_date);
UPDATE archive_schema SET version = 2;
)";

// The roles and the withdrawal: every line stored before is an export's (the roles were not
// kept), each night under the first import that stored a line of it; the star's index holds
// the shown lines alone.
const char* const SCHEMA_STEP_3 = R"(
ALTER TABLE sources ADD COLUMN role text NOT NULL DEFAULT 'export';
ALTER TABLE lines ADD COLUMN in_export boolean NOT NULL DEFAULT true,
  ADD COLUMN withdrawn boolean NOT NULL DEFAULT false,
  ADD COLUMN withdrawn_for bigint,
  ADD COLUMN settled_at text;
CREATE TABLE exported_nights (
  observer_key bytea NOT NULL,
  night bigint NOT NULL,
  source_id bigint NOT NULL,
  PRIMARY KEY (observer_key, night));
INSERT INTO exported_nights (observer_key, night, source_id)
  SELECT observer_key, floor(julian_date)::bigint, min(source_id) FROM lines GROUP BY 1, 2;
DROP INDEX lines_star_key;
CREATE INDEX lines_star_key ON lines (star_key, julian_date, id) INCLUDE (text) WHERE NOT withdrawn;
UPDATE archive_schema SET version = 3;
)";

class PostgresqlArchive final : public ArchiveStore {
 public:
  PostgresqlArchive(const ArchiveOpening& opening, const PostgresqlTarget& target)
      : target_(target), shown_(target.shown), connection_(connect()), quiet_(*connection_),
        tellWaiting_(opening.tellWaiting) {
    guard([&] {
      pqxx::nontransaction setup(*connection_);
      setup.exec("SET client_min_messages = warning");
      // The web pages' session: the server refuses every write of every transaction.
      if (opening.access == ArchiveAccess::READ_ONLY) setup.exec("SET default_transaction_read_only = on");
    });
    version_ = guard([&] { return readVersion(); });
    if (version_ > ARCHIVE_SCHEMA_VERSION) {
      throw ArchiveError(shown_ + ": the archive has schema version " + std::to_string(version_) +
                         ", newer than this program's " + std::to_string(ARCHIVE_SCHEMA_VERSION) +
                         ": use a newer zorlog-archive");
    }
    if (version_ == 0 && opening.access != ArchiveAccess::WRITE)
      throw ArchiveError(shown_ + ": not an archive: an empty database (an import makes one)");
    if (opening.access == ArchiveAccess::READ_ONLY && version_ < ARCHIVE_SCHEMA_VERSION)
      throw ArchiveError(shown_ + ": the archive has schema version " + std::to_string(version_) +
                         ": an import updates it to " + std::to_string(ARCHIVE_SCHEMA_VERSION) + " first");
    if (opening.access != ArchiveAccess::READ_ONLY) guard([&] { migrate(opening.schemaVersion); });
  }

  ~PostgresqlArchive() override { abandonImport(); }

  std::string name() const override { return shown_; }

  void beginImport(const std::string& sourceName, const std::string& importedAt, FileRole role) override {
    abandonImport();
    takeNights();
    role_ = role;
    guard([&] {
      import_ = std::make_unique<pqxx::work>(*connection_);
      // Each run's lines are looked up one by one through the index on the line: a plan that
      // reads the whole table for each run, which the statistics of a table growing in the
      // transaction can make look cheaper, would make an import slow down as it goes.
      import_->exec("SET LOCAL enable_hashjoin = off");
      import_->exec("SET LOCAL enable_mergejoin = off");
      import_->exec(std::string("SET LOCAL lock_timeout = '") + IMPORT_LOCK_TIMEOUT + "'");
      const std::string lock = std::to_string(IMPORT_LOCK);
      if (!import_->exec("SELECT pg_try_advisory_xact_lock(" + lock + ")")[0][0].as<bool>()) {
        if (tellWaiting_) tellWaiting_("waiting for another import of " + shown_ + "...");
        import_->exec("SELECT pg_advisory_xact_lock(" + lock + ")");
      }
      import_->exec("SET LOCAL lock_timeout = 0");
      import_->exec(std::string("CREATE TEMPORARY TABLE IF NOT EXISTS ") + IMPORT_TABLE +
                    " (ord bigint, text bytea, star bytea, star_key bytea, observer bytea, observer_key bytea,"
                    " julian_date double precision, ut_date text) ON COMMIT DROP");
      const pqxx::binarystring name(sourceName.data(), sourceName.size());
      const pqxx::result row =
          version_ >= 3 ? import_->exec_params("INSERT INTO sources (name, imported_at, role) VALUES ($1, $2, $3)"
                                               " RETURNING id",
                                               name, importedAt, std::string(roleName(role)))
                        : import_->exec_params("INSERT INTO sources (name, imported_at) VALUES ($1, $2) RETURNING id",
                                               name, importedAt);
      sourceId_ = row[0][0].as<long long>();
    });
  }

  LineStored storeLine(const ArchivedLine& line) override {
    return storeLines(std::vector<ArchivedLine>{line}) > 0 ? LineStored::NEW : LineStored::ALREADY_THERE;
  }

  long long storeLines(const std::vector<ArchivedLine>& lines) override {
    ArchivedLines run;
    for (const ArchivedLine& line : lines) run.add(line);
    return storeLines(run);
  }

  long long storeLines(const ArchivedLines& lines) override {
    if (!import_) throw ArchiveError(shown_ + ": no import begun");
    if (lines.empty()) return 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const ArchivedLineView line = lines[i];
      noteNight(line.observerKey, line.julianDate);
    }
    return guard([&] { return storeRun(lines); });
  }

  void commitImport(const SourceCounts& counts) override {
    if (!import_) throw ArchiveError(shown_ + ": no import begun");
    guard([&] {
      if (version_ >= 3) settleNights(takeNights());
      import_->exec_params("UPDATE sources SET new_lines = $1, already_there = $2, refused = $3 WHERE id = $4",
                           counts.newLines, counts.alreadyThere, counts.refused, sourceId_);
      import_->commit();
      import_.reset();
    });
  }

  void abandonImport() noexcept override {
    if (!import_) return;
    try {
      import_->abort();
    } catch (...) {  // a lost connection: the server rolls the transaction back itself
    }
    import_.reset();
  }

  void forEachLine(const ArchiveQuery& query, const std::function<void(const std::string& text)>& take) override {
    guard([&] {
      pqxx::work reading(*connection_);
      forEachRow(reading, "SELECT l.text FROM lines l" + whereOf(reading, query, false),
                 [&](const pqxx::row& row) { take(bytes(row[0])); });
      reading.commit();
    });
  }

  void forEachWithdrawnLine(const ArchiveQuery& query,
                            const std::function<void(const WithdrawnLine& line)>& take) override {
    guard([&] {
      pqxx::work reading(*connection_);
      forEachRow(reading,
                 "SELECT l.id, l.text, s.name, l.settled_at FROM lines l LEFT JOIN sources s ON s.id = l.withdrawn_for" +
                     whereOf(reading, query, true),
                 [&](const pqxx::row& row) {
                   take({row[0].as<long long>(), bytes(row[1]), row[2].is_null() ? "" : bytes(row[2]),
                         row[3].is_null() ? "" : row[3].as<std::string>()});
                 });
      reading.commit();
    });
  }

  Settled settleLine(long long id, bool withdraw, const std::string& at) override {
    return guard([&] {
      pqxx::work settling(*connection_);
      const pqxx::result changed = settling.exec_params(
          "UPDATE lines SET withdrawn = $1, withdrawn_for = NULL, settled_at = $2 WHERE id = $3", withdraw, at, id);
      settling.commit();
      return changed.affected_rows() == 1 ? Settled::DONE : Settled::NO_SUCH_LINE;
    });
  }

  std::vector<ArchiveSummary> stars() override { return summaries("star"); }
  std::vector<ArchiveSummary> observers() override { return summaries("observer"); }

  std::vector<ArchiveSource> sources() override {
    return guard([&] {
      pqxx::work reading(*connection_);
      std::vector<ArchiveSource> all;
      for (const pqxx::row& row :
           reading.exec("SELECT name, imported_at, new_lines, already_there, refused, role FROM sources ORDER BY id")) {
        ArchiveSource source;
        source.name = bytes(row[0]);
        source.importedAt = row[1].as<std::string>();
        source.counts = {row[2].as<long long>(), row[3].as<long long>(), row[4].as<long long>()};
        if (row[5].as<std::string>() == roleName(FileRole::PROVISIONAL)) source.role = FileRole::PROVISIONAL;
        all.push_back(std::move(source));
      }
      reading.commit();
      return all;
    });
  }

  void forEachConflictLine(const std::function<void(const ConflictLine& line)>& take) override {
    guard([&] {
      pqxx::work reading(*connection_);
      forEachRow(reading,
                 "SELECT l.id, l.star_key, l.observer_key, l.julian_date, l.text FROM lines l"
                 " JOIN (SELECT star_key, observer_key, julian_date FROM lines WHERE NOT withdrawn"
                 "       GROUP BY star_key, observer_key, julian_date HAVING count(*) > 1) c"
                 " ON l.star_key = c.star_key AND l.observer_key = c.observer_key AND l.julian_date = c.julian_date"
                 " WHERE NOT l.withdrawn ORDER BY l.star_key, l.observer_key, l.julian_date, l.id",
                 [&](const pqxx::row& row) {
                   take({row[0].as<long long>(), bytes(row[1]), bytes(row[2]), row[3].as<double>(), bytes(row[4])});
                 });
      reading.commit();
    });
  }

  int schemaVersion() override { return version_; }

 private:
  std::unique_ptr<pqxx::connection> connect() {
    // A server that does not answer is given up after a while rather than waited for.
    const std::string& url = target_.connection;
    if (url.find("connect_timeout=") == std::string::npos) {
      target_.connection += url.find('?') == std::string::npos ? "?connect_timeout=10" : "&connect_timeout=10";
    }
    try {
      return std::make_unique<pqxx::connection>(target_.connection);
    } catch (const std::exception& e) {
      const std::string why = firstLine(e.what());
      // libpq's messages of a URL it cannot read quote it.
      if (why.find("URI") != std::string::npos || why.find(target_.connection) != std::string::npos)
        throw ArchiveError(target_.masked + ": the database URL cannot be read: " + scrubbed(why));
      throw ArchiveError(shown_ + ": cannot connect: " + scrubbed(why));
    }
  }

  // A message of libpq's or the server's without the URL's secrets.
  std::string scrubbed(const std::string& message) const { return withoutSecrets(message, target_); }

  // Runs `work`, turning the failures of the server and the connection into ArchiveError.
  template <typename Work>
  auto guard(Work&& work) -> decltype(work()) {
    try {
      return work();
    } catch (const ArchiveError&) {
      abandonImport();
      throw;
    } catch (const pqxx::broken_connection& e) {
      abandonImport();
      throw ArchiveError(shown_ + ": connection lost: " + scrubbed(firstLine(e.what())));
    } catch (const pqxx::disk_full& e) {
      abandonImport();
      throw ArchiveError(shown_ + ": the server's disk is full: " + scrubbed(firstLine(e.what())));
    } catch (const pqxx::insufficient_privilege& e) {
      abandonImport();
      throw ArchiveError(shown_ + ": it cannot be written: " + scrubbed(firstLine(e.what())));
    } catch (const pqxx::sql_error& e) {
      abandonImport();
      if (e.sqlstate() == LOCK_NOT_AVAILABLE) throw ArchiveError(shown_ + ": another process has held it too long");
      throw ArchiveError(shown_ + ": " + scrubbed(firstLine(e.what())));
    } catch (const std::exception& e) {
      abandonImport();
      throw ArchiveError(shown_ + ": " + scrubbed(firstLine(e.what())));
    }
  }

  static std::string raw(pqxx::transaction_base& t, const std::string& value) {
    return t.quote_raw(reinterpret_cast<const unsigned char*>(value.data()), value.size());
  }

  // " WHERE ..." of the lines `l` a query selects, shown or withdrawn, ordered as given out.
  static std::string whereOf(pqxx::transaction_base& t, const ArchiveQuery& query, bool withdrawn) {
    std::string where = withdrawn ? " WHERE l.withdrawn" : " WHERE NOT l.withdrawn";
    if (query.starKey) where += " AND l.star_key = " + raw(t, *query.starKey);
    if (query.observerKey) where += " AND l.observer_key = " + raw(t, *query.observerKey);
    if (query.fromJulianDate) where += " AND l.julian_date >= " + number(*query.fromJulianDate);
    if (query.toJulianDate) where += " AND l.julian_date <= " + number(*query.toJulianDate);
    return where + " ORDER BY l.julian_date, l.id";
  }

  // The rows of `select`, through a cursor: never all held at once.
  static void forEachRow(pqxx::transaction_base& t, const std::string& select,
                         const std::function<void(const pqxx::row&)>& take) {
    t.exec("DECLARE zorlog_rows NO SCROLL CURSOR FOR " + select);
    for (;;) {
      const pqxx::result rows = t.exec("FETCH FORWARD 2000 FROM zorlog_rows");
      for (const pqxx::row& row : rows) take(row);
      if (rows.size() < 2000) break;
    }
    t.exec("CLOSE zorlog_rows");
  }

  // The withdrawal of the import's nights (archive_store.h), before its commit.
  void settleNights(const Nights& nights) {
    pqxx::work& run = *import_;
    run.exec("CREATE TEMPORARY TABLE IF NOT EXISTS zorlog_nights (observer_key bytea, night bigint,"
             " PRIMARY KEY (observer_key, night)) ON COMMIT DROP");
    {
      pqxx::stream_to copy(run, "zorlog_nights", std::vector<std::string>{"observer_key", "night"});
      for (const auto& [observer, night] : nights) copy << std::make_tuple(byteaText(observer), night);
      copy.complete();
    }
    // The planner knows the nights' number: a temporary table is never analysed by itself.
    run.exec("ANALYZE zorlog_nights");
    const std::string source = std::to_string(sourceId_);
    if (role_ == FileRole::EXPORT)
      run.exec("INSERT INTO exported_nights (observer_key, night, source_id) SELECT observer_key, night, " + source +
               " FROM zorlog_nights ON CONFLICT DO NOTHING");
    // Each provisional line of an exported night that no export holds.
    run.exec(
        "UPDATE lines SET withdrawn = true, withdrawn_for = e.source_id"
        " FROM zorlog_nights t JOIN exported_nights e ON e.observer_key = t.observer_key AND e.night = t.night"
        " WHERE lines.observer_key = t.observer_key AND lines.julian_date >= t.night"
        " AND lines.julian_date < t.night + 1 AND NOT lines.in_export AND NOT lines.withdrawn"
        " AND lines.settled_at IS NULL");
  }

  int readVersion() {
    pqxx::nontransaction reading(*connection_);
    if (reading.exec("SELECT to_regclass('archive_schema') IS NULL")[0][0].as<bool>()) return 0;
    const pqxx::result rows = reading.exec("SELECT version FROM archive_schema");
    if (rows.size() != 1 || rows[0][0].is_null()) throw ArchiveError(shown_ + ": not an archive: it tells no schema version");
    return rows[0][0].as<int>();
  }

  // The steps are made under a lock of the server's that another program migrating the
  // same archive waits for, taken before their transactions begin: a transaction begun before
  // another one's step was committed would not see the step's tables.
  void migrate(int target) {
    if (version_ >= target || version_ >= ARCHIVE_SCHEMA_VERSION) return;
    const char* const steps[] = {SCHEMA_STEP_1, SCHEMA_STEP_2, SCHEMA_STEP_3};
    static_assert(std::size(steps) == ARCHIVE_SCHEMA_VERSION);
    const std::string lock = std::to_string(MIGRATION_LOCK);
    pqxx::nontransaction(*connection_).exec("SELECT pg_advisory_lock(" + lock + ")");
    try {
      // Another program may have made steps while this one waited for the lock.
      version_ = readVersion();
      while (version_ < target && version_ < ARCHIVE_SCHEMA_VERSION) {
        pqxx::work step(*connection_);
        step.exec(steps[version_]);
        step.commit();
        version_ = readVersion();
      }
    } catch (...) {
      try {
        pqxx::nontransaction(*connection_).exec("SELECT pg_advisory_unlock(" + lock + ")");
      } catch (...) {  // a lost connection: the server has let the lock go
      }
      throw;
    }
    pqxx::nontransaction(*connection_).exec("SELECT pg_advisory_unlock(" + lock + ")");
  }

  // The lines of a run (their places in it), a line twice in it once (the second is
  // already there).
  static std::vector<uint32_t> eachOnce(const ArchivedLines& lines) {
    // The lines by their texts' hashes in a table of twice their number (open addressing):
    // no allocation a line.
    static constexpr uint32_t EMPTY = UINT32_MAX;
    size_t size = 16;
    while (size < 2 * lines.size()) size *= 2;
    std::vector<uint32_t> slots(size, EMPTY);
    std::vector<uint32_t> once;
    once.reserve(lines.size());
    for (uint32_t i = 0; i < lines.size(); ++i) {
      const std::string_view text = lines.text(i);
      size_t at = std::hash<std::string_view>{}(text) & (size - 1);
      while (slots[at] != EMPTY && lines.text(slots[at]) != text) at = (at + 1) & (size - 1);
      if (slots[at] != EMPTY) continue;
      slots[at] = i;
      once.push_back(i);
    }
    return once;
  }

  // Copies `lines` into `columns` of `table` as rows of COPY's text form, written into one
  // buffer and sent a piece at a time: the row number first when `numbered`, the line's
  // text, star, star_key, observer, observer_key, julian_date, ut_date, and `after` (with its
  // tab). libpqxx 6's table writer is the one of its writers that takes rows already in that
  // form: its stream makes a copy of every value and escapes it anew.
  void copyInto(pqxx::transaction_base& t, const std::string& table, const std::vector<std::string>& columns,
                const ArchivedLines& all, const std::vector<uint32_t>& lines, bool numbered, std::string_view after) {
    static constexpr size_t PIECE = 64 * 1024;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    pqxx::tablewriter copy(t, table, columns.begin(), columns.end());
#pragma GCC diagnostic pop
    std::string& rows = copyRows_;
    rows.clear();
    long long ord = 0;
    char number[32];
    for (const uint32_t i : lines) {
      const ArchivedLineView line = all[i];
      // The writer ends each piece as a row.
      if (!rows.empty()) rows += '\n';
      if (numbered) {
        rows.append(number, std::to_chars(number, number + sizeof number, ++ord).ptr);
        rows += '\t';
      }
      for (const std::string_view bytes : {line.text, line.star, line.starKey, line.observer, line.observerKey}) {
        appendByteaField(rows, bytes);
        rows += '\t';
      }
      const auto [end, error] = std::to_chars(number, number + sizeof number, line.julianDate);
      rows.append(error == std::errc() ? std::string_view(number, static_cast<size_t>(end - number)) : "0");
      rows += '\t';
      appendTextField(rows, line.utDate);
      rows += after;
      if (rows.size() >= PIECE) {
        copy.write_raw_line(rows);
        rows.clear();
      }
    }
    if (!rows.empty()) copy.write_raw_line(rows);
    copy.complete();
  }

  // A run whose lines are all new, the most of a new file, is copied straight into the
  // table of lines, under a savepoint: the unique key refuses a run that holds a line stored
  // before, which is then stored through the temporary table (storeRun). The number stored;
  // nothing for a run refused.
  std::optional<long long> copyNewRun(const ArchivedLines& all, const std::vector<uint32_t>& lines) {
    if (version_ < ARCHIVE_SCHEMA_VERSION) return std::nullopt;
    const std::string after = "\t" + std::to_string(sourceId_) + (role_ == FileRole::EXPORT ? "\tt" : "\tf");
    try {
      pqxx::subtransaction direct(*import_, "new_lines");
      copyInto(direct, "lines",
               {"text", "star", "star_key", "observer", "observer_key", "julian_date", "ut_date", "source_id",
                "in_export"},
               all, lines, false, after);
      direct.commit();
      return static_cast<long long>(lines.size());
    } catch (const pqxx::unique_violation&) {
      return std::nullopt;
    }
  }

  long long storeRun(const ArchivedLines& all) {
    const std::vector<uint32_t> lines = eachOnce(all);
    if (const std::optional<long long> copied = copyNewRun(all, lines)) return *copied;
    pqxx::work& run = *import_;
    copyInto(run, IMPORT_TABLE,
             {"ord", "text", "star", "star_key", "observer", "observer_key", "julian_date", "ut_date"}, all, lines, true,
             "");
    // One statement: each line of the run looked up once through the unique index; the
    // import noted for those another import stored; the others stored in the order of the
    // file. No other import stores lines meanwhile (the import's lock), and the unique key
    // refuses a line stored twice all the same.
    const std::string source = std::to_string(sourceId_);
    const std::string keys = version_ >= 2 ? ", star_key, observer_key" : "";
    const bool roles = version_ >= 3;
    const bool exporting = roles && role_ == FileRole::EXPORT;
    // An export's line is shown, unless a group settled it by hand.
    const std::string exported =
        exporting ? ", exported AS (UPDATE lines SET in_export = true,"
                    " withdrawn = CASE WHEN lines.settled_at IS NULL THEN false ELSE lines.withdrawn END,"
                    " withdrawn_for = CASE WHEN lines.settled_at IS NULL THEN NULL ELSE lines.withdrawn_for END"
                    " FROM found WHERE lines.id = found.line_id AND NOT found.held)"
                  : "";
    const pqxx::result stored = run.exec(
        std::string("WITH found AS (SELECT i.*, l.id AS line_id, l.source_id AS stored_by") +
        (roles ? ", l.in_export AS held" : "") + " FROM " + IMPORT_TABLE +
        " i LEFT JOIN lines l ON l.text = i.text),"
        " noted AS (INSERT INTO line_sources (line_id, source_id) SELECT line_id, " + source +
        " FROM found WHERE line_id IS NOT NULL AND stored_by <> " + source + " ON CONFLICT DO NOTHING)" + exported +
        " INSERT INTO lines (text, star, observer, julian_date, ut_date, source_id" + keys +
        (roles ? ", in_export" : "") + ")"
        " SELECT text, star, observer, julian_date, ut_date, " + source + keys +
        (roles ? (exporting ? ", true" : ", false") : "") + " FROM found WHERE line_id IS NULL ORDER BY ord");
    run.exec(std::string("TRUNCATE ") + IMPORT_TABLE);
    return static_cast<long long>(stored.affected_rows());
  }

  std::vector<ArchiveSummary> summaries(const std::string& column) {
    return guard([&] {
      pqxx::work reading(*connection_);
      std::vector<ArchiveSummary> all;
      const std::string key = column + "_key";
      for (const pqxx::row& row : reading.exec(
               "WITH s AS (SELECT " + key + " AS key, count(*) AS n, min(ut_date) AS first, max(ut_date) AS last,"
               " min(id) AS first_id, count(DISTINCT " + (column == "star" ? "observer" : "star") + "_key) AS others"
               " FROM lines WHERE NOT withdrawn GROUP BY " + key + ")"
               " SELECT l." + column + ", s.n, s.first, s.last, s.others FROM s JOIN lines l ON l.id = s.first_id"
               " ORDER BY s.key")) {
        all.push_back({bytes(row[0]), row[1].as<long long>(), row[4].as<long long>(), row[2].as<std::string>(),
                       row[3].as<std::string>()});
      }
      reading.commit();
      return all;
    });
  }

  PostgresqlTarget target_;
  std::string shown_;
  std::unique_ptr<pqxx::connection> connection_;
  pqxx::quiet_errorhandler quiet_;  // the server's notices are not printed
  std::unique_ptr<pqxx::work> import_;
  long long sourceId_ = 0;
  FileRole role_ = FileRole::EXPORT;
  std::function<void(const std::string&)> tellWaiting_;
  int version_ = 0;
  std::string copyRows_;  // the rows of COPY being written, kept for the next run
};

}  // namespace

}  // namespace zorlog

extern "C" zorlog::ArchiveStore* zorlog_open_postgresql_archive(const zorlog::ArchiveOpening& opening,
                                                                const zorlog::PostgresqlTarget& target) {
  return new zorlog::PostgresqlArchive(opening, target);
}

