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
  if (information.find(':') == std::string::npos) return 0;
  const std::string quoted = zorlog::withoutSecrets("in URI: \"" + target.connection + "\"", target);
  for (const std::string* shown : {&target.shown, &target.masked, &quoted})
    if (shown->find(information) != std::string::npos) std::abort();
  return 0;
}
