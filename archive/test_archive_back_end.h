// The back ends the archive's tests run against: the same cases on each, as a
// value-parametrised suite (INSTANTIATE_TEST_SUITE_P over archiveBackEnds()).
#pragma once

#include <pqxx/pqxx>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorlog {

struct ArchiveBackEnd {
  std::string name;  // "SQLite", "PostgreSQL": the parameter's name in the test names
  // Why its tests are skipped here (no server could be started); empty when they run.
  std::function<std::string()> unavailable;
  // A place for a new, empty archive, as --database names it.
  std::function<std::string()> freshDatabase;
  // Removes what freshDatabase made.
  std::function<void(const std::string& database)> remove;
  // Runs SQL on the archive directly, for the tests that age or break one.
  std::function<void(const std::string& database, const std::string& sql)> execute;
  // The number a query of one row and one column gives ("SELECT count(*) FROM line_sources").
  std::function<long long(const std::string& database, const std::string& sql)> number;
};

// How a test's name shows its back end.
inline void PrintTo(const ArchiveBackEnd& backEnd, std::ostream* out) { *out << backEnd.name; }

inline std::string testTemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

inline ArchiveBackEnd sqliteBackEnd() {
  ArchiveBackEnd b;
  b.name = "SQLite";
  b.unavailable = [] { return std::string(); };
  b.freshDatabase = [] {
    std::string pattern = testTemporaryDirectory() + "/zorlog-archive-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern + "/archive.sqlite";
  };
  b.remove = [](const std::string& database) {
    std::filesystem::remove_all(std::filesystem::path(database).parent_path());
  };
  b.execute = [](const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) {
      sqlite3_close(db);
      throw std::runtime_error("cannot open " + database);
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(sql + ": " + message);
  };
  b.number = [](const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    long long value = 0;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
          sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
      else
        value = -1;
      sqlite3_finalize(statement);
    } else {
      value = -1;
    }
    sqlite3_close(db);
    if (value < 0) throw std::runtime_error(sql + ": no number from " + database);
    return value;
  };
  return b;
}

// The server that scripts/with-postgresql starts for the tests, named by the URL in
// ZORLOG_TEST_POSTGRESQL; each archive is a new database on it.
inline ArchiveBackEnd postgresqlBackEnd() {
  ArchiveBackEnd b;
  b.name = "PostgreSQL";
  b.unavailable = [] {
    const char* url = std::getenv("ZORLOG_TEST_POSTGRESQL");
    if (url && *url) return std::string();
    const char* why = std::getenv("ZORLOG_TEST_POSTGRESQL_MISSING");
    return std::string("no PostgreSQL server: ") +
           (why && *why ? why
                        : "ZORLOG_TEST_POSTGRESQL names none (scripts/test starts one through scripts/with-postgresql)");
  };
  // The server's URL with another database: postgresql://USER@HOST:PORT/DATABASE.
  const auto withDatabase = [](const std::string& database) {
    const std::string url = std::getenv("ZORLOG_TEST_POSTGRESQL");
    const std::size_t path = url.find('/', url.find("://") + 3);
    return url.substr(0, path) + "/" + database;
  };
  b.freshDatabase = [withDatabase] {
    std::random_device random;
    const std::string database =
        "zorlog_test_" + std::to_string(getpid()) + "_" + std::to_string(random()) + std::to_string(random());
    pqxx::connection server(std::getenv("ZORLOG_TEST_POSTGRESQL"));
    pqxx::nontransaction(server).exec("CREATE DATABASE " + database + " TEMPLATE template0");
    return withDatabase(database);
  };
  b.remove = [](const std::string& url) {
    pqxx::connection server(std::getenv("ZORLOG_TEST_POSTGRESQL"));
    const std::string database = url.substr(url.rfind('/') + 1);
    pqxx::nontransaction(server).exec("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
  };
  b.execute = [](const std::string& url, const std::string& sql) {
    pqxx::connection archive(url);
    pqxx::nontransaction(archive).exec(sql);
  };
  b.number = [](const std::string& url, const std::string& sql) {
    pqxx::connection archive(url);
    return pqxx::nontransaction(archive).exec(sql).at(0).at(0).as<long long>();
  };
  return b;
}

// Every back end of this build.
inline std::vector<ArchiveBackEnd> archiveBackEnds() { return {sqliteBackEnd(), postgresqlBackEnd()}; }

}  // namespace zorlog
