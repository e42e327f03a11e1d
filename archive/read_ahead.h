// One file's lines read and checked on a thread of their own while the archive stores the
// lines read before, so that an import takes little more than its storing. At most a few
// batches of lines wait between the two, so memory does not grow with the file.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "archive/archive_store.h"

namespace zorlog {

// A line of the file as the reading left it for the storing.
struct ReadLine {
  int number = 0;
  size_t bytes = 0;                  // of the file, its line end counted
  std::optional<ArchivedLine> line;  // none when refused
  std::string fault;                 // why it was refused
};

class ReadAhead {
 public:
  // Hands one line to the storing, waiting while enough lines wait there.
  using Send = std::function<void(ReadLine&& line)>;
  // Reads the whole file with `send`; true when it was read whole.
  using Read = std::function<bool(const Send& send)>;

  // Starts `read` on a thread of its own.
  explicit ReadAhead(Read read);
  // Stops the reading at its next line when it has not ended, and waits for its thread.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next lines, in order; none at the end of the reading.
  std::vector<ReadLine> next();
  // After next() gave none: whether the file was read whole. What the reading threw is
  // thrown here.
  bool whole();

  static constexpr size_t BATCH = 1024;
  static constexpr size_t WAITING = 4;  // batches read and not yet taken, at most

 private:
  struct Stopped {};  // thrown on the reading's thread when the storing has stopped
  void run(const Read& read);
  void hand(std::vector<ReadLine>&& batch);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<ReadLine>> waiting_;
  bool ended_ = false;
  bool stopped_ = false;
  bool whole_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last: started when everything else is there
};

}  // namespace zorlog
