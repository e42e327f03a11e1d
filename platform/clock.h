// The date and the time of day.
#pragma once

namespace zorlog {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
  // Lets `milliseconds` pass, sleeping: the pause that keeps a message on the screen.
  virtual void pause(int milliseconds) const = 0;
};

// The local time of the machine.
class SystemClock : public Clock {
 public:
  DateTime now() const override;
  void pause(int milliseconds) const override;
};

// A clock that shows whatever it was set to; its pauses take no time and are only added up.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime t = {}) : time_(t) {}
  void set(DateTime t) { time_ = t; }
  DateTime now() const override { return time_; }
  void pause(int milliseconds) const override { paused_ += milliseconds; }
  int pausedMilliseconds() const { return paused_; }

 private:
  DateTime time_;
  mutable int paused_ = 0;
};

}  // namespace zorlog
