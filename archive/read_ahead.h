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
#include <utility>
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

// What the reading sends, `Item`, handed over in batches of BATCH_SIZE, of which at most
// WAITING_BATCHES wait.
template <class Item, size_t BATCH_SIZE, size_t WAITING_BATCHES>
class ReadAheadOf {
 public:
  // Hands one item to the storing, waiting while enough items wait there.
  using Send = std::function<void(Item&& item)>;
  // Reads the whole file with `send`; true when it was read whole.
  using Read = std::function<bool(const Send& send)>;

  // Starts `read` on a thread of its own.
  explicit ReadAheadOf(Read read) : thread_([this, read = std::move(read)] { run(read); }) {}
  // Stops the reading at its next item when it has not ended, and waits for its thread.
  ~ReadAheadOf() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  ReadAheadOf(const ReadAheadOf&) = delete;
  ReadAheadOf& operator=(const ReadAheadOf&) = delete;

  // The next items, in order; none at the end of the reading.
  std::vector<Item> next() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return ended_ || !waiting_.empty(); });
    if (waiting_.empty()) return {};
    std::vector<Item> batch = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return batch;
  }
  // After next() gave none: whether the file was read whole. What the reading threw is
  // thrown here.
  bool whole() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
    return whole_;
  }

  static constexpr size_t BATCH = BATCH_SIZE;
  static constexpr size_t WAITING = WAITING_BATCHES;  // batches read and not yet taken, at most

 private:
  struct Stopped {};  // thrown on the reading's thread when the storing has stopped

  void run(const Read& read) {
    bool whole = false;
    std::exception_ptr failure;
    std::vector<Item> batch;
    try {
      batch.reserve(BATCH);
      whole = read([&](Item&& item) {
        batch.push_back(std::move(item));
        if (batch.size() < BATCH) return;
        hand(std::move(batch));
        batch = {};
        batch.reserve(BATCH);
      });
      if (!batch.empty()) hand(std::move(batch));
    } catch (const Stopped&) {
    } catch (...) {
      failure = std::current_exception();
      // The items read before the failure are given before it.
      try {
        if (!batch.empty()) hand(std::move(batch));
      } catch (const Stopped&) {
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ended_ = true;
      whole_ = whole;
      failure_ = failure;
    }
    changed_.notify_all();
  }

  void hand(std::vector<Item>&& batch) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || waiting_.size() < WAITING; });
    if (stopped_) throw Stopped{};
    waiting_.push_back(std::move(batch));
    lock.unlock();
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<Item>> waiting_;
  bool ended_ = false;
  bool stopped_ = false;
  bool whole_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last: started when everything else is there
};

// Lines one at a time.
using ReadAhead = ReadAheadOf<ReadLine, 1024, 4>;

// A run of a file's lines as the import reads it: the lines it stores, built in place as
// they are read (ARCHIVE_LINES_AT_ONCE of them, fewer at the end), and the lines refused
// among them.
struct ReadRun {
  ArchivedLines lines;
  std::vector<ReadLine> refused;  // in the file's order, without their lines
  size_t bytes = 0;               // of the file, line ends counted
};

// The runs stored, given back to the reading to be filled again: their buffers are made
// once for the file, not for every run (a buffer freed on one thread and made anew on the
// other costs the system fresh pages each time).
class ReadRunSpares {
 public:
  void giveBack(ReadRun&& run) {
    run.lines.clear();
    run.refused.clear();
    run.bytes = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    spares_.push_back(std::move(run));
  }
  // A run given back, or a new one.
  ReadRun take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spares_.empty()) return {};
    ReadRun run = std::move(spares_.back());
    spares_.pop_back();
    return run;
  }

 private:
  std::mutex mutex_;
  std::vector<ReadRun> spares_;
};

// Runs one at a time, two of them waiting at most.
using ReadRunsAhead = ReadAheadOf<ReadRun, 1, 2>;

}  // namespace zorlog
