#include "archive/archive_store.h"

namespace zorlog {

// Until the PostgreSQL back end is built in, a server's URL is refused as any archive
// that cannot be opened.
std::unique_ptr<ArchiveStore> openPostgresqlArchive(const ArchiveOpening& opening) {
  throw ArchiveError(opening.database + ": this build of zorlog-archive has no PostgreSQL back end");
}

}  // namespace zorlog
