// The idle main menu: it sleeps until its clock has a new second to show or a key comes,
// and shows the screen again only when something on it changed.
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "shell/zorlog_program.h"
#include "tests/support/session_bench.h"

namespace zorlog {
namespace {

constexpr long MS_PER_SECOND = 1000, MS_PER_MINUTE = 60 * MS_PER_SECOND, MS_PER_HOUR = 60 * MS_PER_MINUTE;

// A clock that runs only when told to, to the millisecond (shown to the hundredth).
class SteppingClock : public Clock {
 public:
  explicit SteppingClock(long msOfDay) : ms_(msOfDay) {}
  void advance(long ms) { ms_ += ms; }
  void wait(int milliseconds) override { advance(milliseconds); }
  DateTime now() const override {
    DateTime t{2000, 10, 15};
    t.hour = static_cast<int>(ms_ / MS_PER_HOUR);
    t.minute = static_cast<int>(ms_ % MS_PER_HOUR / MS_PER_MINUTE);
    t.second = static_cast<int>(ms_ % MS_PER_MINUTE / MS_PER_SECOND);
    t.hundredths = static_cast<int>(ms_ % MS_PER_SECOND / 10);
    return t;
  }

 private:
  long ms_;
};

// One thing that happens while the program waits for a key: the wait runs out (the clock
// runs on by the whole wait), or a key comes after `afterMs`.
struct Happening {
  Key key;  // none: the wait runs out
  long afterMs = 0;
};

// Notes every key wait with its length and every screen shown, and lets the clock run for
// as long as each wait lasted. After the happenings: Up and Enter, which end the program
// from the menu ("Konec programu" is the item above the first).
class IdleConsole : public Console {
 public:
  IdleConsole(SteppingClock& clock, std::vector<Happening> happenings)
      : clock_(clock), happenings_(std::move(happenings)) {
    happenings_.push_back({Key::UP});
    happenings_.push_back({Key::ENTER});
  }
  void show(const CellGrid& grid) override { shown.push_back(grid); }
  Key readKey(int timeoutMs) override {
    waits.push_back(timeoutMs);
    if (next_ >= happenings_.size()) throw KeysExhausted{};
    const Happening& h = happenings_[next_++];
    clock_.advance(h.key.none() ? timeoutMs : h.afterMs);
    return h.key;
  }
  void bell() override {}

  std::vector<int> waits;
  std::vector<CellGrid> shown;

 private:
  SteppingClock& clock_;
  std::vector<Happening> happenings_;
  size_t next_ = 0;
};

struct IdleMenuTest : ::testing::Test {
  Bench bench;
  IdleMenuTest() { bench.installProgram(); }
  // Runs zorlog on `console` with `clock`; the program must end through the menu.
  void run(IdleConsole& console) {
    ZorlogProgram program(console, bench.sound, clockRef(), bench.disk);
    const RunResult result = program.run();
    ASSERT_FALSE(result.keysExhausted);
    ASSERT_EQ(result.status, 0);
  }
  SteppingClock& clockRef() { return *clock; }
  std::unique_ptr<SteppingClock> clock;
};

std::vector<std::string> clockTexts(const std::vector<CellGrid>& shown) {
  std::vector<std::string> texts;
  for (const CellGrid& g : shown) texts.push_back(g.text(1, 70, 8));
  return texts;
}

TEST_F(IdleMenuTest, WakesOncePerSecondAndShowsEachSecond) {
  // 21:03:57.37: the clock shows 21:03:57 until the half second, then 21:03:58.
  clock = std::make_unique<SteppingClock>(21 * MS_PER_HOUR + 3 * MS_PER_MINUTE + 57 * MS_PER_SECOND + 370);
  IdleConsole console(*clock, std::vector<Happening>(10));
  run(console);

  // Ten waits ran out: the first until the shown second turned, then a second each.
  const std::vector<int> idle(console.waits.begin(), console.waits.begin() + 10);
  EXPECT_EQ(idle, (std::vector<int>{130, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}));
  // The menu as drawn, then once after every wake-up, every second shown once.
  const std::vector<std::string> texts = clockTexts(console.shown);
  ASSERT_GE(texts.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 11),
            (std::vector<std::string>{"21:03:57", "21:03:58", "21:03:59", "21:04:00", "21:04:01", "21:04:02",
                                      "21:04:03", "21:04:04", "21:04:05", "21:04:06", "21:04:07"}));
  // The dated day fraction follows the minute.
  EXPECT_EQ(console.shown[2].text(1, 3, 14), "2000-10-15.877");
  EXPECT_EQ(console.shown[3].text(1, 3, 14), "2000-10-15.878");
}

TEST_F(IdleMenuTest, AKeyThatChangesNothingShowsNothingAndTheWaitGoesOnToTheSecond) {
  clock = std::make_unique<SteppingClock>(21 * MS_PER_HOUR + 3 * MS_PER_MINUTE + 44 * MS_PER_SECOND);
  // The wait runs out (21:03:44.50, "21:03:45"); "x" comes 300 ms later, then Tab 100 ms
  // after that; the menu ignores both; the rest of the second passes.
  IdleConsole console(*clock, {{}, {Key('x'), 300}, {Key::TAB, 100}, {}});
  run(console);
  ASSERT_GE(console.waits.size(), 4u);
  EXPECT_EQ(std::vector<int>(console.waits.begin(), console.waits.begin() + 4),
            (std::vector<int>{500, 1000, 700, 600}));
  // Shown: the drawn menu, 21:03:45, 21:03:46; nothing for the two ignored keys.
  const std::vector<std::string> texts = clockTexts(console.shown);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
            (std::vector<std::string>{"21:03:44", "21:03:45", "21:03:46"}));
  EXPECT_EQ(console.shown.size(), 5u) << "then for the Up key's highlight, and the screen cleared at the end";
}

}  // namespace
}  // namespace zorlog
