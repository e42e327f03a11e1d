// The program-wide handler of run-time failures. It is handed the DOS error number of a
// failure. A failure its caller expects (it holds a FileSystem::ExpectedFailure over the
// operation) is only shown to the handler, which returns: the operation gives its outcome
// and the caller goes on with its next step. Any other failure is fatal and never returns
// from the handler.
#pragma once

namespace zorlog {

class RunTimeErrorHandler {
 public:
  virtual ~RunTimeErrorHandler() = default;
  virtual void onRunTimeError(int errorNumber) = 0;
  // A failure the caller handles itself; by default nothing is shown.
  virtual void onExpectedFailure(int /*errorNumber*/) {}
};

}  // namespace zorlog
