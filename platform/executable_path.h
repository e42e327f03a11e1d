// Where the running program's file lies, so that a program can find what was installed
// beside it (the installer its diskette) wherever the installation was put.
#pragma once

#include <string>

namespace zorlog {

// The absolute host path of the running program's file (symbolic links resolved), or the
// empty text when the host does not tell it.
std::string executablePath();

}  // namespace zorlog
