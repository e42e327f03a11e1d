/* The floor of zorlog's start-up: a plain ncurses program that paints the same title screen
 * with the main menu and the clock, waits for one key and ends. No catalogue, no screen
 * model, no C++ runtime: what any program showing this screen has to pay. */
#define _XOPEN_SOURCE_EXTENDED 1
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <wchar.h>

enum { ROWS = 25, COLUMNS = 80 };

/* PC text colours 0..7 as curses colours. */
static const short COLOUR[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

static wchar_t glyph[ROWS][COLUMNS];
static short pair[ROWS][COLUMNS];

static short pairOf(int fg, int bg) {
  static short made[8][8];
  static short next = 1;
  if (!made[fg][bg]) {
    init_pair(next, COLOUR[fg], COLOUR[bg]);
    made[fg][bg] = next++;
  }
  return made[fg][bg];
}

static void put(int row, int col, const char *text, int fg, int bg) {
  for (; *text && col <= COLUMNS; ++text, ++col) {
    glyph[row - 1][col - 1] = (wchar_t)(unsigned char)*text;
    pair[row - 1][col - 1] = pairOf(fg, bg);
  }
}

static void fill(int row, int col, int length, wchar_t ch, int fg, int bg) {
  for (int i = 0; i < length; ++i) {
    glyph[row - 1][col - 1 + i] = ch;
    pair[row - 1][col - 1 + i] = pairOf(fg, bg);
  }
}

static void paint(void) {
  for (int r = 1; r <= ROWS; ++r) fill(r, 1, COLUMNS, L'\u2592', 7, 0);
  put(25, 9, "System pro zpracovani pozorovani hvezd v programu skupiny VELORA", 7, 0);
  fill(1, 1, COLUMNS, L' ', 0, 7);
  put(1, 26, "Z o r L o g   v 1.11", 0, 7);
  /* the menu box: frame and grey interior */
  fill(7, 26, 29, L'\u2550', 0, 7);
  fill(17, 26, 29, L'\u2550', 0, 7);
  for (int r = 8; r <= 16; ++r) {
    fill(r, 25, 1, L'\u2551', 0, 7);
    fill(r, 26, 29, L' ', 7, 7);
    fill(r, 55, 1, L'\u2551', 0, 7);
  }
  fill(7, 25, 1, L'\u2554', 0, 7);
  fill(7, 55, 1, L'\u2557', 0, 7);
  fill(17, 25, 1, L'\u255A', 0, 7);
  fill(17, 55, 1, L'\u255D', 0, 7);
  /* the shadow */
  for (int r = 8; r <= 18; ++r) fill(r, 23, 2, L'\u2588', 0, 7);
  fill(18, 23, 31, L'\u2588', 0, 7);
  put(7, 34, " Hlavni menu ", 0, 7);
  put(10, 29, "Nove srovnavacky", 1, 7);
  put(11, 29, "Konec programu  ", 1, 7);
  put(9, 28, " Nova pozorovani        ", 7, 1);
  /* the clock and the dated day fraction */
  time_t now = time(NULL);
  struct tm local;
  localtime_r(&now, &local);
  char text[64];
  strftime(text, sizeof text, "%H:%M:%S", &local);
  put(1, 70, text, 0, 7);
  int thousandths = (int)(((local.tm_hour + local.tm_min / 60.0) / 24.0) * 1000.0 + 0.5);
  if (thousandths > 999) thousandths = 999;
  snprintf(text, sizeof text, "%04d-%02d-%02d.%03d", local.tm_year + 1900, local.tm_mon + 1,
           local.tm_mday, thousandths);
  put(1, 3, text, 0, 7);
}

int main(void) {
  setlocale(LC_CTYPE, "");
  SCREEN *screen = newterm(NULL, stdout, stdin);
  if (screen == NULL) return 1;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  start_color();
  use_default_colors();
  paint();
  cchar_t line[COLUMNS + 1];
  for (int r = 0; r < ROWS; ++r) {
    for (int c = 0; c < COLUMNS; ++c) {
      const wchar_t ch[2] = {glyph[r][c], L'\0'};
      setcchar(&line[c], ch, A_NORMAL, pair[r][c], NULL);
    }
    mvwadd_wchnstr(stdscr, r, 0, line, COLUMNS);
  }
  wrefresh(stdscr);
  wint_t key;
  wget_wch(stdscr, &key);
  endwin();
  delscreen(screen);
  return 0;
}
