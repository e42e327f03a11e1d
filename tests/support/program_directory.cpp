/*
 * Gives a test a temporary program directory that lives as long as its ProgramDirectory object.
 * The constructor fills it from the demo folder of the build named by ZORLOG_BINARY_DIR and then
 * writes a configuration pointing at the new directory; the destructor deletes it with all its
 * contents.
 */
#include "tests/support/program_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zorlog {

namespace fs = std::filesystem;

std::string binaryDir() {
  const char* dir = std::getenv("ZORLOG_BINARY_DIR");
  return dir ? dir : "";
}

std::string readWholeFile(const fs::path& path) {
  // Binary mode keeps CR LF intact; a file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string repeated(const std::string& glyph, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}

ProgramDirectory::ProgramDirectory(const std::string& purpose) {
  // mkdtemp replaces the X's in place, so the string must be writable and holds the real name
  // afterwards.
  std::string pattern = (fs::temp_directory_path() / ("zorlog-" + purpose + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  path = pattern;
  // The demo's observations (its export files od*.dat, backup and rescue file) stay behind:
  // a test's directory starts with the shipped files alone, as after an installation.
  for (const auto& f : fs::directory_iterator(fs::path(binaryDir()) / "demo")) {
    const std::string name = f.path().filename().string();
    const bool observations = name == "zaloha.vlr" || name == "zachrana.vlr" ||
                              (name.starts_with("od") && name.ends_with(".dat"));
    if (f.is_regular_file() && !observations) fs::copy_file(f.path(), path / name);
  }
  // Comes after the copying, so it replaces any zorlog.cfg copied from the demo.
  writeConfiguration(path.string() + "\r\n\\DATABAZE\r\n");
}

ProgramDirectory::~ProgramDirectory() { fs::remove_all(path); }

void ProgramDirectory::writeConfiguration(const std::string& bytes) const {
  std::ofstream(path / "zorlog.cfg", std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace zorlog
