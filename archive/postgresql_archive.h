// The PostgreSQL back end of the archive (archive_store.h): a server that a group's machines
// share, named by a URL "postgresql://USER:PASSWORD@HOST:PORT/DATABASE". The back end is a
// module of its own (archive/postgresql_archive_module.cpp), which zorlog-archive loads only when it is given
// such a URL: the libraries libpq needs (TLS, Kerberos, LDAP and theirs, some twenty-five)
// would otherwise be loaded at every start of the program, about ten milliseconds each time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "archive/archive_store.h"

namespace zorlog {

// The URL as messages show it: a password (after "USER:" or in a "password=" parameter)
// replaced by "***", everything else as given. The user information is all between "://"
// and the URL's last "@" (a password may hold "@" and "/"); one that is no user and
// password (its user holds "/", "?" or "#") is shown as "***" whole.
std::string urlWithoutPassword(const std::string& url);

// A server's URL as the back end uses it. libpq is given the URL without its user
// information, the user and the password in its parameters (percent-encoded anew), so that
// no message of libpq's quotes them; every message of the back end goes through
// withoutSecrets all the same.
struct PostgresqlTarget {
  std::string connection;            // what libpq is given
  std::string shown;                 // urlWithoutPassword
  std::string masked;                // "postgresql://***@HOST...": no user information at all
  std::vector<std::string> secrets;  // texts no message holds: the user information (but a
                                     // user name alone), the password
  std::string fault;                 // why the URL cannot be read; empty when it can
};
PostgresqlTarget postgresqlTarget(const std::string& url);

// `message` with the connection string given to libpq named as `masked`, and every run of
// characters that a secret covers as one "***" (the secrets looked for in the message as
// it came, so that no "***" put in makes another secret).
inline std::string withoutSecrets(std::string message, const PostgresqlTarget& target) {
  if (!target.connection.empty()) {
    for (std::size_t at = message.find(target.connection); at != std::string::npos;
         at = message.find(target.connection, at + target.masked.size()))
      message.replace(at, target.connection.size(), target.masked);
  }
  std::vector<bool> hidden(message.size(), false);
  for (const std::string& secret : target.secrets) {
    if (secret.empty()) continue;
    for (std::size_t at = message.find(secret); at != std::string::npos; at = message.find(secret, at + 1))
      for (std::size_t i = at; i < at + secret.size(); ++i) hidden[i] = true;
  }
  std::string shown;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (!hidden[i]) shown += message[i];
    else if (i == 0 || !hidden[i - 1]) shown += "***";
  }
  return shown;
}

// The module's file name; it lies beside the program (in a build), or in the folder
// ZORLOG_MODULES_FROM_PROGRAMS names from the program's own (installed).
inline constexpr const char* POSTGRESQL_MODULE = "zorlog-archive-postgresql.so";
// The Debian package that holds it, which a system's zorlog package suggests.
inline constexpr const char* POSTGRESQL_PACKAGE = "zorlog-archive-postgresql";

}  // namespace zorlog

// The module's entry: opens the archive of `opening` (what openArchive tells) at `target`; throws ArchiveError as openArchive does. A program that holds the back
// end itself (its tests) is not given the module but uses its own.
extern "C" zorlog::ArchiveStore* zorlog_open_postgresql_archive(const zorlog::ArchiveOpening& opening,
                                                                const zorlog::PostgresqlTarget& target);
