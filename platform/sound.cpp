#include "platform/sound.h"

#include <chrono>
#include <thread>

#include "platform/console.h"

namespace zorlog {

void ConsoleSound::beep() { console_.bell(); }

void ConsoleSound::playTune(const std::vector<Note>& notes) {
  for (const Note& n : notes) {
    if (n.frequency > 0) console_.bell();
    if (wait_) std::this_thread::sleep_for(std::chrono::milliseconds(n.milliseconds));
  }
}

}  // namespace zorlog
