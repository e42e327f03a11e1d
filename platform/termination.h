// The termination signals (SIGINT, SIGTERM, SIGHUP: interrupt, kill, terminal closed) and
// a key wait that they end.
#pragma once

#include <csignal>

namespace zorlog {

// Installs the handlers of SIGINT, SIGTERM and SIGHUP. A handler only records the signal;
// the program notices it at its next key wait and unwinds in an orderly way. Installing
// again is harmless. The handlers must be in place before the terminal library starts,
// which otherwise puts its own in their place.
void installTerminationHandlers();

// The number of the termination signal that has arrived, or 0.
int pendingTermination();

// Forgets a recorded signal (for tests that raise one on purpose).
void clearPendingTermination();

enum class WaitResult { INPUT, TIMEOUT, INTERRUPTED, CLOSED };

// Holds back the termination signals and SIGWINCH while it lives, so that none can slip in
// between a look at `pendingTermination()` (or the terminal library's resize flag) and the
// sleep that follows: `wait` lets them through only while it sleeps, and a signal that came
// in between ends that sleep at once.
class SignalGate {
 public:
  SignalGate();
  ~SignalGate();
  SignalGate(const SignalGate&) = delete;
  SignalGate& operator=(const SignalGate&) = delete;

  // Sleeps until `fd` can be read (INPUT), `timeoutMs` milliseconds have passed (TIMEOUT;
  // negative: no limit), a signal was handled (INTERRUPTED) or the other end of `fd` is
  // gone (CLOSED: a hung-up terminal, a closed pipe).
  WaitResult wait(int fd, int timeoutMs);

 private:
  sigset_t previous_;
};

}  // namespace zorlog
