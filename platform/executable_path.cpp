#include "platform/executable_path.h"

#include <unistd.h>

#include <climits>

namespace zorlog {

std::string executablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // A path as long as the buffer may have been cut: better none than a wrong one.
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return "";
  return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace zorlog
