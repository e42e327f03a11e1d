#include "platform/termination.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace zorlog {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(fds_), 0); }
  ~Pipe() {
    closeWriteEnd();
    close(fds_[0]);
  }
  int readEnd() const { return fds_[0]; }
  void put(char c) { EXPECT_EQ(write(fds_[1], &c, 1), 1); }
  void closeWriteEnd() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

class TerminationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installTerminationHandlers();
    clearPendingTermination();
  }
  void TearDown() override { clearPendingTermination(); }
};

TEST_F(TerminationTest, EachSignalIsRecordedAndTheFirstOneWins) {
  EXPECT_EQ(pendingTermination(), 0);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    clearPendingTermination();
    ASSERT_EQ(raise(sig), 0);  // the process lives on: the handler only records it
    EXPECT_EQ(pendingTermination(), sig);
  }
  raise(SIGTERM);
  EXPECT_EQ(pendingTermination(), SIGHUP);
  installTerminationHandlers();  // a second install keeps the record and the handlers
  EXPECT_EQ(pendingTermination(), SIGHUP);
}

TEST_F(TerminationTest, WaitEndsWithInputTimeoutOrClosedInput) {
  Pipe p;
  SignalGate gate;
  const auto start = steady_clock::now();
  EXPECT_EQ(gate.wait(p.readEnd(), 50), WaitResult::TIMEOUT);
  EXPECT_GE(steady_clock::now() - start, milliseconds(45));
  p.put('x');
  EXPECT_EQ(gate.wait(p.readEnd(), 1000), WaitResult::INPUT);
  EXPECT_EQ(gate.wait(p.readEnd(), 0), WaitResult::INPUT);  // still unread
  p.closeWriteEnd();
  EXPECT_EQ(gate.wait(p.readEnd(), -1), WaitResult::CLOSED);
}

TEST_F(TerminationTest, SignalArrivingBeforeTheSleepStillEndsIt) {
  Pipe p;
  {
    SignalGate gate;
    // Sent after the look at the flag and before the sleep: held back by the gate, then
    // let in by the sleep, which it ends at once instead of sleeping without limit.
    raise(SIGTERM);
    EXPECT_EQ(pendingTermination(), 0);
    EXPECT_EQ(gate.wait(p.readEnd(), -1), WaitResult::INTERRUPTED);
    EXPECT_EQ(pendingTermination(), SIGTERM);
  }
  // A resize ends the sleep as well, so the screen can be redrawn (the terminal library
  // has a handler for it; by default the signal is ignored and would wake nothing).
  struct sigaction quiet {}, previous {};
  quiet.sa_handler = [](int) {};
  sigaction(SIGWINCH, &quiet, &previous);
  {
    SignalGate gate;
    raise(SIGWINCH);
    EXPECT_EQ(gate.wait(p.readEnd(), 5000), WaitResult::INTERRUPTED);
  }
  sigaction(SIGWINCH, &previous, nullptr);
  EXPECT_EQ(pendingTermination(), SIGTERM);
}

TEST_F(TerminationTest, SignalFromAnotherThreadWakesTheSleep) {
  Pipe p;
  SignalGate gate;
  const pthread_t self = pthread_self();
  std::thread sender([self] {
    std::this_thread::sleep_for(milliseconds(100));
    pthread_kill(self, SIGHUP);
  });
  const auto start = steady_clock::now();
  EXPECT_EQ(gate.wait(p.readEnd(), 10000), WaitResult::INTERRUPTED);
  EXPECT_LT(steady_clock::now() - start, milliseconds(5000));
  sender.join();
  EXPECT_EQ(pendingTermination(), SIGHUP);
}

TEST_F(TerminationTest, GateRestoresTheSignalMask) {
  sigset_t before, inside, after;
  pthread_sigmask(SIG_BLOCK, nullptr, &before);
  {
    SignalGate gate;
    pthread_sigmask(SIG_BLOCK, nullptr, &inside);
    EXPECT_TRUE(sigismember(&inside, SIGTERM));
    EXPECT_TRUE(sigismember(&inside, SIGWINCH));
  }
  pthread_sigmask(SIG_BLOCK, nullptr, &after);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) {
    EXPECT_EQ(sigismember(&after, sig), sigismember(&before, sig)) << sig;
  }
}

}  // namespace
}  // namespace zorlog
