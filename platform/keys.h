// Keys as the program's screens see them: an ordinary key (its character code) or an
// extended key (its scan code), and no key at all where a wait ran out. A value: copied,
// compared, shown by the named constants below.
#pragma once

#include <cstdint>
#include <string>

namespace zorlog {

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

class Key {
 public:
  // No key: what a look at the keyboard that found none returns.
  constexpr Key() = default;
  // The ordinary key of character `c`.
  constexpr explicit Key(char c) : kind_(Kind::CHARACTER), code_(static_cast<unsigned char>(c)) {}
  static constexpr Key extended(int scan) { return Key(Kind::EXTENDED, scan); }

  constexpr bool none() const { return kind_ == Kind::NONE; }
  constexpr bool isCharacter() const { return kind_ == Kind::CHARACTER; }
  constexpr bool isExtended() const { return kind_ == Kind::EXTENDED; }
  // The character of an ordinary key; 0 for any other.
  constexpr char character() const { return isCharacter() ? static_cast<char>(code_) : '\0'; }
  // The scan code of an extended key; 0 for any other.
  constexpr int scanCode() const { return isExtended() ? code_ : 0; }
  // The ordinary key of `c` in either case (the A/N answers).
  constexpr bool isLetter(char upper) const {
    return isCharacter() && (code_ == static_cast<unsigned char>(upper) ||
                             code_ == static_cast<unsigned char>(upper - 'A' + 'a'));
  }
  // The character of an ordinary key as a one-character text; empty for any other.
  std::string text() const { return isCharacter() ? std::string(1, character()) : std::string(); }

  friend constexpr bool operator==(Key, Key) = default;

  static const Key BACKSPACE, TAB, ENTER, ESC;
  static const Key F1, F10, HOME, UP, PGUP, LEFT, RIGHT, ALT_PLUS, END, DOWN, PGDN, DEL;

 private:
  // MARK: a mark in a key script of the scripted console, never a key a console returns.
  enum class Kind : std::uint8_t { NONE, CHARACTER, EXTENDED, MARK };
  constexpr Key(Kind kind, int code) : kind_(kind), code_(code) {}
  friend class ScriptedConsole;

  Kind kind_ = Kind::NONE;
  int code_ = 0;
};

inline constexpr Key Key::BACKSPACE{'\b'};
inline constexpr Key Key::TAB{'\t'};
inline constexpr Key Key::ENTER{'\r'};
inline constexpr Key Key::ESC{'\x1b'};
inline constexpr Key Key::F1 = Key::extended(SCAN_F1);
inline constexpr Key Key::F10 = Key::extended(SCAN_F10);
inline constexpr Key Key::HOME = Key::extended(SCAN_HOME);
inline constexpr Key Key::UP = Key::extended(SCAN_UP);
inline constexpr Key Key::PGUP = Key::extended(SCAN_PGUP);
inline constexpr Key Key::LEFT = Key::extended(SCAN_LEFT);
inline constexpr Key Key::RIGHT = Key::extended(SCAN_RIGHT);
inline constexpr Key Key::ALT_PLUS = Key::extended(SCAN_ALT_PLUS);
inline constexpr Key Key::END = Key::extended(SCAN_END);
inline constexpr Key Key::DOWN = Key::extended(SCAN_DOWN);
inline constexpr Key Key::PGDN = Key::extended(SCAN_PGDN);
inline constexpr Key Key::DEL = Key::extended(SCAN_DEL);

}  // namespace zorlog
