#include "platform/sound.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <chrono>
#include <thread>

#include "platform/console.h"

namespace zorlog {

namespace {
// The speaker's timer counts at this rate; a tone is given as the count of one period.
constexpr long TIMER_HZ = 1193180;
}  // namespace

std::unique_ptr<ConsoleSpeaker> ConsoleSpeaker::open(int fd) {
  int mode = 0;
  if (ioctl(fd, KDGETMODE, &mode) != 0) return nullptr;  // no virtual console
  // Silencing the speaker asks for the same right as sounding it.
  if (ioctl(fd, KIOCSOUND, 0) != 0) return nullptr;
  return std::unique_ptr<ConsoleSpeaker>(new ConsoleSpeaker(fd));
}

bool ConsoleSpeaker::tone(int frequency, int milliseconds) {
  if (frequency <= 0 || milliseconds <= 0) return true;
  const long period = TIMER_HZ / frequency;
  const unsigned long length = static_cast<unsigned long>(milliseconds) & 0xffff;
  return ioctl(fd_, KDMKTONE, (length << 16) | (static_cast<unsigned long>(period) & 0xffff)) == 0;
}

void ConsoleSound::beep() { console_.bell(); }

void ConsoleSound::playTune(const std::vector<Note>& notes) {
  for (const Note& n : notes) {
    // A tone sounds for seven eighths of its note, so that two equal notes stay two.
    if (n.frequency > 0 && !(speaker_ && speaker_->tone(n.frequency, n.milliseconds * 7 / 8))) console_.bell();
    if (wait_) std::this_thread::sleep_for(std::chrono::milliseconds(n.milliseconds));
  }
}

}  // namespace zorlog
