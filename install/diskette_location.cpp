/*
 * Derives the installed diskette's folder from the program's path and chooses between it and the
 * start folder through a test passed in by the caller, whose signature holdsDiskette matches.
 */
#include "install/diskette_location.h"

#include "platform/dos_path.h"
#include "platform/real_disk.h"

namespace zorlog {

std::string installedDisketteFolder(std::string_view executablePath,
                                    std::string_view relativeFolder) {
  // A relative program path gives no fixed starting point; chooseDisketteFolder skips the empty
  // result without testing it.
  if (executablePath.empty() || executablePath.front() != '/') return "";
  const std::string programFolder = parentOf(normalizeHostPath(executablePath));
  if (!relativeFolder.empty() && relativeFolder.front() == '/')
    return normalizeHostPath(relativeFolder);
  return normalizeHostPath(programFolder + "/" + std::string(relativeFolder));
}

std::string chooseDisketteFolder(const std::string& startFolder,
                                 const std::string& installedDiskette,
                                 const std::function<bool(const std::string& folder)>& holdsDiskette) {
  if (holdsDiskette(startFolder)) return startFolder;
  if (!installedDiskette.empty() && holdsDiskette(installedDiskette)) return installedDiskette;
  return startFolder;
}

bool holdsDiskette(const std::string& folder) {
  // Only the drives matter here; C: is never used.
  RealDisk disk(folder, folder);
  std::string list;
  // The text read is dropped; only the result 0 counts, so a list that cannot be read means no
  // diskette.
  return disk.readFile(std::string(DISKETTE_FILE_LIST), &list) == 0;
}

}  // namespace zorlog
