/*
 * Reads the first field of the configuration text, tries the lock file in the directory it names,
 * and turns a lock held elsewhere into a refusal line.
 */
#include "shell/single_copy.h"

#include "common/text_file.h"

namespace zorlog {

namespace {

const char* const CONFIGURATION_FILE = "zorlog.cfg";

// `file` in the folder `directory`, both DOS paths.
std::string inFolder(const std::string& directory, const std::string& file) {
  const char last = directory.back();
  return last == '\\' || last == '/' || last == ':' ? directory + file : directory + "\\" + file;
}

}  // namespace

SingleCopy claimProgramDirectory(Disk& disk) {
  SingleCopy claim;
  std::string configuration;
  if (disk.readFile(CONFIGURATION_FILE, &configuration) != 0) return claim;
  // Copied, not moved, since the reader below views the local string; set before the field is
  // checked, so an early return still hands the text on.
  claim.configuration = configuration;
  bool readFailed = false;
  InputFile file(std::string_view(configuration), [&readFailed](int) { readFailed = true; });
  const std::string directory = file.readField();
  // The empty check also guards inFolder, whose back() needs at least one character.
  if (readFailed || directory.empty()) return claim;
  LockAttempt attempt = disk.lockFile(inFolder(directory, LOCK_FILE));
  if (attempt.heldElsewhere) {
    claim.refusal = "ZorLog uz bezi v tomto adresari" +
                    (attempt.holder > 0 ? " (proces " + std::to_string(attempt.holder) + ")." : std::string("."));
  }
  claim.lock = std::move(attempt.lock);
  return claim;
}

}  // namespace zorlog
