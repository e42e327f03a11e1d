// Key scripts of whole sessions: the key codes in the order they are pressed, and scripts
// put one after another with +.
#pragma once

#include <string>
#include <vector>

namespace zorlog {

using Keys = std::vector<std::string>;

inline Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace zorlog
