/*
 * Turns the DOS error number of a failed file operation into words, in two independent tables: one
 * for command-line tools and one for zorlog's own boxes and warnings. Both take any number through
 * their default.
 */
#include "common/file_failure.h"

#include "platform/disk.h"

namespace zorlog {

std::string fileErrorText(int errorNumber) {
  switch (errorNumber) {
    case DOS_FILE_NOT_FOUND: return "no such file";
    case DOS_PATH_NOT_FOUND: return "no such directory";
    case DOS_PATH_ACCESS: return "is a directory";
    case DOS_PERMISSION_DENIED: return "permission denied";
    case DOS_READ_ONLY_DISK: return "read-only file system";
    case DOS_DISK_NOT_READY: return "no such drive";
    case DOS_DISK_FULL: return "disk full";
    case DOS_BAD_FILE_NAME: return "not a valid file name";
    case DOS_FILE_ALREADY_EXISTS: return "a file of that name exists already";
    case DOS_TOO_MANY_FILES: return "too many open files";
    case DOS_DEVICE_IO_ERROR: return "input/output error";
    // This is also the answer for 0, so ask only after a failure.
    default: return "the file cannot be used";
  }
}

std::string fileErrorReason(int errorNumber) {
  switch (errorNumber) {
    case DOS_DISK_FULL: return "Disk je plny";
    case DOS_DISK_NOT_READY: return "Jednotka neni pripravena";
    case DOS_PERMISSION_DENIED:
    case DOS_READ_ONLY_DISK: return "Soubor nelze zapsat";
    case DOS_PATH_NOT_FOUND: return "Neznama cesta";
    case DOS_FILE_NOT_FOUND: return "Soubor nenalezen";
    case DOS_BAD_FILE_NAME: return "Chybne jmeno souboru";
    case DOS_PATH_ACCESS: return "To jmeno ma adresar";
    case DOS_TOO_MANY_FILES: return "Prilis mnoho otevrenych souboru";
    case DOS_DEVICE_IO_ERROR: return "Chyba zapisu na disk";
    // The number is shown as it is: -1, a failure without a number of its own, gives "Chyba
    // souboru cislo -1". The fixed part has 20 characters and a 32-bit int needs at most 11, which
    // keeps the limit of 31.
    default: return "Chyba souboru cislo " + std::to_string(errorNumber);
  }
}

}  // namespace zorlog
