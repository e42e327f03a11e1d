#include "archive/web/store_pool.h"

#include <sys/stat.h>

namespace zorlog {

namespace {
// More idle connections than the server has threads are never needed.
constexpr size_t MOST_IDLE = 64;
}  // namespace

StorePool::StorePool(std::string database)
    : database_(std::move(database)), isFile_(!isPostgresqlUrl(database_)) {}

std::string StorePool::identity() const {
  if (!isFile_) return "";
  struct stat facts {};
  if (stat(database_.c_str(), &facts) != 0) return "gone";
  return std::to_string(facts.st_dev) + ":" + std::to_string(facts.st_ino);
}

StorePool::Kept StorePool::take() {
  const std::string now = identity();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    while (!idle_.empty()) {
      Kept kept = std::move(idle_.back());
      idle_.pop_back();
      if (kept.identity == now) return kept;
    }
  }
  return {openArchive({database_, ArchiveAccess::READ_ONLY}), now};
}

void StorePool::giveBack(Kept kept) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (idle_.size() < MOST_IDLE) idle_.push_back(std::move(kept));
}

void StorePool::withStore(const std::function<void(ArchiveStore& store)>& use) {
  Kept kept = take();
  try {
    use(*kept.store);
  } catch (const ArchiveError&) {
    // A connection kept from before may have been ended by its server meanwhile: once
    // more on a new one. (`use` gives its result only once it has it whole.)
    kept = {openArchive({database_, ArchiveAccess::READ_ONLY}), identity()};
    use(*kept.store);
  }
  giveBack(std::move(kept));
}

}  // namespace zorlog
