// The program-wide handler of run-time failures. It is handed the DOS error number of a
// failure. When the failure was expected (the caller announced it would handle a failing
// file operation itself) the handler records it and returns: the failing operation then
// gives its "failed" result and the caller goes on with its next step. A fatal failure
// never returns from the handler.
#pragma once

namespace zorlog {

class RunTimeErrorHandler {
 public:
  virtual ~RunTimeErrorHandler() = default;
  virtual void onRunTimeError(int errorNumber) = 0;
};

}  // namespace zorlog
