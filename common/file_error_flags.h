// The flags behind FileSystem::ExpectedFailure: whether the failure of a file operation is
// expected (then it is recorded instead of ending the program) and which one came.
#pragma once

namespace zorlog {

struct FileErrorFlags {
  // Set around an operation whose failure the caller handles itself.
  bool expectingFileError = false;
  // An expected file operation failed; reset by the caller that reads it.
  bool checkFailed = false;
  // The error number of the failure that set checkFailed, when a file operation set it.
  int failedError = 0;

  // What the error handler does with an expected failure: the first one is kept.
  void recordFailure(int errorNumber) {
    if (!checkFailed) failedError = errorNumber;
    checkFailed = true;
  }
};

// Holds expectingFileError set for its lifetime, so that the operations run meanwhile
// report their failure through failed() instead of ending the program. The flags are put
// back as they were found when it ends: a caller's checkFailed outlives the operation.
//
class ExpectedFileFailure {
 public:
  explicit ExpectedFileFailure(FileErrorFlags& flags)
      : flags_(flags),
        wasExpecting_(flags.expectingFileError),
        hadFailed_(flags.checkFailed),
        hadError_(flags.failedError) {
    flags_.expectingFileError = true;
    flags_.checkFailed = false;
    flags_.failedError = 0;
  }
  ~ExpectedFileFailure() {
    flags_.expectingFileError = wasExpecting_;
    flags_.checkFailed = hadFailed_;
    flags_.failedError = hadError_;
  }
  ExpectedFileFailure(const ExpectedFileFailure&) = delete;
  ExpectedFileFailure& operator=(const ExpectedFileFailure&) = delete;

  // Whether an operation failed since the guard began or since the last call; reading
  // the failure clears it.
  bool failed() { return failure() != 0; }
  // The same, as the error number of the first failure (0: none; -1 when it came without
  // one, from a check rather than a file operation).
  int failure() {
    const int error = flags_.checkFailed ? (flags_.failedError != 0 ? flags_.failedError : -1) : 0;
    flags_.checkFailed = false;
    flags_.failedError = 0;
    return error;
  }

 private:
  FileErrorFlags& flags_;
  bool wasExpecting_;
  bool hadFailed_;
  int hadError_;
};

}  // namespace zorlog
