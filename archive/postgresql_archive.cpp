// Finds the PostgreSQL back end, in the program itself or in its module beside it, and
// opens an archive with it.
#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "archive/archive_store.h"
#include "archive/postgresql_archive.h"

namespace zorlog {

namespace {

constexpr const char* ENTRY = "zorlog_open_postgresql_archive";
using Entry = ArchiveStore* (*)(const ArchiveOpening&, const PostgresqlTarget&);

// The module's entry, its module never let go (the stores it makes are its code); null with
// why not in `fault`.
Entry loadEntry(std::string& fault) {
  if (void* own = dlsym(RTLD_DEFAULT, ENTRY)) return reinterpret_cast<Entry>(own);
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path folder = program.parent_path();
  for (const std::filesystem::path& module :
       {folder / POSTGRESQL_MODULE, folder / ZORLOG_MODULES_FROM_PROGRAMS / POSTGRESQL_MODULE}) {
    if (!std::filesystem::exists(module, error)) continue;
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      fault = why ? why : module.string() + ": it cannot be loaded";
      return nullptr;
    }
    if (void* entry = dlsym(handle, ENTRY)) return reinterpret_cast<Entry>(entry);
    fault = module.string() + ": no PostgreSQL back end in it";
    return nullptr;
  }
  fault = std::string(POSTGRESQL_MODULE) + " is not installed beside the program (install the package " +
          POSTGRESQL_PACKAGE + ")";
  return nullptr;
}

// Where the user information of a URL lies: from `start` (after "://") to the last "@";
// none when the URL holds no "@" after "://".
struct UserInformation {
  std::size_t start = 0;
  std::size_t at = std::string::npos;
  bool found() const { return at != std::string::npos; }
};

UserInformation userInformationOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const std::size_t at = url.rfind('@');
  if (at == std::string::npos || at < scheme + 3) return {};
  return {scheme + 3, at};
}

// A user information whose user a URL cannot hold unencoded ("host/db?x=a@b"): it is no
// user and password. (A password may hold anything up to the last "@".)
bool holdsNoUser(std::string_view information) {
  return information.substr(0, information.find(':')).find_first_of("/?#") != std::string_view::npos;
}

// The values of "password=" parameters replaced by "***".
std::string withoutPasswordParameters(std::string text) {
  for (std::size_t at = text.find_first_of("?&"); at != std::string::npos; at = text.find('&', at + 1)) {
    if (text.compare(at + 1, 9, "password=") == 0) {
      const std::size_t start = at + 10;
      const std::size_t end = text.find('&', start);
      text.replace(start, (end == std::string::npos ? text.size() : end) - start, "***");
    }
  }
  return text;
}

std::vector<std::string> passwordParameters(const std::string& text) {
  std::vector<std::string> values;
  for (std::size_t at = text.find_first_of("?&"); at != std::string::npos; at = text.find('&', at + 1)) {
    if (text.compare(at + 1, 9, "password=") == 0) {
      const std::size_t end = text.find('&', at + 10);
      values.push_back(text.substr(at + 10, (end == std::string::npos ? text.size() : end) - at - 10));
    }
  }
  return values;
}

// Percent-decoded; none when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> percentDecoded(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
      return std::nullopt;
    decoded += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
    i += 2;
  }
  return decoded;
}

// Every byte but the unreserved characters of a URL as "%XX".
std::string percentEncoded(const std::string& text) {
  std::string encoded;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      encoded += escaped;
    }
  }
  return encoded;
}

}  // namespace

std::string urlWithoutPassword(const std::string& url) {
  const UserInformation user = userInformationOf(url);
  if (!user.found()) return withoutPasswordParameters(url);
  const std::string information = url.substr(user.start, user.at - user.start);
  const std::string rest = withoutPasswordParameters(url.substr(user.at));
  if (holdsNoUser(information)) return url.substr(0, user.start) + "***" + rest;
  const std::size_t colon = information.find(':');
  if (colon == std::string::npos) return url.substr(0, user.start) + information + rest;
  return url.substr(0, user.start) + information.substr(0, colon) + ":***" + rest;
}

PostgresqlTarget postgresqlTarget(const std::string& url) {
  PostgresqlTarget target;
  target.shown = urlWithoutPassword(url);
  target.connection = url;
  for (const std::string& password : passwordParameters(url)) target.secrets.push_back(password);
  const UserInformation user = userInformationOf(url);
  if (!user.found()) {
    target.masked = target.shown;
    return target;
  }
  const std::string information = url.substr(user.start, user.at - user.start);
  const std::string rest = url.substr(user.at + 1);
  target.masked = url.substr(0, user.start) + "***@" + withoutPasswordParameters(rest);
  const std::size_t colon = information.find(':');
  // A user name alone is no secret (and may be any word of a message: "zorlog").
  if (colon != std::string::npos || holdsNoUser(information)) target.secrets.insert(target.secrets.begin(), information);
  if (holdsNoUser(information)) return target;  // given to libpq as it is; its messages scrubbed
  const std::optional<std::string> name = percentDecoded(information.substr(0, colon));
  const std::optional<std::string> password =
      colon == std::string::npos ? std::optional<std::string>("") : percentDecoded(information.substr(colon + 1));
  if (!name || !password) {
    target.fault = "its user information holds a \"%\" that is no percent-encoding";
    return target;
  }
  // A password of a few letters would blank every such word of a message: the longer ones,
  // in each spelling libpq might quote.
  if (password->size() >= 4) {
    target.secrets.push_back(*password);
    target.secrets.push_back(information.substr(colon + 1));
    target.secrets.push_back(percentEncoded(*password));
  }
  target.connection = url.substr(0, user.start) + rest + (rest.find('?') == std::string::npos ? "?" : "&") +
                      "user=" + percentEncoded(*name);
  if (colon != std::string::npos) target.connection += "&password=" + percentEncoded(*password);
  return target;
}

std::unique_ptr<ArchiveStore> openPostgresqlArchive(const ArchiveOpening& opening) {
  const PostgresqlTarget target = postgresqlTarget(opening.database);
  if (!target.fault.empty()) throw ArchiveError(target.masked + ": the database URL cannot be read: " + target.fault);
  std::string fault;
  const Entry entry = loadEntry(fault);
  if (!entry) throw ArchiveError(target.shown + ": no PostgreSQL back end: " + fault);
  try {
    return std::unique_ptr<ArchiveStore>(entry(opening, target));
  } catch (const ArchiveError& e) {
    throw ArchiveError(withoutSecrets(e.what(), target));
  }
}

}  // namespace zorlog
