/*
 * Makes the keys that names are compared by, and sends each opening to the PostgreSQL or the
 * SQLite back end according to the database's name.
 */
#include "archive/archive_store.h"


namespace zorlog {

std::string archiveKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  appendArchiveKey(key, name);
  return key;
}

bool isPostgresqlUrl(const std::string& database) {
  // The match is case-sensitive: any other spelling is taken for a file name.
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::unique_ptr<ArchiveStore> openArchive(const ArchiveOpening& opening) {
  if (isPostgresqlUrl(opening.database)) return openPostgresqlArchive(opening);
  return openSqliteArchive(opening);
}

}  // namespace zorlog
