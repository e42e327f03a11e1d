// Key codes as the program's screens see them: a one-character text for an ordinary key
// (its character code), or two characters for an extended key: code 0, then the scan code.
#pragma once

#include <string>

namespace zorlog {

constexpr char KEY_BACKSPACE = 8;
constexpr char KEY_TAB = 9;
constexpr char KEY_ENTER = 13;
constexpr char KEY_ESC = 27;

constexpr int SCAN_F1 = 59;
constexpr int SCAN_F10 = 68;
constexpr int SCAN_HOME = 71;
constexpr int SCAN_UP = 72;
constexpr int SCAN_PGUP = 73;
constexpr int SCAN_LEFT = 75;
constexpr int SCAN_RIGHT = 77;
constexpr int SCAN_ALT_PLUS = 78;
constexpr int SCAN_END = 79;
constexpr int SCAN_DOWN = 80;
constexpr int SCAN_PGDN = 81;
constexpr int SCAN_DEL = 83;

inline std::string extendedKey(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
inline std::string plainKey(char c) { return std::string(1, c); }
inline bool isExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
inline bool isExtendedKey(const std::string& key, int scan) {
  return isExtended(key) && static_cast<unsigned char>(key[1]) == scan;
}

}  // namespace zorlog
