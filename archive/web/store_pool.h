// The archive's connections of the web server: each request takes one, opened read-only,
// and gives it back for the next. A connection whose archive failed is dropped, and so is
// one to an SQLite file that another file has replaced since it was opened: the next
// request opens the archive again (a PostgreSQL server that went away is reached again
// once it is back).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "archive/archive_store.h"

namespace zorlog {

class StorePool {
 public:
  explicit StorePool(std::string database);

  // Runs `use` on a connection, and once more on a new one when it fails on one kept from
  // before; an ArchiveError of a new connection (of the opening or of `use`) drops it and
  // goes on to the caller.
  void withStore(const std::function<void(ArchiveStore& store)>& use);

 private:
  struct Kept {
    std::unique_ptr<ArchiveStore> store;
    std::string identity;  // the file's "device:inode" when opened; empty for a server
  };
  std::string identity() const;
  Kept take();
  void giveBack(Kept kept);

  std::string database_;
  bool isFile_;
  std::mutex mutex_;
  std::vector<Kept> idle_;
};

}  // namespace zorlog
