#include "archive/read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace zorlog {
namespace {

// Sends `count` numbered lines, each refused with its number as its fault.
ReadAhead::Read numbered(int count, std::atomic<int>* sent = nullptr, bool whole = true) {
  return [=](const ReadAhead::Send& send) {
    for (int i = 1; i <= count; ++i) {
      send({i, 10, std::nullopt, std::to_string(i)});
      if (sent) ++*sent;
    }
    return whole;
  };
}

TEST(ReadAhead, GivesEveryLineInOrderAndHowTheReadingEnded) {
  for (const int count : {0, 1, int(ReadAhead::BATCH), int(ReadAhead::BATCH) * 9 + 7}) {
    for (const bool whole : {true, false}) {
      ReadAhead reading(numbered(count, nullptr, whole));
      int expected = 1;
      for (std::vector<ReadLine> batch = reading.next(); !batch.empty(); batch = reading.next())
        for (const ReadLine& line : batch) {
          EXPECT_EQ(line.number, expected);
          EXPECT_EQ(line.fault, std::to_string(expected));
          ++expected;
        }
      EXPECT_EQ(expected, count + 1);
      EXPECT_EQ(reading.whole(), whole);
    }
  }
}

TEST(ReadAhead, ReadsOnlyAFewBatchesAheadAndStopsWhenTheStoringStops) {
  std::atomic<int> sent = 0;
  {
    ReadAhead reading(numbered(1000000, &sent));
    EXPECT_EQ(reading.next().size(), ReadAhead::BATCH);
    // The reading waits with at most WAITING batches and the one it fills.
    while (sent < int((ReadAhead::WAITING + 1) * ReadAhead::BATCH)) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(sent, int((ReadAhead::WAITING + 2) * ReadAhead::BATCH));
  }
  // Gone with the object: the reading did not go on to the end.
  EXPECT_LT(sent, 1000000);
}

TEST(ReadAhead, WhatTheReadingThrowsIsThrownToTheStoring) {
  ReadAhead reading([](const ReadAhead::Send& send) -> bool {
    send({1, 10, std::nullopt, "x"});
    throw std::runtime_error("cannot read");
  });
  EXPECT_EQ(reading.next().size(), 1u);
  EXPECT_TRUE(reading.next().empty());
  EXPECT_THROW(reading.whole(), std::runtime_error);
}

}  // namespace
}  // namespace zorlog
