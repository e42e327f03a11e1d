// The PostgreSQL back end of the archive (archive_store.h): a server that a group's machines
// share, named by a URL "postgresql://USER:PASSWORD@HOST:PORT/DATABASE". The back end is a
// module of its own (archive/postgresql_archive_module.cpp), which zorlog-archive loads only when it is given
// such a URL: the libraries libpq needs (TLS, Kerberos, LDAP and theirs, some twenty-five)
// would otherwise be loaded at every start of the program, about ten milliseconds each time.
#pragma once

#include <string>

#include "archive/archive_store.h"

namespace zorlog {

// The URL as messages show it: a password (after "USER:" or in a "password=" parameter)
// replaced by "***", everything else as given.
std::string urlWithoutPassword(const std::string& url);

// The module's file name; it lies beside the program (in a build), or in the folder
// ZORLOG_MODULES_FROM_PROGRAMS names from the program's own (installed).
inline constexpr const char* POSTGRESQL_MODULE = "zorlog-archive-postgresql.so";
// The Debian package that holds it, which a system's zorlog package suggests.
inline constexpr const char* POSTGRESQL_PACKAGE = "zorlog-archive-postgresql";

}  // namespace zorlog

// The module's entry: opens the archive of `opening` (what openArchive tells), `shown` its
// name in messages; throws ArchiveError as openArchive does. A program that holds the back
// end itself (its tests) is not given the module but uses its own.
extern "C" zorlog::ArchiveStore* zorlog_open_postgresql_archive(const zorlog::ArchiveOpening& opening,
                                                                const std::string& shown);
