// What the installer decides without touching the screen or the disk: where an entry of
// install.dat is copied to, which entries are refused, and the texts of the files it writes.
#pragma once

#include <string>
#include <string_view>

namespace zorlog {

// The entries of install.dat that belong to the database subdirectory begin with exactly
// these nine characters (in lower case); the rest of the entry goes below `databaseSubdir`.
constexpr std::string_view DATABASE_ENTRY_PREFIX = "\\databaze";

bool isDatabaseEntry(std::string_view entry);

// Where `entry` goes, relative to the target directory: `databaseSubdir` followed by the
// entry from its tenth character on for a database entry, else the entry itself.
std::string destinationOf(std::string_view entry, std::string_view databaseSubdir);

// Whether a path that is appended to a directory would lead out of it: it does not begin
// with a backslash (or slash), it names a drive (holds a colon), or one of its components
// is "..".
bool leavesItsDirectory(std::string_view relativePath);

// Whether the entry is refused: its source would lie outside the source directory, or its
// destination outside the target directory. The typed database subdirectory is the user's
// own choice and is taken as it is; only what install.dat adds to it is judged.
bool isRefusedEntry(std::string_view entry, std::string_view databaseSubdir);

// zorlog.cfg: the program directory, then the database subdirectory, each ended by CR LF.
std::string configurationText(std::string_view targetDir, std::string_view databaseSubdir);

// !start.bat: the drive, "cd \", "cd " and the rest of the target directory, and the
// program (the first entry of install.dat without its backslash), each ended by CR LF.
std::string startBatchText(std::string_view targetDir, std::string_view firstEntry);

// The text `text` as one word of the POSIX shell that stands for exactly that text,
// whatever it holds.
std::string shellQuoted(std::string_view text);

// `start`, the script that does here what !start.bat does under DOS: it changes to the
// program directory (its host path) and runs the program there. `firstEntry` is the
// program's entry of install.dat.
std::string startScriptText(std::string_view hostTargetDir, std::string_view firstEntry);

}  // namespace zorlog
