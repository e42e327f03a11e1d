// The real zorlog in a real terminal (tmux, 80 x 25) on a real disk that is full: a small
// tmpfs, mounted by the test in a mount namespace of its own, filled to the last byte. The
// night is typed on it, its export and its throwing away fail and say why, the observer
// frees space and saves; then more nights, one of them killed with SIGKILL. Every
// observation ends up in exactly one file, byte for byte, and nothing ends by itself.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_directory.h"
#include "tests/support/tmux_entry.h"
#include "tests/support/tmux_session.h"

namespace zorlog {
namespace {

namespace fs = std::filesystem;

const std::string NIGHT_1 =
    "SS Cyg    2451833.396   8.50      2000-10-15.896      KRA       A3V4B\r\n"
    "U Gem     2451833.448   9.25      2000-10-15.948      KRA       A2V5B, B2V2C\r\n"
    "SS Cyg    2451833.458   8.50      2000-10-15.958      KRA       A3V4B\r\n";
const std::string NIGHT_2 =
    "SS Cyg    2451834.396   8.50      2000-10-16.896      KRA       A3V4B\r\n"
    "U Gem     2451834.448   9.25      2000-10-16.948      KRA       A2V5B, B2V2C\r\n";
const std::string NIGHT_3 = "SS Cyg    2451835.458   8.50      2000-10-17.958      KRA       A3V4B\r\n";

// A tmpfs of `kilobytes` over `folder`, seen by this process and the ones it starts only,
// and gone with them; empty when it could be mounted, else why not.
std::string mountSmallDisk(const fs::path& folder, int kilobytes) {
  if (unshare(CLONE_NEWNS) != 0) return std::string("no mount namespace of its own: ") + std::strerror(errno);
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("mounts not made private: ") + std::strerror(errno);
  }
  const std::string size = "size=" + std::to_string(kilobytes) + "k";
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
    return std::string("no tmpfs: ") + std::strerror(errno);
  }
  return "";
}

// Writes zeros into `path` until the disk takes no more.
void fillDisk(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  const std::string block(4096, '\0');
  while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
  // The last bytes that fit, one by one.
  out.clear();
  while (out.put('\0') && out.flush()) {
  }
}

TEST(DiskFullTerminal, AFullDiskLosesNoObservationAndEndsNothing) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (binaryDir().empty()) GTEST_SKIP() << "ZORLOG_BINARY_DIR is not set";
  ProgramDirectory home{"diskfull"};
  const fs::path dir = home.path / "small";
  fs::create_directory(dir);
  if (const std::string why = mountSmallDisk(dir, 64); !why.empty()) {
    GTEST_SKIP() << "a small full disk needs a tmpfs mounted in a private mount namespace, which takes root "
                    "(CAP_SYS_ADMIN): "
                 << why;
  }
  struct Unmount {
    fs::path dir;
    ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
  } unmount{dir};
  for (const char* name : {"prom.vlr", "zorlog.hlp"}) fs::copy_file(home.path / name, dir / name);
  std::ofstream(dir / "zorlog.cfg", std::ios::binary) << dir.string() << "\r\n\\DATABAZE\r\n";
  fillDisk(dir / "filler");

  TmuxSession::Options options;
  options.command = {"sh", "-c",
                     "for i in 1 2; do '" + binaryDir() + "/zorlog'; s=$?; stty sane; echo \"EXITED $i $s\"; read x; "
                     "done; sleep 60"};
  options.workingDirectory = dir.string();
  TmuxSession t(options);
  auto keysThenWait = [&](const std::vector<std::string>& keys, const std::string& text) {
    t.sendKeys(keys);
    return t.waitForText(text);
  };
  auto gone = [&](const std::string& text) {
    return t.waitUntil([&] {
      for (const std::string& row : t.rows()) {
        if (row.find(text) != std::string::npos) return false;
      }
      return true;
    });
  };
  auto header = [&](const std::string& date) { ASSERT_TRUE(typeNightHeader(t, "kra", date)); };
  auto ssCyg = [&](const std::string& time, const std::string& listed) {
    ASSERT_TRUE(typeObservation(t, "ss cyg", {"a3v4b"}, time, listed));
  };
  auto uGem = [&] { ASSERT_TRUE(typeObservation(t, "u gem", {"a2v5b", "b2v2c"}, "2245", "U Gem       22 45  9.25  A2V5B")); };

  // The first night, typed on the full disk: row 25 warns, typing goes on.
  ASSERT_TRUE(t.waitForText(" Hlavni menu "));
  ASSERT_TRUE(keysThenWait({"Enter"}, "Tato volba je hlavni casti tohoto"));
  header("2000 10 15");
  ssCyg("2130", "SS Cyg      21 30  8.50  A3V4B");
  EXPECT_NE(t.row(25).find("Pozor: 'rozpracovano.vlr' nelze zapsat"), std::string::npos) << t.row(25);
  uGem();
  ssCyg("2300", "SS Cyg      23  0  8.50  A3V4B");
  ASSERT_TRUE(t.waitForText("Jmeno hvezdy:"));

  // V: the export cannot be written, and says why.
  ASSERT_TRUE(keysThenWait({"Escape", "v"}, "Do jakeho souboru?"));
  ASSERT_TRUE(keysThenWait({"Enter"}, "Disk je plny."));
  EXPECT_NE(t.row(4).find("Soubor zustal, jak byl."), std::string::npos) << t.row(4);
  // The box stays for the second key and asks for it.
  ASSERT_TRUE(keysThenWait({"x"}, "Stiskni klavesu."));
  EXPECT_NE(t.row(3).find("Disk je plny."), std::string::npos) << t.row(3);
  t.sendKeys({"x"});
  ASSERT_TRUE(gone("Disk je plny."));
  // Thrown away: zahozeno.vlr cannot take it either, and the question comes again.
  ASSERT_TRUE(keysThenWait({"Escape"}, "Pokud chcete ulozit stavajici odhady,"));
  ASSERT_TRUE(keysThenWait({"Enter"}, "Nelze je odlozit do 'zahozeno.vlr':"));
  EXPECT_NE(t.row(8).find("Disk je plny."), std::string::npos) << t.row(8);
  t.sendKeys({"Escape"});
  ASSERT_TRUE(gone("Pokud chcete ulozit"));
  EXPECT_FALSE(fs::exists(dir / "odKRA.dat")) << "left as it was: not there";
  EXPECT_FALSE(fs::exists(dir / "zahozeno.vlr"));

  // Space freed: the night is saved under a name of the observer's.
  fs::remove(dir / "filler");
  ASSERT_TRUE(keysThenWait({"Escape"}, "Pokud chcete ulozit stavajici odhady,"));
  t.typeText("noc.dat");
  ASSERT_TRUE(keysThenWait({"Enter"}, "Hotovo."));
  ASSERT_TRUE(keysThenWait({"x"}, "Tato volba je hlavni casti tohoto"));
  EXPECT_EQ(readWholeFile(dir / "noc.dat"), NIGHT_1);
  EXPECT_FALSE(fs::exists(dir / "rozpracovano.vlr"));

  // The second night is thrown away with Enter alone: it waits in zahozeno.vlr.
  header("2000 10 16");
  ssCyg("2130", "SS Cyg      21 30  8.50  A3V4B");
  uGem();
  ASSERT_TRUE(keysThenWait({"Escape", "Escape"}, "Pokud chcete ulozit stavajici odhady,"));
  ASSERT_TRUE(keysThenWait({"Enter"}, "Tato volba je hlavni casti tohoto"));
  EXPECT_EQ(readWholeFile(dir / "zahozeno.vlr"), NIGHT_2);

  // The third is killed half way: the next start rescues it.
  header("2000 10 17");
  ssCyg("2300", "SS Cyg      23  0  8.50  A3V4B");
  ASSERT_TRUE(t.waitForText("Jmeno hvezdy:"));
  EXPECT_EQ(readWholeFile(dir / "rozpracovano.vlr"), NIGHT_3);
  t.signalProgram(SIGKILL);
  ASSERT_TRUE(t.waitForText("EXITED 1 137")) << "the first run ended only by the kill";
  ASSERT_TRUE(keysThenWait({"Enter"}, "Posledni seznam odhadu nebyl ukoncen."));
  ASSERT_TRUE(keysThenWait({"x"}, " Hlavni menu "));
  ASSERT_TRUE(keysThenWait({"Up", "Enter"}, "EXITED 2 0"));

  // Every observation in exactly one file.
  EXPECT_EQ(readWholeFile(dir / "noc.dat"), NIGHT_1);
  EXPECT_EQ(readWholeFile(dir / "zahozeno.vlr"), NIGHT_2);
  EXPECT_EQ(readWholeFile(dir / "zachrana.vlr"), NIGHT_3);
  EXPECT_FALSE(fs::exists(dir / "rozpracovano.vlr"));
  EXPECT_FALSE(fs::exists(dir / "odKRA.dat"));
  EXPECT_FALSE(fs::exists(dir / "zorlog.err")) << "nothing was fatal";
}

}  // namespace
}  // namespace zorlog
