#include "archive/read_ahead.h"

namespace zorlog {

ReadAhead::ReadAhead(Read read) : thread_([this, read = std::move(read)] { run(read); }) {}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ReadAhead::hand(std::vector<ReadLine>&& batch) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return stopped_ || waiting_.size() < WAITING; });
  if (stopped_) throw Stopped{};
  waiting_.push_back(std::move(batch));
  lock.unlock();
  changed_.notify_all();
}

void ReadAhead::run(const Read& read) {
  bool whole = false;
  std::exception_ptr failure;
  std::vector<ReadLine> batch;
  try {
    batch.reserve(BATCH);
    whole = read([&](ReadLine&& line) {
      batch.push_back(std::move(line));
      if (batch.size() < BATCH) return;
      hand(std::move(batch));
      batch = {};
      batch.reserve(BATCH);
    });
    if (!batch.empty()) hand(std::move(batch));
  } catch (const Stopped&) {
  } catch (...) {
    failure = std::current_exception();
    // The lines read before the failure are given before it.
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

std::vector<ReadLine> ReadAhead::next() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return ended_ || !waiting_.empty(); });
  if (waiting_.empty()) return {};
  std::vector<ReadLine> batch = std::move(waiting_.front());
  waiting_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return batch;
}

bool ReadAhead::whole() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
  return whole_;
}

}  // namespace zorlog
