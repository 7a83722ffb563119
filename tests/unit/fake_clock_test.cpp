/*
 * Checks that one FakeClock::Advance moves the monotonic count and the local wall time together,
 * carrying across midnight into the next day.
 */
#include <gtest/gtest.h>

#include "platform/fake/fake_system.h"

namespace {

TEST(FakeClock, AdvancesMonotonicAndWallClockAcrossMidnight) {
  vq::fake::FakeClock clock;
  clock.local = {2026, 12, 14, 23, 59, 59, 500};
  clock.Advance(1000);
  EXPECT_EQ(clock.MonotonicMs(), 1000);
  EXPECT_EQ(clock.Now().day, 15);
  EXPECT_EQ(clock.Now().hour, 0);
  EXPECT_EQ(clock.Now().second, 0);
  EXPECT_EQ(clock.Now().millisecond, 500);
}

}  // namespace
