// The date and the time of day.
#pragma once

#include <vector>

namespace zorlog {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
  // Lets `milliseconds` pass, sleeping. A termination signal (termination.h) ends the wait
  // early, so that the program can see to it at its next key wait.
  virtual void wait(int milliseconds) = 0;
};

// The local time of the machine.
class SystemClock : public Clock {
 public:
  DateTime now() const override;
  void wait(int milliseconds) override;
};

// A clock that shows whatever it was set to.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : time_(t) {}
  void set(DateTime t) { time_ = t; }
  DateTime now() const override { return time_; }
  // Does not sleep and does not move the time: it only notes the wait.
  void wait(int milliseconds) override { waits_.push_back(milliseconds); }
  // Every wait so far, in milliseconds, the oldest first.
  const std::vector<int>& waits() const { return waits_; }

 private:
  DateTime time_;
  std::vector<int> waits_;
};

}  // namespace zorlog
