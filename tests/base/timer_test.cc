// Timer: the zeroed and frozen states, the clock's unit, and the "hh:mm:ss"
// texts including hours beyond two digits and out-of-range inputs.
#include "base/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "base/logging.h"

namespace {

// A Timer that has never run and one that has been reset must both look the same: not running,
// exactly 0.0 seconds, and the all-zero text.
TEST(TimerTest, NeverStartedAndResetAreZero) {
  Timer timer;
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(0.0, timer.elapsed());
  EXPECT_EQ("00:00:00", timer.elapsed_string());

  timer.start();
  // The 1 ms sleep makes the elapsed time strictly positive, so the reset that follows is seen to
  // clear accumulated time rather than an empty timer.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  timer.stop();
  EXPECT_GT(timer.elapsed(), 0.0);
  timer.reset();
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(0.0, timer.elapsed());

  // reset also stops a running timer.
  timer.start();
  timer.reset();
  EXPECT_FALSE(timer.running());
  EXPECT_EQ(0.0, timer.elapsed());
}

TEST(TimerTest, ElapsedGrowsWhileRunningAndFreezesOnStop) {
  Timer timer;
  timer.start();
  EXPECT_TRUE(timer.running());
  // Five milliseconds of sleep must show as at least 0.005, which ties elapsed() to seconds while
  // the timer runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const double running = timer.elapsed();
  EXPECT_GE(running, 0.005);
  EXPECT_GE(timer.elapsed(), running);
  timer.stop();
  const double frozen = timer.elapsed();
  EXPECT_GE(frozen, running);
  // After stop the value must not move at all: exact equality across a 2 ms sleep shows a stopped
  // timer no longer follows the clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(frozen, timer.elapsed());
}

TEST(TimerTest, NowIsTheMonotonicClockInSeconds) {
  Timer timer;
  // TickCount() is read as nanoseconds (times 1e-9), and now() must fall between two such
  // readings.
  const double before = static_cast<double>(logging::TickCount()) * 1e-9;
  const double now = timer.now();
  const double after = static_cast<double>(logging::TickCount()) * 1e-9;
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

TEST(TimerTest, ElapsedStringOfSeconds) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Fractions are dropped (59.999 gives 00:00:59), hours do not wrap at 24, and 3725.9 is 3600 + 2
  // * 60 + 5.9, so 01:02:05. The top value 2147483647 is 596523 * 3600 + 847, and 847 is 14 * 60 +
  // 7.
  const Case cases[] = {
      {0.0, "00:00:00"},
      {0.999, "00:00:00"},
      {59.999, "00:00:59"},
      {60.0, "00:01:00"},
      {3725.9, "01:02:05"},
      {86399.0, "23:59:59"},
      {86400.0, "24:00:00"},
      {360000.0, "100:00:00"},
      {2147483647.0, "596523:14:07"},
      // Out of the callers' range: held at the ends instead of overflowing.
      {-5.0, "00:00:00"},
      {1e300, "596523:14:07"},
      {std::numeric_limits<double>::infinity(), "596523:14:07"},
      {std::nan(""), "00:00:00"},
  };
  for (const Case& c : cases) {
    // The static overload formats any number of seconds without a running Timer.
    EXPECT_EQ(c.text, Timer::elapsed_string(c.seconds)) << c.seconds;
  }
}

}  // namespace
