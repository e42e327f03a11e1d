#include "platform/terminal_console.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/terminal_check.h"
#include "platform/termination.h"

// The curses header comes last: it defines macros (KEY_ENTER among them) that would clash
// with the names above. Its function-like macros are switched off for the same reason.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace zorlog {

namespace {

// How long a lone Esc waits for the rest of a key sequence. Terminals send a sequence in
// one piece, so a short wait tells them apart and Esc itself arrives at once.
constexpr int ESCAPE_WAIT_MS = 25;

// Typed-ahead input is dropped until none has come for this long (a paste arrives in
// pieces a few milliseconds apart; nobody answers a box that fast), but never for longer
// than the second bound (a key held down repeats for ever).
constexpr int TYPED_AHEAD_QUIET_MS = 60;
constexpr int TYPED_AHEAD_LONGEST_MS = 3000;

// The text colours in their order on the PC (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey) as curses colours, whose order is the ANSI one.
constexpr std::array<short, 8> CURSES_COLOUR = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Key sequences that terminal descriptions often lack, with the keys they stand for.
struct ExtraKey {
  const char* sequence;
  Key key;
};
const ExtraKey EXTRA_KEYS[] = {
    // Alt with "+", and Alt with the plus key of the numeric keypad (keypad in application
    // mode), with Alt as an Esc in front or, as xterm sends it, as the modifier parameter 3.
    {"\x1b+", Key::ALT_PLUS},
    {"\x1b\x1bOk", Key::ALT_PLUS},
    {"\x1bO3k", Key::ALT_PLUS},
    // The numeric keypad in application mode types what is printed on it.
    {"\x1bOk", Key('+')},
    {"\x1bOm", Key('-')},
    {"\x1bOj", Key('*')},
    {"\x1bOo", Key('/')},
    {"\x1bOn", Key('.')},
    {"\x1bOM", Key::ENTER},
    {"\x1bOp", Key('0')},
    {"\x1bOq", Key('1')},
    {"\x1bOr", Key('2')},
    {"\x1bOs", Key('3')},
    {"\x1bOt", Key('4')},
    {"\x1bOu", Key('5')},
    {"\x1bOv", Key('6')},
    {"\x1bOw", Key('7')},
    {"\x1bOx", Key('8')},
    {"\x1bOy", Key('9')},
};

// What terminals in the manner of xterm send for the function, cursor and editing keys, and
// terminal multiplexers whatever TERM says. They count where the terminal description does
// not give the sequence a meaning of its own.
struct CommonKey {
  const char* sequence;
  int code;
};
const CommonKey COMMON_KEYS[] = {
    {"\x1bOP", KEY_F(1)},     {"\x1bOQ", KEY_F(2)},     {"\x1bOR", KEY_F(3)},     {"\x1bOS", KEY_F(4)},
    {"\x1b[11~", KEY_F(1)},   {"\x1b[12~", KEY_F(2)},   {"\x1b[13~", KEY_F(3)},   {"\x1b[14~", KEY_F(4)},
    {"\x1b[15~", KEY_F(5)},   {"\x1b[17~", KEY_F(6)},   {"\x1b[18~", KEY_F(7)},   {"\x1b[19~", KEY_F(8)},
    {"\x1b[20~", KEY_F(9)},   {"\x1b[21~", KEY_F(10)},  {"\x1b[23~", KEY_F(11)},  {"\x1b[24~", KEY_F(12)},
    {"\x1b[A", KEY_UP},       {"\x1b[B", KEY_DOWN},     {"\x1b[C", KEY_RIGHT},    {"\x1b[D", KEY_LEFT},
    {"\x1bOA", KEY_UP},       {"\x1bOB", KEY_DOWN},     {"\x1bOC", KEY_RIGHT},    {"\x1bOD", KEY_LEFT},
    {"\x1b[H", KEY_HOME},     {"\x1bOH", KEY_HOME},     {"\x1b[1~", KEY_HOME},    {"\x1b[7~", KEY_HOME},
    {"\x1b[F", KEY_END},      {"\x1bOF", KEY_END},      {"\x1b[4~", KEY_END},     {"\x1b[8~", KEY_END},
    {"\x1b[2~", KEY_IC},      {"\x1b[3~", KEY_DC},      {"\x1b[5~", KEY_PPAGE},   {"\x1b[6~", KEY_NPAGE},
    {"\x1b[Z", KEY_BTAB},
};

// Makes the C library read and write UTF-8 (the terminal library takes its character set
// from there). Only the character classification is changed: the number formats stay those
// of the "C" locale, which the data files rely on.
void useUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

Key plainKeyOf(wint_t ch) {
  switch (ch) {
    case 8:
    case 127:
      return Key::BACKSPACE;
    case '\r':
    case '\n':
      return Key::ENTER;
    case 0:
      return Key();
    default: {
      const std::optional<std::uint8_t> code = cp437FromUnicode(static_cast<char32_t>(ch));
      return code ? Key(static_cast<char>(*code)) : Key();
    }
  }
}

Key functionKeyOf(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) return Key::extended(SCAN_F1 + (code - KEY_F(1)));
  switch (code) {
    case KEY_F(11): return Key::extended(133);
    case KEY_F(12): return Key::extended(134);
    case KEY_UP: return Key::extended(SCAN_UP);
    case KEY_DOWN: return Key::extended(SCAN_DOWN);
    case KEY_LEFT: return Key::extended(SCAN_LEFT);
    case KEY_RIGHT: return Key::extended(SCAN_RIGHT);
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1: return Key::extended(SCAN_HOME);
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1: return Key::extended(SCAN_END);
    case KEY_PPAGE:
    case KEY_A3: return Key::extended(SCAN_PGUP);
    case KEY_NPAGE:
    case KEY_C3: return Key::extended(SCAN_PGDN);
    case KEY_DC: return Key::extended(SCAN_DEL);
    case KEY_IC: return Key::extended(82);
    case KEY_BTAB: return Key::extended(15);
    case KEY_BACKSPACE: return Key::BACKSPACE;
    case KEY_ENTER: return Key::ENTER;
    default: return Key();
  }
}

// Breaks `text` into lines of at most `width` characters at blanks.
std::vector<std::string> wrapped(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    while (static_cast<int>(word.size()) > width) {  // a word longer than the line
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(std::exchange(line, {}));
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The backgrounds that stay plain on a terminal without colours: black and blue, the grounds
// of the title screen and of the working screens.
bool plainBackground(int colour) { return (colour & 7) == 0 || (colour & 7) == 1; }

}  // namespace

MonochromeLook monochromeLook(const Cell& cell) {
  const int fg = cell.fg & 15;
  MonochromeLook look;
  if (cell.ch == 219) {  // a full block: a blank in its foreground colour
    look.reverse = !plainBackground(fg);
    return look;
  }
  if (fg == cell.bg) {  // a character in the colour of its ground, as a wiped box's frame:
    look.reverse = !plainBackground(cell.bg);  // unseen in colour, so a blank here
    return look;
  }
  look.ch = cell.ch;
  look.reverse = !plainBackground(cell.bg);
  look.bold = fg >= 8;
  look.blink = (cell.fg & 16) != 0;
  return look;
}

std::string terminalTooSmallMessage(int columns, int rows) {
  return "Okno terminalu je mensi nez " + std::to_string(SCREEN_COLUMNS) + " x " + std::to_string(SCREEN_ROWS) +
         " znaku (nyni " + std::to_string(columns) + " x " + std::to_string(rows) +
         ") - zvetsete jej prosim.";
}

struct TerminalConsole::Terminal {
  SCREEN* screen = nullptr;
  int inputFd = STDIN_FILENO;
  bool colours = false;
  bool sixteenColours = false;  // bright colours of their own, rather than bold
  attr_t reverse = A_REVERSE;   // or standout, on a terminal without reverse video
  // The colour pair of each curses foreground (0..15) and background (0..7), -1 while
  // not made yet.
  std::array<short, 16 * 8> pairs = filledPairs();
  short nextPair = 1;
  std::map<int, Key> extraKeys;          // the keys of our own curses codes for EXTRA_KEYS
  CellGrid wanted;                       // what the program showed last
  CellGrid drawn;                        // what is on the terminal
  bool drawnValid = false;
  bool tooSmall = false;

  Terminal() {
    useUtf8Characters();
    const char* term = std::getenv("TERM");
    if (const std::optional<std::string> refusal = terminalEndsRefusal(STDIN_FILENO, STDOUT_FILENO, term)) {
      throw std::runtime_error(*refusal);
    }
    // The description is read once, for the screen; nothing is sent to the terminal before
    // it has been found able to carry the screen.
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
      // The library refuses some descriptions outright (dumb, a hard-copy terminal): the
      // check of their own tells why.
      throw std::runtime_error(terminalRefusal(STDIN_FILENO, STDOUT_FILENO, term).value_or(namedRefusal(term)));
    }
    if (const std::optional<std::string> refusal = loadedTerminalRefusal(term)) {
      reset_shell_mode();  // the terminal's modes as the library found them
      delscreen(screen);
      screen = nullptr;
      throw std::runtime_error(*refusal);
    }
    try {
      setUp();
    } catch (...) {
      end();
      throw;
    }
  }

  void setUp() {
    set_term(screen);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);  // the waiting is done by readKey, which sleeps
    set_escdelay(ESCAPE_WAIT_MS);
    leaveok(stdscr, TRUE);
    curs_set(0);
    if (has_colors()) {
      start_color();
      // Pair 0 is the terminal's own colours, which may well be dark on light. Saying so
      // makes the library send black explicitly wherever the screen has black, instead of
      // taking the terminal's default for it.
      use_default_colors();
      colours = true;
      sixteenColours = COLORS >= 16;
    }
    const char* reverseVideo = tigetstr("rev");
    if (reverseVideo == nullptr || reverseVideo == reinterpret_cast<const char*>(-1)) reverse = A_STANDOUT;
    defineExtraKeys();
    redraw(true);
  }

  ~Terminal() { end(); }

  void end() {
    if (screen == nullptr) return;
    set_term(screen);
    endwin();
    delscreen(screen);
    screen = nullptr;
  }

  // Whether a key code is bound to a sequence (keybound gives a copy to be freed).
  static bool codeInUse(int code) {
    char* sequence = keybound(code, 0);
    const bool used = sequence != nullptr;
    std::free(sequence);
    return used;
  }

  void defineExtraKeys() {
    // The keypad's sequences are taken for the keypad even where a description gives them
    // to function keys (vt100 has F5..F10 and F0 on them): terminals send them for the
    // keypad keys, and a digit typed on the keypad must never end the program as F10.
    // The description's own extended keys take the codes from KEY_MAX + 1 on: ours are
    // looked for well above them, which spares a search through all the keys for each
    // code it has taken (the codes must stay below 65536).
    // A key that types one character is bound to that character, which the library then
    // gives as if it had been typed; each other key takes a code of our own, shared by all
    // its sequences (every search for a free code walks through all the keys).
    int code = KEY_MAX + 1 + 4096;
    for (const ExtraKey& extra : EXTRA_KEYS) {
      const Key key = extra.key;
      define_key(extra.sequence, 0);  // drops a binding the description had
      if (key.isCharacter()) {
        define_key(extra.sequence, static_cast<unsigned char>(key.character()));
        continue;
      }
      const auto taken = std::find_if(extraKeys.begin(), extraKeys.end(),
                                      [&](const std::pair<const int, Key>& e) { return e.second == key; });
      if (taken != extraKeys.end()) {
        define_key(extra.sequence, taken->first);
        continue;
      }
      while (codeInUse(code)) ++code;  // a code the terminal description left free
      if (define_key(extra.sequence, code) == OK) extraKeys[code] = key;
      ++code;
    }
    for (const CommonKey& common : COMMON_KEYS) {
      if (key_defined(common.sequence) == 0) define_key(common.sequence, common.code);
    }
  }

  static std::array<short, 16 * 8> filledPairs() {
    std::array<short, 16 * 8> unmade{};
    unmade.fill(-1);
    return unmade;
  }

  short pairFor(short fg, short bg) {
    short& pair = pairs[static_cast<std::size_t>(fg * 8 + bg)];
    if (pair >= 0) return pair;
    if (nextPair >= COLOR_PAIRS) return 0;  // all pairs in use: the terminal's own colours
    init_pair(nextPair, fg, bg);
    pair = nextPair;
    return nextPair++;
  }

  cchar_t cellOf(const Cell& cell) {
    std::uint8_t ch = cell.ch;
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (colours) {
      const int fg = cell.fg & 15;
      const int bg = cell.bg & 7;
      short cursesFg = CURSES_COLOUR[fg & 7];
      if (fg >= 8) {
        if (sixteenColours) {
          cursesFg = static_cast<short>(cursesFg + 8);
        } else {
          attrs |= A_BOLD;
        }
      }
      pair = pairFor(cursesFg, CURSES_COLOUR[bg]);
      if ((cell.fg & 16) != 0) attrs |= A_BLINK;
    } else {
      const MonochromeLook look = monochromeLook(cell);
      ch = look.ch;
      if (look.reverse) attrs |= reverse;
      if (look.bold) attrs |= A_BOLD;
      if (look.blink) attrs |= A_BLINK;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(ch)), L'\0'};
    cchar_t out{};
    setcchar(&out, text, attrs, pair, nullptr);
    return out;
  }

  // Whether every cell of the grid is the same blank (a cleared screen).
  static bool allOneBlank(const CellGrid& grid) {
    const Cell first = grid.at(1, 1);
    if (first.ch != ' ') return false;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
      for (int col = 1; col <= SCREEN_COLUMNS; ++col) {
        if (grid.at(row, col) != first) return false;
      }
    }
    return true;
  }

  void drawGrid() {
    if (allOneBlank(wanted) && !(drawnValid && wanted == drawn)) {
      // A cleared screen goes to the terminal as one erase in its colours, not cell by cell.
      const cchar_t blank = cellOf(wanted.at(1, 1));
      wbkgrndset(stdscr, &blank);
      werase(stdscr);
      clearok(curscr, TRUE);
      drawn = wanted;
      drawnValid = true;
      return;
    }
    std::array<cchar_t, SCREEN_COLUMNS + 1> line{};
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
      bool changed = !drawnValid;
      for (int col = 1; col <= SCREEN_COLUMNS && !changed; ++col) changed = wanted.at(row, col) != drawn.at(row, col);
      if (!changed) continue;
      // Screens are mostly runs of one cell (the shaded background, box interiors): a cell
      // like the one before it takes that one's terminal cell.
      for (int col = 1; col <= SCREEN_COLUMNS; ++col) {
        const Cell& cell = wanted.at(row, col);
        line[col - 1] = col > 1 && cell == wanted.at(row, col - 1) ? line[col - 2] : cellOf(cell);
      }
      mvwadd_wchnstr(stdscr, row - 1, 0, line.data(), SCREEN_COLUMNS);
    }
    drawn = wanted;
    drawnValid = true;
  }

  void drawTooSmallMessage(int rows, int columns) {
    if (rows < 1 || columns < 1) return;
    const std::vector<std::string> lines = wrapped(terminalTooSmallMessage(columns, rows), columns);
    for (int i = 0; i < static_cast<int>(lines.size()) && i < rows; ++i) {
      mvwaddnstr(stdscr, i, 0, lines[i].c_str(), columns);
    }
  }

  // Paints the terminal anew: after the start and after every change of its size. At the
  // start, the clearing waits for the program's first screen, and both go out as one update
  // (one for the clearing alone would cost every start a screenful of work); the message
  // asking for a larger window goes out at once.
  void redraw(bool atStart = false) {
    int rows = 0, columns = 0;
    getmaxyx(stdscr, rows, columns);
    tooSmall = rows < SCREEN_ROWS || columns < SCREEN_COLUMNS;
    wattrset(stdscr, A_NORMAL);
    wbkgdset(stdscr, ' ');
    werase(stdscr);
    clearok(curscr, TRUE);
    drawnValid = false;
    if (tooSmall) {
      drawTooSmallMessage(rows, columns);
    } else if (atStart) {
      return;
    } else {
      drawGrid();
    }
    wrefresh(stdscr);
  }

  // The key of what the terminal library read, or no key for one that means nothing
  // here.
  Key keyOf(int status, wint_t ch) {
    if (status == KEY_CODE_YES) {
      const auto extra = extraKeys.find(static_cast<int>(ch));
      return extra != extraKeys.end() ? extra->second : functionKeyOf(static_cast<int>(ch));
    }
    return plainKeyOf(ch);
  }
};

TerminalConsole::TerminalConsole() {
  // Before the terminal library starts, which otherwise sets up handlers of its own.
  installTerminationHandlers();
  terminal_ = std::make_unique<Terminal>();
}

TerminalConsole::~TerminalConsole() { restore(); }

void TerminalConsole::restore() {
  if (terminal_) terminal_->end();
}

void TerminalConsole::show(const CellGrid& grid) {
  Terminal& t = *terminal_;
  if (t.screen == nullptr) return;
  t.wanted = grid;
  if (t.tooSmall) return;
  t.drawGrid();
  wrefresh(stdscr);
}

Key TerminalConsole::readKey(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  Terminal& t = *terminal_;
  if (t.screen == nullptr) return Key();
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  // From the look at the signal flag and at the keys until the sleep, signals wait at the
  // gate, so that none is missed by a sleep that began just after it came.
  SignalGate gate;
  for (;;) {
    if (const int sig = pendingTermination()) throw TerminationRequested{sig};
    wint_t ch = 0;
    const int status = wget_wch(stdscr, &ch);
    if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
      t.redraw();
      continue;
    }
    if (status != ERR) {
      const Key key = t.keyOf(status, ch);
      // A key without meaning here, or one that would act unseen while the terminal is too
      // small: wait on.
      if (key.none() || (t.tooSmall && key != Key::F10)) continue;
      return key;
    }
    int waitMs = -1;
    if (timeoutMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return Key();
      waitMs = static_cast<int>(left);
    }
    if (gate.wait(t.inputFd, waitMs) == WaitResult::CLOSED) throw TerminationRequested{SIGHUP};
  }
}

void TerminalConsole::discardTypedAhead() {
  using Clock = std::chrono::steady_clock;
  Terminal& t = *terminal_;
  if (t.screen == nullptr) return;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(TYPED_AHEAD_LONGEST_MS);
  SignalGate gate;
  for (;;) {
    // The terminal driver's queue and the keys the library has read ahead.
    flushinp();
    if (pendingTermination() != 0) return;  // the next key read ends the run
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    const WaitResult waited = gate.wait(t.inputFd, static_cast<int>(std::min<long long>(left, TYPED_AHEAD_QUIET_MS)));
    if (waited == WaitResult::TIMEOUT || waited == WaitResult::CLOSED) return;
  }
}

void TerminalConsole::bell() {
  if (terminal_->screen != nullptr) beep();
}

}  // namespace zorlog
