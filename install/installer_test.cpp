// Whole runs of the installer: keys in through the scripted console, the diskette and the
// home folder on the in-memory disk, screens, beeps, waits, tunes and files out.
#include "install/installer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/tune.h"
#include "platform/scripted_console.h"
#include "platform/virtual_disk.h"

namespace zorlog {
namespace {

constexpr Key ENTER = Key::ENTER;
constexpr Key BACKSPACE = Key::BACKSPACE;

// A clock that keeps the screen shown at every wait, so that the messages that stand only
// while the installer waits can be read.
class WatchingClock : public Clock {
 public:
  // Keeps a reference, not a copy, so the console must be built before this clock and outlive it.
  // The fixture ensures that by declaring console_ ahead of clock_.
  explicit WatchingClock(const ScriptedConsole& console) : console_(console) {}
  // A fixed empty date, so nothing in these runs depends on the day or hour of the test.
  DateTime now() const override { return {}; }
  // Returns at once instead of sleeping. Each call adds one entry to both vectors, so waits[i] is
  // the length of the wait during which screens[i] was showing. The grid is stored by value and
  // later drawing does not change it.
  void wait(int milliseconds) override {
    waits.push_back(milliseconds);
    screens.push_back(console_.screen());
  }
  std::vector<int> waits;
  std::vector<CellGrid> screens;

 private:
  const ScriptedConsole& console_;
};

// Rows and columns count from 1, as on the DOS screen: the frame corner is at (1, 1). The result
// has exactly `length` characters, so expected strings carry their trailing blanks.
std::string text(const CellGrid& grid, int row, int col, int length) { return grid.text(row, col, length); }

// The diskette's files, in the order install.dat lists them.
struct ShippedFile {
  // The entry keeps its leading backslash and the case used in the list. The case matters: a
  // lower-case \databaze prefix is redirected to the chosen database subdirectory.
  std::string entry;     // in install.dat
  std::string hostPath;  // on the diskette
  std::string bytes;
  // Host mode bits. The modes differ between files so that a copy that dropped them would show:
  // 0755 for the program, 0640 for X.DAT.
  int permissions;
};

// The order is part of the contract: installedFiles picks entries by index, and the full-disk test
// adds up the sizes in this order to find the byte at which each copy breaks.
const std::vector<ShippedFile>& shippedFiles() {
  static const std::vector<ShippedFile> files = {
      {"\\ZORLOG.EXE", "/start/ZORLOG/ZORLOG.EXE", std::string("\x7f" "ELF\0\0\r\n\x1a binary", 15) + std::string(300, 'p'), 0755},
      {"\\prom.vlr", "/start/ZORLOG/prom.vlr", "R CrB      15 48.6 +28 09\r\nSS Cyg\r\n\x1a", 0644},
      {"\\zorlog.hlp", "/start/ZORLOG/zorlog.hlp", std::string(120, 'h') + "\r\n", 0644},
      {"\\databaze\\X.DAT", "/start/ZORLOG/databaze/X.DAT", "x data\r\n", 0640},
  };
  return files;
}

// Builds the text of install.dat, one entry to a line with DOS line ends, in the order of
// shippedFiles.
std::string defaultList() {
  std::string list;
  for (const ShippedFile& f : shippedFiles()) list += f.entry + "\r\n";
  return list;
}

class InstallerTest : public ::testing::Test {
 protected:
  // Every test starts with a complete diskette and an empty home folder. A test that needs another
  // list adds install.dat again under the same path, which replaces this one.
  void SetUp() override {
    for (const ShippedFile& f : shippedFiles()) disk_.addFile(f.hostPath, f.bytes, f.permissions);
    disk_.addFile("/start/ZORLOG/install.dat", defaultList());
  }
  // The keys of the form taken as they stand, and "A".
  void acceptDefaults() { console_.addKeys({ENTER, ENTER, ENTER, ENTER}); }
  // The key after the summary and the last one.
  void keysToTheEnd() { console_.addKeys({Key('x'), Key('y')}); }
  // The installer lives only for this call, so its state is copied out before it is destroyed.
  // Keys must be queued beforehand, because the script is consumed during the run.
  RunResult run() {
    Installer installer(console_, sound_, clock_, disk_);
    RunResult result = installer.run();
    state_ = installer.state();
    return result;
  }
  // The screen shown at the wait for the key number `i` (from 0).
  const CellGrid& atKey(size_t i) const { return console_.screenAtKey(i); }
  // The run must have read at least one key, otherwise the subtraction has no valid index to give.
  const CellGrid& atLastKey() const { return console_.screenAtKey(console_.keysRead() - 1); }
  // Whether some screen shown during a wait had `text` at (row, col).
  bool shownDuringAWait(int row, int col, const std::string& expected) const {
    for (const CellGrid& grid : clock_.screens) {
      if (text(grid, row, col, static_cast<int>(expected.size())) == expected) return true;
    }
    return false;
  }
  // The files below the home folder, with their bytes.
  std::map<std::string, std::string> homeFiles() const {
    std::map<std::string, std::string> files;
    for (const std::string& path : disk_.files()) {
      // rfind with position 0 tests for the prefix alone, without searching the rest of the path.
      if (path.rfind("/home/", 0) == 0) files[path] = *disk_.file(path);
    }
    return files;
  }
  // What a complete installation into /home/ZORLOG holds, with the default entries.
  static std::map<std::string, std::string> installedFiles(const std::string& target = "/home/ZORLOG") {
    return {{target + "/ZORLOG.EXE", shippedFiles()[0].bytes},
            {target + "/prom.vlr", shippedFiles()[1].bytes},
            {target + "/zorlog.hlp", shippedFiles()[2].bytes},
            {target + "/DATABAZE/X.DAT", shippedFiles()[3].bytes},
            {target + "/zorlog.cfg", "C:\\ZORLOG\r\n\\DATABAZE\r\n"},
            {target + "/!start.bat", "C:\r\ncd \\\r\ncd ZORLOG\r\nZORLOG.EXE\r\n"},
            {target + "/start", "#!/bin/sh\n# Starts zorlog in its program directory, as !start.bat does under DOS.\n"
                                "cd -- '" + target + "' || exit 1\nexec './ZORLOG.EXE'\n"}};
  }
  // Checks the script from both sides: keysExhausted would be true if the run wanted more keys
  // than were queued, and keysLeft would be above 0 if it ended early. It looks at the fixture's
  // console_, so a test with its own console makes these checks itself.
  void expectEndedCleared(const RunResult& result, int status) const {
    EXPECT_EQ(result.status, status);
    EXPECT_FALSE(result.keysExhausted);
    EXPECT_FALSE(result.keepScreen);
    for (int r = 1; r <= SCREEN_ROWS; ++r) EXPECT_EQ(result.finalScreen.rowText(r), std::string(80, ' ')) << r;
    EXPECT_EQ(result.finalScreen.at(12, 40).bg, 0);
    EXPECT_EQ(console_.keysLeft(), 0u);
  }

  // Drive A: lies on /start and drive C: on /home, so the default A:\ZORLOG is /start/ZORLOG and
  // C:\ZORLOG is /home/ZORLOG. No other drive is set up here.
  VirtualDisk disk_{"/start", "/home"};
  ScriptedConsole console_;
  ScriptedSound sound_;
  // Members are initialized in the order they are declared, so this has to stay below console_, to
  // which it binds a reference.
  WatchingClock clock_{console_};
  InstallerState state_;
};

// The reference run: it fixes screen positions, colours, waits and tunes in detail, and the other
// tests check mainly where they depart from it.
TEST_F(InstallerTest, TheDefaultsInstallEveryFileByteForByte) {
  acceptDefaults();
  keysToTheEnd();
  const RunResult result = run();
  expectEndedCleared(result, 0);
  EXPECT_EQ(homeFiles(), installedFiles());
  EXPECT_EQ(disk_.permissions("/home/ZORLOG/ZORLOG.EXE"), 0755) << "the program stays runnable";
  EXPECT_EQ(disk_.permissions("/home/ZORLOG/DATABAZE/X.DAT"), 0640);
  EXPECT_EQ(disk_.permissions("/home/ZORLOG/start"), 0755);
  EXPECT_EQ(disk_.permissions("/home/ZORLOG/zorlog.cfg"), DEFAULT_FILE_PERMISSIONS);
  EXPECT_EQ(state_.copyCount, 4);
  EXPECT_EQ(state_.errorCount, 0);
  EXPECT_EQ(sound_.beeps(), 0);

  // The form: frame, title, panel, bars and the defaults.
  const CellGrid& form = atKey(0);
  EXPECT_EQ(text(form, 1, 21, 39), "Instalace programu ZORLOG, verze 0.5.0.");
  EXPECT_EQ(form.at(1, 21).fg, 7);
  EXPECT_EQ(form.at(1, 21).bg, 1);
  EXPECT_EQ(form.at(1, 1).ch, 201);
  EXPECT_EQ(form.at(24, 80).ch, 188);
  EXPECT_EQ(form.at(5, 2).ch, 201);
  EXPECT_EQ(form.at(13, 70).ch, 188);
  EXPECT_EQ(form.at(6, 50).bg, 5) << "the input panel is filled";
  EXPECT_EQ(text(form, 7, 4, 17), "Zdrojovy adresar:");
  EXPECT_EQ(form.at(7, 4).bg, 5);
  EXPECT_EQ(text(form, 9, 4, 15), "Cilovy adresar:");
  EXPECT_EQ(text(form, 11, 4, 32), "Podadresar pro vnitrni databazi:");
  // Each field shows its value when its turn comes.
  EXPECT_EQ(text(form, 7, 26, 10), "A:\\ZORLOG_");
  // On the first pass a field whose turn has not come holds only block characters; its default
  // appears once the cursor gets there.
  EXPECT_EQ(form.at(9, 26).ch, 219);
  EXPECT_EQ(text(atKey(1), 9, 26, 10), "C:\\ZORLOG_");
  // The cursor mark after the value must be replaced by a blank when the field is left.
  EXPECT_EQ(text(atKey(1), 7, 26, 10), "A:\\ZORLOG ");
  EXPECT_EQ(text(atKey(2), 11, 41, 10), "\\DATABAZE_");
  // Columns 25 and 64 are the two ends of the source field, 40 cells wide with the text starting
  // one cell in. Column 65 is checked below to be panel again.
  for (int col : {25, 64}) {
    EXPECT_EQ(form.at(7, col).ch, 219) << col;
    EXPECT_EQ(form.at(7, col).fg, 1) << col;
  }
  EXPECT_EQ(form.at(7, 65).bg, 5);
  EXPECT_EQ(form.at(11, 40).fg, 1);
  EXPECT_EQ(form.at(11, 39).bg, 5);

  // The confirmation.
  const CellGrid& confirmation = atKey(3);
  EXPECT_EQ(text(confirmation, 15, 21, 25), "Data v poradku (A/N)? A_ ");
  EXPECT_EQ(confirmation.at(14, 19).ch, 201);
  EXPECT_EQ(confirmation.at(16, 57).ch, 188);
  EXPECT_EQ(confirmation.at(15, 21).bg, 1);

  // The checks and the copy, one wait each, then the summary.
  EXPECT_EQ(clock_.waits, (std::vector<int>{1000, 1000, 1000, 1000, 1000, 2000}));
  EXPECT_EQ(text(clock_.screens[0], 17, 26, 36), "Kontroluji spravnost zdrojove cesty.");
  EXPECT_EQ(clock_.screens[0].at(17, 26).bg, 5);
  EXPECT_EQ(clock_.screens[0].at(16, 24).ch, 201);
  EXPECT_EQ(clock_.screens[0].at(23, 77).ch, 188);
  // The source message before it is 36 characters long and this one 34, so the two trailing blanks
  // prove that the tail of the longer text is gone.
  EXPECT_EQ(text(clock_.screens[1], 17, 26, 36), "Kontroluji existenci cilove cesty.  ");
  EXPECT_EQ(text(clock_.screens[2], 17, 26, 45), "Cilovy adresar neexistuje!                   ");
  EXPECT_EQ(text(clock_.screens[2], 18, 26, 34), "Vytvarim: C:\\ZORLOG               ");
  EXPECT_EQ(text(clock_.screens[3], 18, 26, 33), "Vytvarim: C:\\ZORLOG\\DATABAZE     ");
  EXPECT_EQ(text(clock_.screens[4], 17, 26, 40), "Kopiruji...\\DATABAZE\\X.DAT              ")
      << "the last name shown";
  const CellGrid& summary = atKey(4);
  EXPECT_EQ(text(summary, 17, 26, 49), "Kopirovani dokonceno. Pocet chyb: 0              ");
  EXPECT_EQ(text(summary, 18, 26, 47), "Pocet souboru: 4   Zmackni klavesu...          ");
  EXPECT_EQ(summary.at(18, 26).bg, 5);
  const CellGrid& last = atKey(5);
  EXPECT_EQ(text(last, 17, 26, 51), "Instalace programu ZORLOG byla uspesne dokoncena.  ");
  EXPECT_EQ(text(last, 18, 26, 51), "Prijemne pouzivani preje autor programu.           ");
  EXPECT_EQ(text(last, 19, 26, 48), std::string(48, ' '));

  // Both tunes, the second in the octave the first left.
  TuneState tune;
  // One TuneState goes through both calls, and their order matters: the "<" of the first tune
  // lowers the octave, and the second, which names no octave, must start from there. Its seven
  // notes are CEC, the pause p10 and CED.
  const std::vector<Note> first = parseTune("<l10CEC", tune);
  const std::vector<Note> second = parseTune("l10 CEC p10 CED", tune);
  ASSERT_EQ(sound_.tunes().size(), 2u);
  EXPECT_EQ(sound_.tunes()[0], first);
  EXPECT_EQ(sound_.tunes()[1], second);
  EXPECT_EQ(second.size(), 7u);
  EXPECT_EQ(second[0], first[0]) << "the same octave";
}

TEST_F(InstallerTest, ATypedTargetIsShownAndStoredInCapitals) {
  disk_.addDirectory("/home/MOJE");
  console_.addKeys({ENTER});
  // Nine backspaces empty the field, since C:\ZORLOG has nine characters.
  for (int i = 0; i < 9; ++i) console_.addKeys({BACKSPACE});
  console_.type("c:\\moje\\zorlog,");
  console_.addKeys({ENTER, ENTER, ENTER});
  keysToTheEnd();
  const RunResult result = run();
  expectEndedCleared(result, 0);
  // Key 0 leaves the source field, keys 1 to 9 erase and keys 10 to 24 are the 15 typed
  // characters, comma included. Key 25 is the Enter, so its screen shows the finished value.
  EXPECT_EQ(text(atKey(1 + 9 + 15), 9, 26, 15), "C:\\MOJE\\ZORLOG_") << "shown in capitals, the comma ignored";
  EXPECT_EQ(state_.targetDir, "C:\\MOJE\\ZORLOG");
  EXPECT_EQ(disk_.file("/home/MOJE/ZORLOG/!start.bat"), "C:\r\ncd \\\r\ncd MOJE\\ZORLOG\r\nZORLOG.EXE\r\n");
  EXPECT_EQ(disk_.file("/home/MOJE/ZORLOG/zorlog.cfg"), "C:\\MOJE\\ZORLOG\r\n\\DATABAZE\r\n");
  EXPECT_EQ(disk_.file("/home/MOJE/ZORLOG/DATABAZE/X.DAT"), shippedFiles()[3].bytes);
}

TEST_F(InstallerTest, NoAtTheConfirmationBringsBackTheTypedValues) {
  disk_.addDirectory("/home/MOJE");
  // Six backspaces take ZORLOG away and leave C:\, to which the new name is added. The eight on
  // the next field likewise leave the backslash of \DATABAZE.
  console_.addKeys({ENTER, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE});
  console_.type("moje");  // C:\MOJE
  console_.addKeys({ENTER, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE});
  console_.type("db");  // \DB
  console_.addKeys({ENTER, BACKSPACE});
  console_.type("n");
  console_.addKeys({ENTER});
  // The number of keys in the first pass, 26 in all, which is also the index of the first key of
  // the second pass, since keys count from 0.
  const size_t secondPass = 1 + 6 + 4 + 1 + 8 + 2 + 1 + 1 + 1 + 1;
  console_.addKeys({ENTER, ENTER, ENTER});
  // Another answer than A or N asks again.
  console_.addKeys({Key('x'), ENTER, BACKSPACE, BACKSPACE, Key('a'), ENTER});
  keysToTheEnd();
  const RunResult result = run();
  expectEndedCleared(result, 0);
  const CellGrid& again = atKey(secondPass);
  EXPECT_EQ(text(again, 7, 26, 10), "A:\\ZORLOG_");
  // Unlike the first pass, later fields show their values before their turn comes, because they
  // have been filled in once.
  EXPECT_EQ(text(again, 9, 26, 8), "C:\\MOJE ");
  EXPECT_EQ(text(again, 11, 41, 4), "\\DB ");
  EXPECT_EQ(text(again, 7, 4, 17), "Zdrojovy adresar:");
  // Key 30 is the Enter that submits the answer, so its screen still holds AX. Key 31 is the first
  // one read after the refusal, and by then the answer is back at its default A.
  EXPECT_EQ(text(atKey(secondPass + 4), 15, 43, 3), "AX_") << "asked again after \"AX\"";
  EXPECT_EQ(text(atKey(secondPass + 5), 15, 43, 3), "A_ ");
  EXPECT_EQ(disk_.file("/home/MOJE/zorlog.cfg"), "C:\\MOJE\r\n\\DB\r\n");
  EXPECT_EQ(disk_.file("/home/MOJE/DB/X.DAT"), shippedFiles()[3].bytes);
}

TEST_F(InstallerTest, AnEmptyFieldCannotBeLeft) {
  for (int i = 0; i < 9; ++i) console_.addKeys({BACKSPACE});
  console_.addKeys({ENTER, ENTER});
  console_.type("a:\\zorlog");
  console_.addKeys({ENTER, ENTER, ENTER, ENTER});
  keysToTheEnd();
  const RunResult result = run();
  expectEndedCleared(result, 0);
  // After each Enter on the empty field the cursor stands at its start again.
  EXPECT_EQ(text(atKey(10), 7, 26, 2), "_ ");
  EXPECT_EQ(text(atKey(11), 7, 26, 2), "_ ");
  EXPECT_EQ(atKey(11).at(9, 26).ch, 219) << "the next field is not reached";
  EXPECT_EQ(text(atKey(21), 9, 26, 10), "C:\\ZORLOG_");
  EXPECT_EQ(state_.sourceDir, "A:\\ZORLOG");
  EXPECT_EQ(homeFiles(), installedFiles());
}

TEST_F(InstallerTest, DatabaseEntriesFollowTheTypedSubdirectoryOnlyInLowerCase) {
  disk_.addFile("/start/ZORLOG/install.dat", "\\ZORLOG.EXE\r\n\\databaze\\A.DAT\r\n\\DATABAZE\\A.DAT\r\n");
  disk_.addFile("/start/ZORLOG/databaze/A.DAT", "lower");
  disk_.addFile("/start/ZORLOG/DATABAZE/A.DAT", "upper");
  // The upper-case entry keeps its own directory name, and with \DB chosen the installer does not
  // create DATABAZE, so the test provides it.
  disk_.addDirectory("/home/ZORLOG/DATABAZE");
  console_.addKeys({ENTER, ENTER});
  for (int i = 0; i < 8; ++i) console_.addKeys({BACKSPACE});
  console_.type("DB");
  console_.addKeys({ENTER, ENTER});
  keysToTheEnd();
  expectEndedCleared(run(), 0);
  // Both entries name A.DAT, and the different contents show which source file went where: the
  // lower-case prefix becomes \DB, the upper-case one is taken literally.
  EXPECT_EQ(disk_.file("/home/ZORLOG/DB/A.DAT"), "lower");
  EXPECT_EQ(disk_.file("/home/ZORLOG/DATABAZE/A.DAT"), "upper");
  EXPECT_EQ(state_.copyCount, 3);
  EXPECT_EQ(disk_.file("/home/ZORLOG/zorlog.cfg"), "C:\\ZORLOG\r\n\\DB\r\n");
}

TEST_F(InstallerTest, AMissingListedFileIsCountedNamedAndSkipped) {
  // \NODIR\x lacks its directory as well as the file, and must count as one missing file like
  // \NONE.TXT. Neither stops the run, which still ends with status 0.
  disk_.addFile("/start/ZORLOG/install.dat", "\\ZORLOG.EXE\r\n\\NONE.TXT\r\n\\prom.vlr\r\n\\NODIR\\x\r\n");
  acceptDefaults();
  keysToTheEnd();
  expectEndedCleared(run(), 0);
  EXPECT_EQ(state_.errorCount, 2);
  EXPECT_EQ(state_.copyCount, 2);
  EXPECT_EQ(sound_.beeps(), 2);
  EXPECT_TRUE(shownDuringAWait(18, 26, "Nebyl nalezen soubor \\NONE.TXT!"));
  EXPECT_TRUE(shownDuringAWait(18, 26, "Nebyl nalezen soubor \\NODIR\\x!"));
  EXPECT_EQ(text(atKey(4), 17, 26, 36), "Kopirovani dokonceno. Pocet chyb: 2 ");
  EXPECT_EQ(text(atKey(4), 18, 26, 17), "Pocet souboru: 2 ");
  EXPECT_FALSE(disk_.file("/home/ZORLOG/NONE.TXT"));
  EXPECT_EQ(disk_.file("/home/ZORLOG/prom.vlr"), shippedFiles()[1].bytes);
}

TEST_F(InstallerTest, CommasAndBlankLinesOfTheListAsTheyRead) {
  // A comma separates two entries like a line end; blank lines and blanks alone are skipped.
  disk_.addFile("/start/ZORLOG/install.dat",
                "\r\n\\ZORLOG.EXE\r\n\r\n\\prom.vlr,\\zorlog.hlp\r\n   \r\n\r\n\\databaze\\X.DAT\r\n\r\n");
  acceptDefaults();
  keysToTheEnd();
  expectEndedCleared(run(), 0);
  EXPECT_EQ(homeFiles(), installedFiles());
  EXPECT_EQ(state_.copyCount, 4);
  EXPECT_EQ(state_.errorCount, 0);
}

TEST_F(InstallerTest, AnExistingTargetIsNotCreated) {
  disk_.addDirectory("/home/ZORLOG/DATABAZE");
  disk_.addFile("/home/ZORLOG/prom.vlr", "an older catalogue");
  disk_.addFile("/home/ZORLOG/od.dat", "the observer's own file");
  acceptDefaults();
  keysToTheEnd();
  expectEndedCleared(run(), 0);
  // Two waits fewer than in a fresh installation, because neither directory has to be created.
  EXPECT_EQ(clock_.waits, (std::vector<int>{1000, 1000, 1000, 2000}));
  for (const CellGrid& grid : clock_.screens) EXPECT_EQ(grid.rowText(18).find("Vytvarim"), std::string::npos);
  // prom.vlr is expected with the shipped bytes, so an older copy is replaced, while od.dat, which
  // is not in the list, must stay untouched.
  auto expected = installedFiles();
  expected["/home/ZORLOG/od.dat"] = "the observer's own file";
  EXPECT_EQ(homeFiles(), expected);
}

TEST_F(InstallerTest, AMissingSourceDirectoryOrADriveNotReadyEndsTheInstallation) {
  // Each pass needs its own disk, since SetUp has already put the source directory on the
  // fixture's. In the second pass the directory and list exist, so the drive state alone causes
  // the failure; both causes must give the same message and status.
  for (bool notReady : {false, true}) {
    SCOPED_TRACE(notReady ? "drive not ready" : "missing directory");
    VirtualDisk disk("/start", "/home");
    if (notReady) {
      disk.addFile("/start/ZORLOG/install.dat", defaultList());
      disk.setDriveNotReady('A');
    }
    ScriptedConsole console({ENTER, ENTER, ENTER, ENTER, Key('x')});
    ScriptedSound sound;
    WatchingClock clock(console);
    Installer installer(console, sound, clock, disk);
    const RunResult result = installer.run();
    EXPECT_EQ(result.status, EXIT_INSTALLATION_STOPPED);
    EXPECT_FALSE(result.keepScreen);
    EXPECT_EQ(result.finalScreen.rowText(17), std::string(80, ' '));
    EXPECT_EQ(console.keysLeft(), 0u);
    const CellGrid& atKey = console.screenAtKey(4);
    EXPECT_EQ(text(atKey, 17, 26, 46), "Zdrojovy adresar neexistuje nebo jednotka neni");
    EXPECT_EQ(text(atKey, 18, 26, 32), "pripravena. Instalace prerusena.");
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(clock.waits, std::vector<int>{1000});
    disk.clearFailures();
    EXPECT_FALSE(disk.hasDirectory("/home/ZORLOG"));
  }
}

TEST_F(InstallerTest, AnUnknownFailureOfTheSourceCheckEndsAfterThreeSeconds) {
  // An error number other than a missing directory or a drive not ready, so the check cannot name
  // the cause and the run ends through the unknown-cause message.
  disk_.failPath("A:\\ZORLOG", DOS_DEVICE_IO_ERROR);
  acceptDefaults();
  const RunResult result = run();
  EXPECT_EQ(result.status, EXIT_INSTALLATION_STOPPED);
  EXPECT_TRUE(result.keepScreen) << "the screen is left standing";
  EXPECT_EQ(text(result.finalScreen, 17, 26, 43), "V instalaci doslo k chyba neznameho puvodu.");
  EXPECT_EQ(text(result.finalScreen, 1, 21, 39), "Instalace programu ZORLOG, verze 0.5.0.");
  EXPECT_EQ(console_.keysLeft(), 0u);
  EXPECT_EQ(console_.keysRead(), 4u) << "no key is waited for";
  EXPECT_EQ(clock_.waits, (std::vector<int>{1000, 3000}));
  EXPECT_EQ(sound_.beeps(), 1);
  EXPECT_TRUE(homeFiles().empty());
}

TEST_F(InstallerTest, AnUnknownFailureOfTheTargetCheckWaitsForAKey) {
  // Drive D: is not ready: no missing directory, an unknown cause.
  console_.addKeys({ENTER, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE,
                    BACKSPACE});
  console_.type("D:\\ZORLOG");
  console_.addKeys({ENTER, ENTER, ENTER, Key('x')});
  const RunResult result = run();
  EXPECT_EQ(result.status, EXIT_INSTALLATION_STOPPED);
  // As after the failed source check, the message is left on the screen, but here a key is waited
  // for first.
  EXPECT_TRUE(result.keepScreen);
  EXPECT_EQ(console_.keysLeft(), 0u);
  EXPECT_EQ(text(atLastKey(), 17, 26, 43), "V instalaci doslo k chybe neznameho puvodu.");
  EXPECT_EQ(text(result.finalScreen, 17, 26, 43), "V instalaci doslo k chybe neznameho puvodu.");
  EXPECT_EQ(sound_.beeps(), 1);
}

TEST_F(InstallerTest, ATargetThatCannotBeCreatedEndsTheInstallation) {
  console_.addKeys({ENTER});
  for (int i = 0; i < 9; ++i) console_.addKeys({BACKSPACE});
  // The parent C:\NONE does not exist. The installer makes just the last directory of the path, so
  // creation fails and /home/NONE must not appear either.
  console_.type("C:\\NONE\\ZORLOG");
  console_.addKeys({ENTER, ENTER, ENTER, Key('x')});
  const RunResult result = run();
  expectEndedCleared(result, EXIT_INSTALLATION_STOPPED);
  EXPECT_EQ(text(atLastKey(), 17, 26, 46), "Cilovy disk neexistuje! Zkontrolujte prosim   ");
  EXPECT_EQ(text(atLastKey(), 18, 26, 46), "spravnost zadane cesty! Instalace prerusena.  ");
  EXPECT_TRUE(shownDuringAWait(18, 26, "Vytvarim: C:\\NONE\\ZORLOG               "));
  EXPECT_EQ(sound_.beeps(), 1);
  EXPECT_TRUE(homeFiles().empty());
  EXPECT_FALSE(disk_.hasDirectory("/home/NONE"));
}

TEST_F(InstallerTest, AMissingFileListEndsTheInstallation) {
  disk_.removeFile("A:\\ZORLOG\\install.dat");
  acceptDefaults();
  console_.addKeys({Key('x')});
  expectEndedCleared(run(), EXIT_INSTALLATION_STOPPED);
  EXPECT_EQ(text(atLastKey(), 18, 26, 33), "Nebyl nalezen soubor install.dat!");
  EXPECT_EQ(text(atLastKey(), 19, 26, 20), "Instalace prerusena.");
  EXPECT_TRUE(shownDuringAWait(18, 26, "Nebyl nalezen soubor install.dat!"));
  EXPECT_EQ(sound_.beeps(), 1);
  EXPECT_TRUE(homeFiles().empty());
  // The list is opened only after the target and database directories have been made, and the
  // error path does not remove them.
  EXPECT_TRUE(disk_.hasDirectory("/home/ZORLOG/DATABAZE")) << "the directories made stay";
}

TEST_F(InstallerTest, EntriesThatWouldLeaveTheSourceOrTheTargetAreRefused) {
  // The entries are refused by their form, not by where they lead: \..\ZORLOG\prom.vlr and
  // \databaze\..\x both resolve to places inside the source directory and are still counted as
  // errors.
  const std::vector<std::string> escaping = {"\\..\\..\\x", "\\databaze\\..\\..\\x", "C:\\x", "\\..\\ZORLOG\\prom.vlr",
                                             "..\\x", "\\databaze\\..\\x"};
  std::string list = defaultList();
  for (const std::string& entry : escaping) list += entry + "\r\n";
  disk_.addFile("/start/ZORLOG/install.dat", list);
  // Files where the entries point: reading any of them would fail the installation.
  for (const char* path : {"/start/x", "/start/ZORLOG/x", "/home/x", "/x", "/startx"}) {
    disk_.addFile(path, "not to be read");
    // A read of one of these paths would raise a device error, which ends the run with status 1.
    // The status 0 expected below thus shows that they were not even opened.
    disk_.failPath(path, DOS_DEVICE_IO_ERROR);
  }
  acceptDefaults();
  keysToTheEnd();
  expectEndedCleared(run(), 0);
  EXPECT_EQ(state_.errorCount, static_cast<int>(escaping.size()));
  EXPECT_EQ(state_.copyCount, 4);
  for (const std::string& entry : escaping) {
    EXPECT_TRUE(shownDuringAWait(18, 26, "Nebyl nalezen soubor " + entry + "!")) << entry;
  }
  auto expected = installedFiles();
  // homeFiles covers the whole home folder, so the file planted there by the test has to be
  // expected too, with its bytes unchanged.
  expected["/home/x"] = "not to be read";
  EXPECT_EQ(homeFiles(), expected) << "nothing written in the whole home folder but the target";
  EXPECT_EQ(disk_.file("/x"), "not to be read");
}

// A disk that fills up during the copy of each file in turn, and during the writing of
// zorlog.cfg, !start.bat and the start script: the file being written is never left in
// part, the file it replaces stays whole, what was written before stays, and the
// installation ends with the unknown-cause message.
TEST_F(InstallerTest, AFullDiskDuringAnyWriteLeavesNoPartialFile) {
  struct Written {
    std::string path;
    size_t size;
  };
  // Destinations and sizes in the order the installer writes them: the four listed files, then
  // zorlog.cfg, !start.bat and start. The byte limit below is right only while this order matches
  // the installer's.
  std::vector<Written> order;
  const auto complete = installedFiles();
  for (const ShippedFile& f : shippedFiles()) {
    // The lower-case database entry lands in DATABAZE; for the others substr(1) drops the leading
    // backslash, so \prom.vlr becomes /home/ZORLOG/prom.vlr.
    const std::string destination = f.entry.rfind("\\databaze", 0) == 0 ? "/home/ZORLOG/DATABAZE/X.DAT"
                                                                       : "/home/ZORLOG" + std::string("/") + f.entry.substr(1);
    order.push_back({destination, f.bytes.size()});
  }
  for (const char* name : {"/home/ZORLOG/zorlog.cfg", "/home/ZORLOG/!start.bat", "/home/ZORLOG/start"}) {
    order.push_back({name, complete.at(name).size()});
  }
  for (size_t k = 0; k < order.size(); ++k) {
    SCOPED_TRACE(order[k].path);
    VirtualDisk disk("/start", "/home");
    for (const ShippedFile& f : shippedFiles()) disk.addFile(f.hostPath, f.bytes, f.permissions);
    disk.addFile("/start/ZORLOG/install.dat", defaultList());
    // An older installation: every file there already.
    std::map<std::string, std::string> older;
    // The old contents differ from the new ones in every file, so a file that was replaced can be
    // told from one that was left alone.
    for (const auto& [path, bytes] : complete) older[path] = "older " + path;
    for (const auto& [path, bytes] : older) disk.addFile(path, bytes);
    size_t before = 0;
    for (size_t i = 0; i < k; ++i) before += order[i].size;
    // Room for the k files before this one and half of this one. For k = 1 that is the 315 bytes
    // of ZORLOG.EXE plus 18 of the 36 of prom.vlr, 333 in all, so the program is complete and the
    // catalogue breaks in the middle.
    disk.setDiskFullAfter(before + order[k].size / 2);

    ScriptedConsole console({ENTER, ENTER, ENTER, ENTER, Key('x'), Key('y')});
    ScriptedSound sound;
    WatchingClock clock(console);
    Installer installer(console, sound, clock, disk);
    const RunResult result = installer.run();
    disk.clearFailures();

    EXPECT_EQ(result.status, EXIT_INSTALLATION_STOPPED);
    EXPECT_FALSE(result.keysExhausted);
    EXPECT_EQ(result.finalScreen.rowText(17), std::string(80, ' ')) << "cleared";
    EXPECT_EQ(text(console.screenAtKey(console.keysRead() - 1), 17, 26, 43),
              "V instalaci doslo k chybe neznameho puvodu.");
    // For k below 4 the copy fails before the summary: 'x' answers the error message and 'y' is
    // left over. From k = 4 on, 'x' has already answered the summary and 'y' answers the error.
    EXPECT_EQ(console.keysLeft(), k < 4 ? 1u : 0u) << "ended at once";
    std::map<std::string, std::string> expected = older;
    // The first k files are new and the rest, the broken one included, still hold their old bytes.
    // Comparing the whole folder also catches a temporary file left behind.
    for (size_t i = 0; i < k; ++i) expected[order[i].path] = complete.at(order[i].path);
    std::map<std::string, std::string> home;
    for (const std::string& path : disk.files()) {
      if (path.rfind("/home/", 0) == 0) home[path] = *disk.file(path);
    }
    EXPECT_EQ(home, expected);
  }
}

}  // namespace
}  // namespace zorlog
