// The archive in an SQLite file. WAL mode lets readers go on during an import; an import
// holds the write lock from its start (BEGIN IMMEDIATE), so that two imports take turns and
// the unique key decides every line; a busy timeout makes the second one wait.
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive/archive_store.h"

namespace zorlog {

namespace {

// Another process's import of a large file may hold the write lock for minutes.
constexpr int BUSY_TIMEOUT_MILLISECONDS = 10 * 60 * 1000;
// The page cache, in KiB (negative for SQLite): large enough for a fast import, small
// enough that an archive of 10^5 lines fills it as one of 10^6 does.
constexpr int CACHE_KIBIBYTES = 16 * 1024;
constexpr const char* PAGE_SIZE = "PRAGMA page_size = 16384";

// The steps from version N to N + 1, index N.
const char* const SCHEMA_STEPS[] = {
    // 0 -> 1
    "CREATE TABLE archive_schema(version INTEGER NOT NULL);"
    "INSERT INTO archive_schema(version) VALUES(0);"
    "CREATE TABLE sources(id INTEGER PRIMARY KEY, name TEXT NOT NULL, imported_at TEXT NOT NULL,"
    " new_lines INTEGER NOT NULL DEFAULT 0, already_there INTEGER NOT NULL DEFAULT 0,"
    " refused INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE lines(id INTEGER PRIMARY KEY, text TEXT NOT NULL UNIQUE, star TEXT NOT NULL,"
    " observer TEXT NOT NULL, julian_date REAL NOT NULL, ut_date TEXT NOT NULL,"
    " source_id INTEGER NOT NULL REFERENCES sources(id));"
    "CREATE TABLE line_sources(line_id INTEGER NOT NULL REFERENCES lines(id),"
    " source_id INTEGER NOT NULL REFERENCES sources(id), PRIMARY KEY(line_id, source_id)) WITHOUT ROWID;"
    "CREATE INDEX lines_star ON lines(star);"
    "CREATE INDEX lines_observer ON lines(observer);"
    "CREATE INDEX lines_julian_date ON lines(julian_date);",
    // 1 -> 2: names compared without letter case (upper() changes the letters a-z alone,
    // as archiveKey does).
    "ALTER TABLE lines ADD COLUMN star_key TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE lines ADD COLUMN observer_key TEXT NOT NULL DEFAULT '';"
    "UPDATE lines SET star_key = upper(star), observer_key = upper(observer);"
    "DROP INDEX lines_star;"
    "DROP INDEX lines_observer;"
    // The star's lines in the order they are given out, their texts with them: one star's
    // lines are read from pages of their own, not from a table page each.
    "CREATE INDEX lines_star_key ON lines(star_key, julian_date, id, text);"
    "CREATE INDEX lines_observer_key ON lines(observer_key, julian_date);",
    // 2 -> 3: the roles and the withdrawal. Every line stored before is an export's (the
    // roles were not kept), each night under the first import that stored a line of it.
    // The star's index holds the shown lines alone, which lines --star reads.
    "ALTER TABLE sources ADD COLUMN role TEXT NOT NULL DEFAULT 'export';"
    "ALTER TABLE lines ADD COLUMN in_export INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE lines ADD COLUMN withdrawn INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE lines ADD COLUMN withdrawn_for INTEGER REFERENCES sources(id);"
    "ALTER TABLE lines ADD COLUMN settled_at TEXT;"
    "CREATE TABLE exported_nights(observer_key TEXT NOT NULL, night INTEGER NOT NULL,"
    " source_id INTEGER NOT NULL REFERENCES sources(id), PRIMARY KEY(observer_key, night)) WITHOUT ROWID;"
    "INSERT INTO exported_nights(observer_key, night, source_id)"
    " SELECT observer_key, CAST(julian_date AS INTEGER), min(source_id) FROM lines"
    " GROUP BY observer_key, CAST(julian_date AS INTEGER);"
    "DROP INDEX lines_star_key;"
    "CREATE INDEX lines_star_key ON lines(star_key, julian_date, id, text) WHERE withdrawn = 0;",
};
static_assert(std::size(SCHEMA_STEPS) == ARCHIVE_SCHEMA_VERSION);

std::string text(sqlite3_stmt* statement, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// What a result code means to the user.
std::string cause(sqlite3* db, int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "it cannot be written (read-only)";
    case SQLITE_BUSY: return "another process has held it too long";
    case SQLITE_NOTADB: return "not an archive: the file is not a database";
    case SQLITE_CORRUPT: return "the database is damaged";
    case SQLITE_CANTOPEN: return "it cannot be opened";
    case SQLITE_IOERR:
      if (rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC) {
        const int error = sqlite3_system_errno(db);
        if (error == ENOSPC) return "the disk is full";
        if (error) return std::string("it cannot be written: ") + std::strerror(error);
      }
      break;
    default: break;
  }
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// A prepared statement, reset after each use.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { finalize(); }

  void finalize() {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
  sqlite3_stmt* get() const { return statement_; }
  sqlite3_stmt** place() { return &statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteArchive : public ArchiveStore {
 public:
  explicit SqliteArchive(std::string name) : name_(std::move(name)) {}
  ~SqliteArchive() override {
    abandonImport();
    close();
  }

  void open(const ArchiveOpening& opening);

  std::string name() const override { return name_; }
  void beginImport(const std::string& sourceName, const std::string& importedAt, FileRole role) override;
  LineStored storeLine(const ArchivedLine& line) override;
  using ArchiveStore::storeLines;
  long long storeLines(const ArchivedLines& lines) override {
    long long stored = 0;
    for (size_t i = 0; i < lines.size(); ++i) stored += store(lines[i]) == LineStored::NEW ? 1 : 0;
    return stored;
  }
  void commitImport(const SourceCounts& counts) override;
  void abandonImport() noexcept override;
  void forEachLine(const ArchiveQuery& query, const std::function<void(const std::string& text)>& take) override;
  std::vector<ArchiveSummary> stars() override { return summaries("star"); }
  std::vector<ArchiveSummary> observers() override { return summaries("observer"); }
  std::vector<ArchiveSource> sources() override;
  void forEachConflictLine(const std::function<void(const ConflictLine& line)>& take) override;
  void forEachWithdrawnLine(const ArchiveQuery& query,
                            const std::function<void(const WithdrawnLine& line)>& take) override;
  Settled settleLine(long long id, bool withdraw, const std::string& at) override;
  int schemaVersion() override { return storedVersion(); }

 private:
  // storeLine of a line given as views.
  LineStored store(const ArchivedLineView& line);
  [[noreturn]] void fail(int rc) {
    lastResult_ = rc;
    throw ArchiveError(name_ + ": " + cause(db_, rc));
  }
  void check(int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) fail(rc);
  }
  void execute(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }
  void prepare(Statement& statement, const std::string& sql) {
    check(sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, statement.place(), nullptr));
  }
  // Steps a statement that gives no rows, and resets it.
  void run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) fail(rc);
  }
  void bind(sqlite3_stmt* s, int i, std::string_view value) {
    check(sqlite3_bind_text(s, i, value.data(), static_cast<int>(value.size()), SQLITE_STATIC));
  }
  // Steps through the rows of a statement.
  void forEachRow(sqlite3_stmt* statement, const std::function<void(sqlite3_stmt*)>& take) {
    for (;;) {
      const int rc = sqlite3_step(statement);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        sqlite3_reset(statement);
        fail(rc);
      }
      take(statement);
    }
    sqlite3_reset(statement);
  }
  // Opens the connection (again); `existed` tells the message of a failure.
  void connect(const std::string& file, int flags, bool existed);
  // The archive read alone (ArchiveAccess::READ_ONLY): no lock of the opening, no schema made
  // or changed.
  void openReadOnly(const ArchiveOpening& opening);
  // The URI of a file name for sqlite3_open_v2 (its "%", "?" and "#" escaped).
  static std::string fileUri(const std::string& database);
  // The stored version, read from a read-only medium too.
  int readableVersion(const ArchiveOpening& opening);
  // The connection closed, and then the file that held the lock of the opening: closing
  // any descriptor of the database file drops the process's locks on it, SQLite's too.
  void close() {
    insertLine_.finalize();
    findLine_.finalize();
    insertLineSource_.finalize();
    exportLine_.finalize();
    showLine_.finalize();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    if (openingLock_ >= 0) ::close(openingLock_);
    openingLock_ = -1;
  }
  bool hasTable(const char* table);
  // 0 for a database without tables; throws for one that holds other tables than an archive's.
  int storedVersion();
  void migrate(int target);
  std::vector<ArchiveSummary> summaries(const std::string& column);
  // The statement of the lines a query selects, `columns` of the lines `l` whose withdrawn
  // is `withdrawn`, its values bound.
  void prepareQuery(Statement& s, const std::string& columns, const ArchiveQuery& query, bool withdrawn);
  // The withdrawal of the import's nights (archive_store.h), before its commit.
  void settleNights(const Nights& nights);
  // Waits for the write lock another process holds, saying so once, at once.
  static int waitForLock(void* archive, int count);

  std::string name_;
  sqlite3* db_ = nullptr;
  Statement insertLine_, findLine_, insertLineSource_, exportLine_, showLine_;
  sqlite3_int64 sourceId_ = 0;
  FileRole role_ = FileRole::EXPORT;
  std::function<void(const std::string&)> tellWaiting_;
  bool toldWaiting_ = false;  // told once a run
  int lastResult_ = SQLITE_OK;  // of the last failure
  // The database file, locked (flock) while an opening makes or migrates the schema, and
  // kept open as long as the connection is.
  int openingLock_ = -1;
  bool importing_ = false;
};

bool SqliteArchive::hasTable(const char* table) {
  Statement s;
  prepare(s, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
  check(sqlite3_bind_text(s.get(), 1, table, -1, SQLITE_STATIC));
  bool found = false;
  forEachRow(s.get(), [&](sqlite3_stmt* row) { found = sqlite3_column_int(row, 0) > 0; });
  return found;
}

int SqliteArchive::storedVersion() {
  if (!hasTable("archive_schema")) {
    Statement s;
    prepare(s, "SELECT count(*) FROM sqlite_master");
    int objects = 0;
    forEachRow(s.get(), [&](sqlite3_stmt* row) { objects = sqlite3_column_int(row, 0); });
    if (objects > 0) throw ArchiveError(name_ + ": not an archive: a database of other tables");
    return 0;
  }
  Statement s;
  prepare(s, "SELECT version FROM archive_schema");
  int version = -1;
  forEachRow(s.get(), [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
  if (version < 0) throw ArchiveError(name_ + ": not an archive: it tells no schema version");
  return version;
}

void SqliteArchive::migrate(int target) {
  for (;;) {
    // Another process may be making the same step: the version is read again under the
    // write lock.
    execute("BEGIN IMMEDIATE");
    try {
      const int version = storedVersion();
      if (version >= target) {
        execute("COMMIT");
        return;
      }
      execute(SCHEMA_STEPS[version]);
      const std::string setVersion = "UPDATE archive_schema SET version = " + std::to_string(version + 1);
      execute(setVersion.c_str());
      execute("COMMIT");
    } catch (const ArchiveError&) {
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
}

void SqliteArchive::connect(const std::string& file, int flags, bool existed) {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    const int error = sqlite3_system_errno(db_);
    throw ArchiveError(name_ + ": " + (error ? std::string(existed ? "it cannot be opened: " : "it cannot be made: ") +
                                                  std::strerror(error)
                                            : cause(db_, rc)));
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_handler(db_, waitForLock, this);
}

int SqliteArchive::waitForLock(void* archive, int count) {
  auto* self = static_cast<SqliteArchive*>(archive);
  // Only a writer waits (WAL mode): an import, or the migration of the opening for one.
  if (count == 0 && self->tellWaiting_ && !self->toldWaiting_) {
    self->toldWaiting_ = true;
    self->tellWaiting_("waiting for another import of " + self->name_ + "...");
  }
  // 1, 2, 4 ... ms, then every 50 ms, until the time another import may take has passed.
  const int pause = count < 6 ? 1 << count : 50;
  const long long waited = count < 6 ? (1LL << count) - 1 : 63 + 50LL * (count - 6);
  if (waited >= BUSY_TIMEOUT_MILLISECONDS) return 0;
  sqlite3_sleep(pause);
  return 1;
}

int SqliteArchive::readableVersion(const ArchiveOpening& opening) {
  try {
    return storedVersion();
  } catch (const ArchiveError&) {
    // On a read-only medium the shared-memory file of WAL mode cannot be made, and no
    // process can be writing: the archive is read as the unchanging file it is, unless a
    // writer's log of committed lines still lies beside it.
    struct stat log {};
    const bool logLeft = stat((opening.database + "-wal").c_str(), &log) == 0 && log.st_size > 0;
    if (opening.access == ArchiveAccess::WRITE || (lastResult_ & 0xff) != SQLITE_CANTOPEN || logLeft ||
        sqlite3_db_readonly(db_, "main") != 1)
      throw;
  }
  connect(fileUri(opening.database) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true);
  return storedVersion();
}

std::string SqliteArchive::fileUri(const std::string& database) {
  std::string uri = "file:";
  for (const char c : database) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

void SqliteArchive::openReadOnly(const ArchiveOpening& opening) {
  struct stat facts {};
  if (stat(opening.database.c_str(), &facts) != 0)
    throw ArchiveError(name_ + ": no archive there: " + std::strerror(errno) + " (an import makes one)");
  if (S_ISDIR(facts.st_mode)) throw ArchiveError(name_ + ": not an archive: a directory");
  // mode=ro: SQLite itself refuses every write; WAL readers go on while an import writes.
  connect(fileUri(opening.database) + "?mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true);
  try {
    execute("PRAGMA query_only = 1");
    const int version = readableVersion(opening);
    if (version > ARCHIVE_SCHEMA_VERSION)
      throw ArchiveError(name_ + ": the archive has schema version " + std::to_string(version) +
                         ", newer than this program's " + std::to_string(ARCHIVE_SCHEMA_VERSION) +
                         ": use a newer zorlog-archive");
    if (version == 0) throw ArchiveError(name_ + ": not an archive: an empty database (an import makes one)");
    if (version < ARCHIVE_SCHEMA_VERSION)
      throw ArchiveError(name_ + ": the archive has schema version " + std::to_string(version) +
                         ": an import updates it to " + std::to_string(ARCHIVE_SCHEMA_VERSION) + " first");
  } catch (const ArchiveError&) {
    close();
    throw;
  }
}

void SqliteArchive::open(const ArchiveOpening& opening) {
  tellWaiting_ = opening.tellWaiting;
  if (opening.access == ArchiveAccess::READ_ONLY) return openReadOnly(opening);
  struct stat facts {};
  const bool existed = stat(opening.database.c_str(), &facts) == 0;
  if (!existed && opening.access == ArchiveAccess::READ)
    throw ArchiveError(name_ + ": no archive there: " + std::strerror(errno) + " (an import makes one)");
  if (existed && S_ISDIR(facts.st_mode)) throw ArchiveError(name_ + ": not an archive: a directory");
  // Two programs making the same archive at once, or migrating it, take turns: the second
  // finds the schema the first made.
  openingLock_ = ::open(opening.database.c_str(),
                        O_RDWR | O_CLOEXEC | (opening.access == ArchiveAccess::WRITE ? O_CREAT : 0), 0644);
  if (openingLock_ < 0 && opening.access == ArchiveAccess::WRITE) {
    const int error = errno;
    if (existed && (error == EROFS || error == EACCES || error == EPERM))
      throw ArchiveError(name_ + ": it cannot be written (read-only)");
    throw ArchiveError(name_ + ": " + (existed ? "it cannot be opened: " : "it cannot be made: ") + std::strerror(error));
  }
  if (openingLock_ >= 0) flock(openingLock_, LOCK_EX);
  try {
    connect(opening.database,
            SQLITE_OPEN_READWRITE | (opening.access == ArchiveAccess::WRITE ? SQLITE_OPEN_CREATE : 0), existed);
  } catch (const ArchiveError&) {
    close();
    throw;
  }
  try {
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    if (opening.access == ArchiveAccess::WRITE && readOnly)
      throw ArchiveError(name_ + ": it cannot be written (read-only)");
    const int version = readableVersion(opening);
    if (version > ARCHIVE_SCHEMA_VERSION)
      throw ArchiveError(name_ + ": the archive has schema version " + std::to_string(version) +
                         ", newer than this program's " + std::to_string(ARCHIVE_SCHEMA_VERSION) +
                         ": use a newer zorlog-archive");
    if (version == 0 && opening.access == ArchiveAccess::READ)
      throw ArchiveError(name_ + ": not an archive: an empty database (an import makes one)");
    const bool changes = opening.access == ArchiveAccess::WRITE || version < opening.schemaVersion;
    if (changes && sqlite3_db_readonly(db_, "main") == 1)
      throw ArchiveError(name_ + ": it cannot be written (read-only), and its schema needs updating");
    if (changes) {
      // Fewer, larger pages: the pages an import writes are half as many bytes again as
      // its lines, and each page costs a write and a lookup. Only a database without
      // tables takes it.
      if (version == 0) execute(PAGE_SIZE);
      Statement s;
      prepare(s, "PRAGMA journal_mode = WAL");
      forEachRow(s.get(), [](sqlite3_stmt*) {});
      migrate(opening.schemaVersion);
    }
    const std::string cache = "PRAGMA cache_size = -" + std::to_string(CACHE_KIBIBYTES);
    execute(cache.c_str());
  } catch (const ArchiveError&) {
    close();
    throw;
  }
  if (openingLock_ >= 0) flock(openingLock_, LOCK_UN);
}

void SqliteArchive::beginImport(const std::string& sourceName, const std::string& importedAt, FileRole role) {
  if (!insertLine_.get()) {
    prepare(insertLine_,
            "INSERT INTO lines(text, star, star_key, observer, observer_key, julian_date, ut_date, source_id,"
            " in_export) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT(text) DO NOTHING");
    prepare(findLine_,
            "SELECT id, source_id, in_export, withdrawn = 1 AND settled_at IS NULL FROM lines WHERE text = ?1");
    prepare(insertLineSource_,
            "INSERT INTO line_sources(line_id, source_id) VALUES(?1, ?2) ON CONFLICT DO NOTHING");
    // An export's line; one withdrawn by an export of its night is shown again (one a group
    // settled by hand stays). The column of the shown lines' index is written only then.
    prepare(exportLine_, "UPDATE lines SET in_export = 1 WHERE id = ?1");
    prepare(showLine_, "UPDATE lines SET withdrawn = 0, withdrawn_for = NULL WHERE id = ?1");
  }
  takeNights();
  role_ = role;
  execute("BEGIN IMMEDIATE");
  importing_ = true;
  try {
    Statement s;
    prepare(s, "INSERT INTO sources(name, imported_at, role) VALUES(?1, ?2, ?3)");
    bind(s.get(), 1, sourceName);
    bind(s.get(), 2, importedAt);
    check(sqlite3_bind_text(s.get(), 3, roleName(role), -1, SQLITE_STATIC));
    run(s.get());
    sourceId_ = sqlite3_last_insert_rowid(db_);
  } catch (const ArchiveError&) {
    abandonImport();
    throw;
  }
}

LineStored SqliteArchive::storeLine(const ArchivedLine& line) {
  return store({line.text, line.star, line.starKey, line.observer, line.observerKey, line.julianDate, line.utDate});
}

LineStored SqliteArchive::store(const ArchivedLineView& line) {
  noteNight(line.observerKey, line.julianDate);
  sqlite3_stmt* insert = insertLine_.get();
  bind(insert, 1, line.text);
  bind(insert, 2, line.star);
  bind(insert, 3, line.starKey);
  bind(insert, 4, line.observer);
  bind(insert, 5, line.observerKey);
  check(sqlite3_bind_double(insert, 6, line.julianDate));
  bind(insert, 7, line.utDate);
  check(sqlite3_bind_int64(insert, 8, sourceId_));
  check(sqlite3_bind_int(insert, 9, role_ == FileRole::EXPORT ? 1 : 0));
  run(insert);
  // A new line has its source in its own row.
  if (sqlite3_changes(db_) == 1) return LineStored::NEW;
  sqlite3_int64 lineId = 0;
  sqlite3_int64 storedBy = 0;
  bool inExport = false;
  bool withdrawnByAnExport = false;
  sqlite3_stmt* find = findLine_.get();
  bind(find, 1, line.text);
  forEachRow(find, [&](sqlite3_stmt* row) {
    lineId = sqlite3_column_int64(row, 0);
    storedBy = sqlite3_column_int64(row, 1);
    inExport = sqlite3_column_int(row, 2) != 0;
    withdrawnByAnExport = sqlite3_column_int(row, 3) != 0;
  });
  if (storedBy == sourceId_) return LineStored::ALREADY_THERE;  // twice in this file
  sqlite3_stmt* note = insertLineSource_.get();
  check(sqlite3_bind_int64(note, 1, lineId));
  check(sqlite3_bind_int64(note, 2, sourceId_));
  run(note);
  if (role_ == FileRole::EXPORT && !inExport) {
    for (Statement* s : {&exportLine_, &showLine_}) {
      if (s == &showLine_ && !withdrawnByAnExport) break;
      check(sqlite3_bind_int64(s->get(), 1, lineId));
      run(s->get());
    }
  }
  return LineStored::ALREADY_THERE;
}

void SqliteArchive::settleNights(const Nights& nights) {
  execute("CREATE TEMPORARY TABLE IF NOT EXISTS touched_nights(observer_key TEXT NOT NULL, night INTEGER NOT NULL,"
          " PRIMARY KEY(observer_key, night)) WITHOUT ROWID");
  execute("DELETE FROM touched_nights");
  {
    Statement insert;
    prepare(insert, "INSERT INTO touched_nights(observer_key, night) VALUES(?1, ?2)");
    for (const auto& [observer, night] : nights) {
      bind(insert.get(), 1, observer);
      check(sqlite3_bind_int64(insert.get(), 2, night));
      run(insert.get());
    }
  }
  if (role_ == FileRole::EXPORT) {
    Statement s;
    prepare(s, "INSERT INTO exported_nights(observer_key, night, source_id) SELECT observer_key, night, ?1"
               " FROM touched_nights WHERE 1 ON CONFLICT DO NOTHING");
    check(sqlite3_bind_int64(s.get(), 1, sourceId_));
    run(s.get());
  }
  // Each provisional line of an exported night that no export holds: the nights the import
  // touched, those of them exported, and each one's lines through the observer's index, in
  // this order (CROSS JOIN), gathered once (IN); UPDATE ... FROM would take a line at a
  // time over every night, the square of the import.
  execute("UPDATE lines SET withdrawn = 1, withdrawn_for = (SELECT e.source_id FROM exported_nights e"
          " WHERE e.observer_key = lines.observer_key AND e.night = CAST(lines.julian_date AS INTEGER))"
          " WHERE id IN (SELECT l.id FROM touched_nights t CROSS JOIN exported_nights e CROSS JOIN lines l"
          " WHERE e.observer_key = t.observer_key AND e.night = t.night AND l.observer_key = t.observer_key"
          " AND l.julian_date >= t.night AND l.julian_date < t.night + 1"
          " AND l.in_export = 0 AND l.withdrawn = 0 AND l.settled_at IS NULL)");
}

void SqliteArchive::commitImport(const SourceCounts& counts) {
  try {
    settleNights(takeNights());
    Statement s;
    prepare(s, "UPDATE sources SET new_lines = ?1, already_there = ?2, refused = ?3 WHERE id = ?4");
    check(sqlite3_bind_int64(s.get(), 1, counts.newLines));
    check(sqlite3_bind_int64(s.get(), 2, counts.alreadyThere));
    check(sqlite3_bind_int64(s.get(), 3, counts.refused));
    check(sqlite3_bind_int64(s.get(), 4, sourceId_));
    run(s.get());
    execute("COMMIT");
    importing_ = false;
  } catch (const ArchiveError&) {
    abandonImport();
    throw;
  }
}

void SqliteArchive::abandonImport() noexcept {
  if (!importing_) return;
  importing_ = false;
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteArchive::prepareQuery(Statement& s, const std::string& columns, const ArchiveQuery& query,
                                 bool withdrawn) {
  std::string sql = "SELECT " + columns + " WHERE l.withdrawn = " + (withdrawn ? "1" : "0");
  if (query.starKey) sql += " AND l.star_key = ?1";
  // With a star, its index: a group's observer has far more lines than a star has (the
  // unary + keeps the observer's index out).
  if (query.observerKey) sql += query.starKey ? " AND +l.observer_key = ?2" : " AND l.observer_key = ?2";
  if (query.fromJulianDate) sql += " AND l.julian_date >= ?3";
  if (query.toJulianDate) sql += " AND l.julian_date <= ?4";
  sql += " ORDER BY l.julian_date, l.id";
  prepare(s, sql);
  if (query.starKey) bind(s.get(), 1, *query.starKey);
  if (query.observerKey) bind(s.get(), 2, *query.observerKey);
  if (query.fromJulianDate) check(sqlite3_bind_double(s.get(), 3, *query.fromJulianDate));
  if (query.toJulianDate) check(sqlite3_bind_double(s.get(), 4, *query.toJulianDate));
}

void SqliteArchive::forEachLine(const ArchiveQuery& query,
                                const std::function<void(const std::string& text)>& take) {
  Statement s;
  prepareQuery(s, "l.text FROM lines l", query, false);
  forEachRow(s.get(), [&](sqlite3_stmt* row) { take(text(row, 0)); });
}

void SqliteArchive::forEachWithdrawnLine(const ArchiveQuery& query,
                                         const std::function<void(const WithdrawnLine& line)>& take) {
  Statement s;
  prepareQuery(s, "l.id, l.text, s.name, l.settled_at FROM lines l LEFT JOIN sources s ON s.id = l.withdrawn_for",
               query, true);
  forEachRow(s.get(), [&](sqlite3_stmt* row) {
    take({sqlite3_column_int64(row, 0), text(row, 1), text(row, 2), text(row, 3)});
  });
}

Settled SqliteArchive::settleLine(long long id, bool withdraw, const std::string& at) {
  Statement s;
  prepare(s, "UPDATE lines SET withdrawn = ?1, withdrawn_for = NULL, settled_at = ?2 WHERE id = ?3");
  check(sqlite3_bind_int(s.get(), 1, withdraw ? 1 : 0));
  bind(s.get(), 2, at);
  check(sqlite3_bind_int64(s.get(), 3, id));
  run(s.get());
  return sqlite3_changes(db_) == 1 ? Settled::DONE : Settled::NO_SUCH_LINE;
}

std::vector<ArchiveSummary> SqliteArchive::summaries(const std::string& column) {
  Statement s;
  const std::string other = column == "star" ? "observer" : "star";
  prepare(s, "SELECT f." + column + ", g.n, g.first_date, g.last_date, g.others FROM"
             " (SELECT " + column + "_key AS k, min(id) AS first_id, count(*) AS n,"
             " count(DISTINCT " + other + "_key) AS others,"
             " min(ut_date) AS first_date, max(ut_date) AS last_date FROM lines WHERE withdrawn = 0"
             " GROUP BY " + column + "_key) g"
             " JOIN lines f ON f.id = g.first_id ORDER BY g.k");
  std::vector<ArchiveSummary> rows;
  forEachRow(s.get(), [&](sqlite3_stmt* row) {
    rows.push_back({text(row, 0), sqlite3_column_int64(row, 1), sqlite3_column_int64(row, 4), text(row, 2), text(row, 3)});
  });
  return rows;
}

std::vector<ArchiveSource> SqliteArchive::sources() {
  Statement s;
  prepare(s, "SELECT name, imported_at, new_lines, already_there, refused, role FROM sources ORDER BY id");
  std::vector<ArchiveSource> rows;
  forEachRow(s.get(), [&](sqlite3_stmt* row) {
    rows.push_back({text(row, 0), text(row, 1),
                    {sqlite3_column_int64(row, 2), sqlite3_column_int64(row, 3), sqlite3_column_int64(row, 4)},
                    text(row, 5) == roleName(FileRole::PROVISIONAL) ? FileRole::PROVISIONAL : FileRole::EXPORT});
  });
  return rows;
}

void SqliteArchive::forEachConflictLine(const std::function<void(const ConflictLine& line)>& take) {
  Statement s;
  prepare(s,
          "SELECT id, star_key, observer_key, julian_date, text FROM lines l WHERE withdrawn = 0 AND EXISTS"
          " (SELECT 1 FROM lines m WHERE m.star_key = l.star_key AND m.julian_date = l.julian_date"
          " AND m.observer_key = l.observer_key AND m.id <> l.id AND m.withdrawn = 0)"
          " ORDER BY star_key, observer_key, julian_date, id");
  forEachRow(s.get(), [&](sqlite3_stmt* row) {
    take({sqlite3_column_int64(row, 0), text(row, 1), text(row, 2), sqlite3_column_double(row, 3), text(row, 4)});
  });
}

}  // namespace

std::unique_ptr<ArchiveStore> openSqliteArchive(const ArchiveOpening& opening) {
  auto archive = std::make_unique<SqliteArchive>(opening.database);
  archive->open(opening);
  return archive;
}

}  // namespace zorlog
