// What the end-to-end runs need of the build around them: where the built programs are, a
// program directory of a test's own made from the demo, and files read whole.
#pragma once

#include <filesystem>
#include <string>

namespace zorlog {

// The build directory (ZORLOG_BINARY_DIR), or the empty text when it is not set.
std::string binaryDir();

// The whole file as bytes; the empty text for a file that cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

// `glyph` `n` times.
std::string repeated(const std::string& glyph, int n);

// A fresh folder under the temporary directory holding the demo's shipped files (not its
// observations) and a zorlog.cfg that names it, removed again with the object. Each object gets a folder of its own.
struct ProgramDirectory {
  explicit ProgramDirectory(const std::string& purpose);
  ~ProgramDirectory();
  ProgramDirectory(const ProgramDirectory&) = delete;
  ProgramDirectory& operator=(const ProgramDirectory&) = delete;
  // Replaces zorlog.cfg by `bytes`.
  void writeConfiguration(const std::string& bytes) const;

  std::filesystem::path path;
};

}  // namespace zorlog
