// The PostgreSQL back end of the archive (archive_store.h): a server that a group's machines
// share, named by a URL "postgresql://USER:PASSWORD@HOST:PORT/DATABASE".
#pragma once

#include <string>

namespace zorlog {

// The URL as messages show it: a password (after "USER:" or in a "password=" parameter)
// replaced by "***", everything else as given.
std::string urlWithoutPassword(const std::string& url);

}  // namespace zorlog
