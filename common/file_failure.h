// File failures in a command-line program, where every failure is expected: the operation
// gives its failed result, the error number waits to be read, and the program tells the
// user in words.
#pragma once

#include <string>

#include "common/run_time_error.h"

namespace zorlog {

// Keeps the first error number handed to it until take() reads it.
class FileFailureRecorder : public RunTimeErrorHandler {
 public:
  void onRunTimeError(int errorNumber) override {
    if (error_ == 0) error_ = errorNumber;
  }
  // The first error number since the last take(), 0 when none; clears it.
  int take() {
    const int error = error_;
    error_ = 0;
    return error;
  }

 private:
  int error_ = 0;
};

// "no such file": what a DOS error number of a file operation means, in words (the
// command-line tools tell no DOS numbers).
std::string fileErrorText(int errorNumber);

// The same in zorlog's words, at most 31 characters, for the boxes and the warnings that
// tell why a file could not be written: "Disk je plny", "Jednotka neni pripravena", ...
std::string fileErrorReason(int errorNumber);

// What a file operation came to when its caller handles its failure: ok, or the DOS error
// number of its first failure, with zorlog's words for it.
struct FileOutcome {
  int error = 0;

  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
  std::string reason() const { return fileErrorReason(error); }
};

}  // namespace zorlog
