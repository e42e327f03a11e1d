// Which folder is the diskette (drives A: and B:) for the installer. Started from a folder
// that holds a diskette, the installer installs from there, as it always has; started
// anywhere else, it takes the diskette that was installed together with the programs
// (`cmake --install`, the Debian package), which lies at a fixed place relative to the
// program's own file, wherever the installation was put.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zorlog {

// What makes a folder a diskette: the installer's default source A:\ZORLOG holds
// install.dat.
constexpr std::string_view DISKETTE_FILE_LIST = "A:\\ZORLOG\\install.dat";

// The installed diskette: `relativeFolder` (such as "../share/zorlog/diskette") taken from
// the folder of `executablePath`, normalized. Empty when the program's path is not known.
std::string installedDisketteFolder(std::string_view executablePath,
                                    std::string_view relativeFolder);

// `startFolder` when it holds a diskette; else `installedDiskette` when that does; else
// `startFolder` again, where the source check reports the missing diskette as ever.
std::string chooseDisketteFolder(const std::string& startFolder,
                                 const std::string& installedDiskette,
                                 const std::function<bool(const std::string& folder)>& holdsDiskette);

// Whether `folder` holds a diskette, its names matched as the installer matches them
// (regardless of letter case when the exact spelling does not exist).
bool holdsDiskette(const std::string& folder);

}  // namespace zorlog
