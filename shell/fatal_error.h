// The one handler of every run-time failure: an expected failure is only recorded for its
// caller; any other ends the program through the emergency screen, the error log and the
// offer to rescue the observation list.
#pragma once

#include "common/run_time_error.h"
#include "shell/session.h"

namespace zorlog {

class FatalErrorHandler : public RunTimeErrorHandler {
 public:
  explicit FatalErrorHandler(Session& session) : s_(session) {}

  // Returns after an expected failure (checkFailed set); otherwise throws ProgramExit.
  void onRunTimeError(int errorNumber) override;

  // The program is being ended from outside (terminal closed, SIGTERM, SIGINT): nobody can
  // answer the rescue question, so a list holding observations is appended to the rescue
  // file without asking and the event goes to the error log.
  void rescueOnTermination(int signal);

 private:
  void writeLogLine(int errorNumber, std::int32_t checkpoint);
  void writeRescueFile();
  std::string askRescueQuestion();

  Session& s_;
  bool handling_ = false;
};

// The error number logged for an end by signal `signal`.
inline int terminationErrorNumber(int signal) { return 128 + signal; }

}  // namespace zorlog
