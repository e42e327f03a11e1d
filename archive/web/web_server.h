// The HTTP server of zorlog-archive serve (cpp-httplib, the system's library): a bounded
// pool of threads answers through ArchiveSite, every answer with the security headers.
#pragma once

#include <ostream>

#include "archive/archive_program.h"
#include "archive/web/archive_site.h"

namespace zorlog {

// The threads that answer requests; more connections wait for one of them.
inline constexpr int SERVER_THREADS = 128;
// A client that sends nothing for this long is let go (seconds): the request line and
// headers, a kept-alive connection's next request, and the answer's reading each.
inline constexpr int CLIENT_TIMEOUT_SECONDS = 5;
inline constexpr int KEPT_ALIVE_SECONDS = 1;
inline constexpr int REQUESTS_PER_CONNECTION = 1000;

// Listens where `serving` says, says "Serving http://ADDR:PORT/" on `out` once it does (and
// on `messages` once when the address is beyond this machine), and answers until SIGINT or
// SIGTERM: then 0. An address it cannot listen on, or a server that cannot start: said on
// `messages`, ARCHIVE_UNUSABLE.
int serveArchive(const ArchiveServing& serving, SiteSettings settings, std::ostream& out, std::ostream& messages);

}  // namespace zorlog
