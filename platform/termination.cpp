#include "platform/termination.h"

#include <poll.h>

#include <cerrno>
#include <ctime>

namespace zorlog {

namespace {

// The one piece of global state of the program: a signal handler can talk to the rest of
// the program only through a variable of this kind.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void recordTermination(int sig) {
  // The first signal wins; a second one while the program winds down changes nothing.
  if (pendingSignal == 0) pendingSignal = sig;
}

constexpr int TERMINATION_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t gatedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : TERMINATION_SIGNALS) sigaddset(&set, sig);
  sigaddset(&set, SIGWINCH);
  return set;
}

}  // namespace

void installTerminationHandlers() {
  struct sigaction action {};
  action.sa_handler = recordTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns with EINTR
  for (int sig : TERMINATION_SIGNALS) sigaction(sig, &action, nullptr);
}

int pendingTermination() { return pendingSignal; }

void clearPendingTermination() { pendingSignal = 0; }

SignalGate::SignalGate() {
  const sigset_t gated = gatedSignals();
  pthread_sigmask(SIG_BLOCK, &gated, &previous_);
}

SignalGate::~SignalGate() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

WaitResult SignalGate::wait(int fd, int timeoutMs) {
  // The mask during the sleep is the one from before the gate, which lets the gated
  // signals in (unless they were blocked already before).
  pollfd input{fd, POLLIN, 0};
  timespec limit{};
  if (timeoutMs >= 0) {
    limit.tv_sec = timeoutMs / 1000;
    limit.tv_nsec = static_cast<long>(timeoutMs % 1000) * 1000000L;
  }
  const int n = ppoll(&input, 1, timeoutMs >= 0 ? &limit : nullptr, &previous_);
  if (n < 0) return errno == EINTR ? WaitResult::INTERRUPTED : WaitResult::CLOSED;
  if (n == 0) return WaitResult::TIMEOUT;
  // A hang-up counts even with input left over: from a terminal that is gone nothing
  // useful comes any more, and reading on would only spin.
  if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) return WaitResult::CLOSED;
  return WaitResult::INPUT;
}

}  // namespace zorlog
