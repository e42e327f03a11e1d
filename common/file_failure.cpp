/*
 * Words a DOS error number for the user and appends the number itself, so that an error without a
 * phrase of its own can still be told apart.
 */
#include "common/file_failure.h"

#include "platform/disk.h"

namespace zorlog {

std::string fileErrorText(int errorNumber) {
  std::string text;
  switch (errorNumber) {
    case DOS_FILE_NOT_FOUND: text = "no such file"; break;
    case DOS_PATH_NOT_FOUND: text = "no such directory"; break;
    case DOS_PATH_ACCESS: text = "a directory, not a file"; break;
    case DOS_PERMISSION_DENIED: text = "permission denied"; break;
    case DOS_DISK_NOT_READY: text = "the drive is not ready"; break;
    case DOS_DISK_FULL: text = "the disk is full"; break;
    case DOS_BAD_FILE_NAME: text = "not a valid file name"; break;
    case DOS_FILE_ALREADY_EXISTS: text = "the file exists already"; break;
    // Zero would land here too and read as a failure, so the number must come from an operation
    // that failed.
    default: text = "the file cannot be used"; break;
  }
  return text + " (error " + std::to_string(errorNumber) + ")";
}

}  // namespace zorlog
