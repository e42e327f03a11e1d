// The two flags by which a caller tells the error handler that it handles a failing file
// operation itself, and the scoped guard that sets them around the operation.
// (A stand-in for the toolkit's own guard, which replaces it once it lands.)
#pragma once

namespace zorlog {

struct FileErrorFlags {
  bool expectingFileError = false;
  bool checkFailed = false;
};

// While it lives, failures are expected: the handler records them in `checkFailed`.
class ExpectedFileError {
 public:
  explicit ExpectedFileError(FileErrorFlags& flags) : flags_(flags) {
    flags_.checkFailed = false;
    flags_.expectingFileError = true;
  }
  ~ExpectedFileError() { flags_.expectingFileError = false; }
  ExpectedFileError(const ExpectedFileError&) = delete;
  ExpectedFileError& operator=(const ExpectedFileError&) = delete;

  // Whether an operation failed since the guard began (or since the last look), and
  // clears the flag.
  bool failed() {
    const bool result = flags_.checkFailed;
    flags_.checkFailed = false;
    return result;
  }

 private:
  FileErrorFlags& flags_;
};

}  // namespace zorlog
