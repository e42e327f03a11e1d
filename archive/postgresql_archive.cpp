// Finds the PostgreSQL back end, in the program itself or in its module beside it, and
// opens an archive with it.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "archive/archive_store.h"
#include "archive/postgresql_archive.h"

namespace zorlog {

namespace {

constexpr const char* ENTRY = "zorlog_open_postgresql_archive";
using Entry = ArchiveStore* (*)(const ArchiveOpening&, const std::string&);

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

}  // namespace

std::string urlWithoutPassword(const std::string& url) {
  std::string shown = url;
  // postgresql://USER:PASSWORD@HOST...: the part between the first ':' after the scheme and
  // the last '@' of the authority.
  const std::size_t scheme = shown.find("://");
  if (scheme != std::string::npos) {
    const std::size_t start = scheme + 3;
    const std::size_t authorityEnd = shown.find_first_of("/?", start);
    const std::string_view authority(shown.data() + start,
                                     (authorityEnd == std::string::npos ? shown.size() : authorityEnd) - start);
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
      const std::size_t colon = authority.substr(0, at).find(':');
      if (colon != std::string_view::npos) shown.replace(start + colon + 1, at - colon - 1, "***");
    }
  }
  // ...?password=PASSWORD&...
  for (std::size_t at = shown.find_first_of("?&"); at != std::string::npos; at = shown.find('&', at + 1)) {
    if (shown.compare(at + 1, 9, "password=") == 0) {
      const std::size_t start = at + 10;
      const std::size_t end = shown.find('&', start);
      shown.replace(start, (end == std::string::npos ? shown.size() : end) - start, "***");
    }
  }
  return shown;
}

std::unique_ptr<ArchiveStore> openPostgresqlArchive(const ArchiveOpening& opening) {
  const std::string shown = urlWithoutPassword(opening.database);
  std::string fault;
  const Entry entry = loadEntry(fault);
  if (!entry) throw ArchiveError(shown + ": no PostgreSQL back end: " + fault);
  return std::unique_ptr<ArchiveStore>(entry(opening, shown));
}

}  // namespace zorlog
