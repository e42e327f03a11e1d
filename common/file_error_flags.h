// The two flags through which a caller handles a failing file operation itself: it
// announces the failure it expects, and the error handler records one instead of ending
// the program.
#pragma once

namespace zorlog {

struct FileErrorFlags {
  // Set around an operation whose failure the caller handles itself.
  bool expectingFileError = false;
  // The last check or expected file operation failed; reset by the caller that reads it.
  bool checkFailed = false;
};

// Holds expectingFileError set for its lifetime, so that the operations run meanwhile
// report their failure through failed() instead of ending the program. The flags are put
// back as they were found when it ends: a caller's checkFailed outlives the operation.
//
//   ExpectedFileFailure expected(flags);
//   auto file = files.openForReading(name);
//   if (expected.failed() || !file) ...
class ExpectedFileFailure {
 public:
  explicit ExpectedFileFailure(FileErrorFlags& flags)
      : flags_(flags), wasExpecting_(flags.expectingFileError), hadFailed_(flags.checkFailed) {
    flags_.expectingFileError = true;
    flags_.checkFailed = false;
  }
  ~ExpectedFileFailure() {
    flags_.expectingFileError = wasExpecting_;
    flags_.checkFailed = hadFailed_;
  }
  ExpectedFileFailure(const ExpectedFileFailure&) = delete;
  ExpectedFileFailure& operator=(const ExpectedFileFailure&) = delete;

  // Whether an operation failed since the guard began or since the last call; reading
  // the failure clears it.
  bool failed() {
    const bool failure = flags_.checkFailed;
    flags_.checkFailed = false;
    return failure;
  }

 private:
  FileErrorFlags& flags_;
  bool wasExpecting_;
  bool hadFailed_;
};

}  // namespace zorlog
