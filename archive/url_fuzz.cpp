// Fuzz target: a PostgreSQL URL as --database gives it, "postgresql://" and arbitrary bytes.
// Besides crashes and the sanitizers' findings it stops when the URL as messages show it
// (shown, masked), or a message quoting what libpq was given, holds the user information of
// a URL with a password (all between "://" and the last "@").

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "archive/postgresql_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url = "postgresql://" + std::string(reinterpret_cast<const char*>(data), size);
  const zorlog::PostgresqlTarget target = zorlog::postgresqlTarget(url);
  const std::size_t at = url.rfind('@');
  if (at == std::string::npos || at < 13) return 0;
  const std::string information = url.substr(13, at - 13);
  const std::size_t colon = information.find(':');
  // No password; or a star in the user information, which the "***" shown may spell.
  const std::string password = colon == std::string::npos ? "" : information.substr(colon + 1);
  if (password.empty() || information.find('*') != std::string::npos) return 0;
  // Nor can a message keep out what the rest of the URL, which it names, holds itself
  // (from its "@" on).
  if (url.find(information, at) != std::string::npos) return 0;
  const std::string quoted = zorlog::withoutSecrets("in URI: \"" + target.connection + "\"", target);
  // After the scheme: "postgresql://***" holds "sql://***".
  for (const std::string* shown : {&target.shown, &target.masked, &quoted})
    if (shown->find(information, shown->find("://") + 3) != std::string::npos) std::abort();
  return 0;
}
