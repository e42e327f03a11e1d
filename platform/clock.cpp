/*
 * Reads the local time to the hundredth of a second and sleeps on through signals that do not ask
 * the program to end.
 */
#include "platform/clock.h"

#include <sys/time.h>

#include <cerrno>
#include <ctime>

#include "platform/termination.h"

namespace zorlog {

DateTime SystemClock::now() const {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  time_t seconds = tv.tv_sec;
  localtime_r(&seconds, &local);
  DateTime t;
  // tm counts years from 1900 and months from 0.
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  // 987654 microseconds give 98.
  t.hundredths = static_cast<int>(tv.tv_usec / 10000);
  return t;
}

void SystemClock::wait(int milliseconds) {
  if (milliseconds <= 0) return;
  // 1500 ms become 1 s and 500000000 ns. An interrupted nanosleep writes the rest here, so the
  // wait resumes instead of restarting.
  timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  // Another signal (a resized terminal) only interrupts the sleep.
  while (nanosleep(&left, &left) != 0 && errno == EINTR && pendingTermination() == 0) {
  }
}

}  // namespace zorlog
