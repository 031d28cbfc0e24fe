// Barrier: it holds count threads, opens on the next arrival with exactly one
// true answer, and is reusable at once by threads that race into the next
// generation.
#include "base/barrier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(BarrierTest, OpensOnTheFourthArrivalOfBarrierThree) {
  Barrier barrier(3);
  std::atomic<int> returned{0};
  std::atomic<int> trues{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) {
    threads.emplace_back([&] {
      if (barrier.wait()) ++trues;
      ++returned;
    });
  }
  // Three arrivals are not enough: nobody may come back, however long we wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(0, returned.load());

  const bool mine = barrier.wait();
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(3, returned.load());
  EXPECT_EQ(1, trues.load() + (mine ? 1 : 0));

  // The next four arrivals form the next generation.
  threads.clear();
  trues = 0;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      if (barrier.wait()) ++trues;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(1, trues.load());
}

TEST(BarrierTest, ZeroCountNeverBlocks) {
  Barrier barrier(0);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(barrier.wait());
}

// Threads go straight from one generation to the next. Each writes its round
// before arriving; once released, every thread must see every other thread's
// round, and each round has exactly one opener.
TEST(BarrierTest, ReusableAcrossManyGenerations) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 300;
  Barrier barrier(kThreads - 1);
  std::atomic<int> round_of[kThreads];
  std::atomic<int> openers[kRounds];
  for (auto& r : round_of) r = -1;
  for (auto& o : openers) o = 0;
  std::atomic<int> stale{0};

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        round_of[t] = round;
        if (barrier.wait()) ++openers[round];
        for (int other = 0; other < kThreads; ++other) {
          if (round_of[other].load() < round) ++stale;
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(0, stale.load());
  for (int round = 0; round < kRounds; ++round) {
    EXPECT_EQ(1, openers[round].load()) << "round " << round;
  }
}

}  // namespace
