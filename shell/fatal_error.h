// The one handler of every run-time failure: an expected failure is only recorded for its
// caller; any other ends the program through the emergency screen, the error log and the
// offer to rescue the observation list. Neither the log nor the rescue file failing ends it
// sooner: the screen says so, and a rescue that cannot be written can be tried again.
#pragma once

#include "common/run_time_error.h"
#include "entry/observation_list.h"
#include "state/session.h"

namespace zorlog {

class FatalErrorHandler : public RunTimeErrorHandler {
 public:
  // `batch`: the entry screen's batch, which is rescued.
  FatalErrorHandler(Session& session, EntryScreenState& batch) : s_(session), batch_(batch) {}

  // Fatal: the same as fatal().
  void onRunTimeError(int errorNumber) override;
  // Two beeps; the caller shows why.
  void onExpectedFailure(int errorNumber) override;
  // A failure no caller can have expected: the emergency screen, the log and the rescue
  // question, then ProgramExit.
  [[noreturn]] void fatal(int errorNumber);

  // The program is being ended from outside (terminal closed, SIGTERM, SIGINT): nobody can
  // answer the rescue question, so a list holding observations is appended to the rescue
  // file without asking (and its working file removed) and the event goes to the error log.
  void rescueOnTermination(int signal);

 private:
  void endIfHandling(int errorNumber) const;
  [[noreturn]] void showEmergencyScreen(int errorNumber);
  // Each gives 0, or the error number of its failure (which ends nothing).
  int writeLogLine(int errorNumber, std::int32_t checkpoint);
  int writeRescueFile();
  // After the answer A: the rescue file written, or, while it cannot be, the reason and the
  // choice between another try and an end without it. True when it was written.
  bool rescueUntilWrittenOrGivenUp();
  // Removes the working file of the batch once the rescue is done.
  void forgetUnfinishedBatch();
  std::string askRescueQuestion();

  Session& s_;
  EntryScreenState& batch_;
  bool handling_ = false;
};

// Error numbers of failures inside the program itself rather than of a file operation.
constexpr int ERROR_INVALID_ARGUMENT = 5;  // e.g. a text position outside the text
constexpr int ERROR_OUT_OF_MEMORY = 7;

// The error number logged for an end by signal `signal`.
inline int terminationErrorNumber(int signal) { return 128 + signal; }

}  // namespace zorlog
