/*
 * Checks that a tune without a speaker falls back to bells on a scripted console, and that
 * descriptors without a Linux virtual console yield no speaker.
 */
#include "platform/sound.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/scripted_console.h"

namespace zorlog {
namespace {

TEST(ConsoleSound, ATuneWithoutASpeakerRingsOneBellPerSoundingNote) {
  ScriptedConsole console;
  ConsoleSound sound(console, false);
  // 262 and 330 Hz ring one bell each; the two rests, with frequency 0, ring none.
  sound.playTune({{262, 200}, {0, 200}, {330, 200}, {0, 100}});
  EXPECT_EQ(console.bells(), 2);
  sound.beep();
  EXPECT_EQ(console.bells(), 3);
}

TEST(ConsoleSpeaker, IsThereOnlyOnALinuxConsole) {
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(devNull, 0);
  EXPECT_EQ(ConsoleSpeaker::open(devNull), nullptr);
  close(devNull);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  EXPECT_EQ(ConsoleSpeaker::open(pipeEnds[1]), nullptr);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

}  // namespace
}  // namespace zorlog
