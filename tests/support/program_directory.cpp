/*
 * Gives an end-to-end run a disposable copy of the demo from the build directory, with a
 * configuration pointing at the copy. The folder lives exactly as long as its ProgramDirectory
 * object.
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
  // mkdtemp replaces the six X in place, so afterwards this string holds the name of the folder
  // made.
  std::string pattern = (fs::temp_directory_path() / ("zorlog-" + purpose + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  path = pattern;
  for (const auto& f : fs::directory_iterator(fs::path(binaryDir()) / "demo")) {
    if (f.is_regular_file()) fs::copy_file(f.path(), path / f.path().filename());
  }
  // Written after the copying, so it replaces a zorlog.cfg from the demo; in the other order
  // copy_file would fail on the existing file.
  writeConfiguration(path.string() + "\r\n\\DATABAZE\r\n");
}

ProgramDirectory::~ProgramDirectory() { fs::remove_all(path); }

void ProgramDirectory::writeConfiguration(const std::string& bytes) const {
  std::ofstream(path / "zorlog.cfg", std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace zorlog
