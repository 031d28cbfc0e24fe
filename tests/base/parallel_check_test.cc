// first_failure: whatever the thread count, start order and timing, it answers
// what the plain loop answers (the lowest failing item, every item below it
// checked); a check that throws only beside others is believed only alone; and
// the work really is spread over threads that are gone when it returns.
#include "base/parallel_check.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <new>
#include <numeric>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fresh_process.h"

namespace {

using base::CheckOutcome;
using base::first_failure;

// Items that fail (with "bad <item>") are in `failing`; item i takes delay[i]
// microseconds, so later items may finish before earlier ones. Records which
// items were checked.
struct Items {
  std::set<size_t> failing;
  std::vector<int> delay_us;
  std::mutex mutex;
  std::set<size_t> checked;

  std::string check(size_t item) {
    if (!delay_us.empty()) std::this_thread::sleep_for(std::chrono::microseconds(delay_us[item]));
    {
      std::lock_guard<std::mutex> lock(mutex);
      checked.insert(item);
    }
    return failing.count(item) ? "bad " + std::to_string(item) : "";
  }
};

std::vector<size_t> descending(size_t count) {
  std::vector<size_t> order(count);
  std::iota(order.rbegin(), order.rend(), size_t{0});
  return order;
}

TEST(ParallelCheckTest, AnswersThePlainLoopsAnswerForEveryThreadCountAndOrder) {
  const struct {
    const char* what;
    size_t count;
    std::set<size_t> failing;
  } cases[] = {
      {"no items", 0, {}},
      {"all pass", 40, {}},
      {"first item fails", 40, {0}},
      {"last item fails", 40, {39}},
      {"several fail", 40, {7, 8, 23, 39}},
      {"every item fails", 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"one item, failing", 1, {0}},
  };
  std::mt19937 random(17);
  for (const auto& c : cases) {
    for (unsigned threads : {1u, 2u, 3u, 8u, 0u, 64u}) {
      for (bool late_first : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads) +
                     (late_first ? ", last item started first" : ""));
        Items items;
        items.failing = c.failing;
        // The failing items finish fast and the others slowly, so that a
        // later failure is usually seen before an earlier one.
        for (size_t i = 0; i < c.count; ++i) {
          items.delay_us.push_back(c.failing.count(i) ? 0 : 200 + random() % 800);
        }
        const CheckOutcome outcome = first_failure(
            c.count, [&](size_t i) { return items.check(i); }, threads,
            late_first ? descending(c.count) : std::vector<size_t>{});
        EXPECT_EQ(outcome.passed, c.failing.empty());
        const size_t first = c.failing.empty() ? c.count : *c.failing.begin();
        if (!c.failing.empty()) {
          EXPECT_EQ(outcome.item, first);
          EXPECT_EQ(outcome.why, "bad " + std::to_string(first));
        }
        for (size_t i = 0; i <= first && i < c.count; ++i) {
          EXPECT_EQ(items.checked.count(i), 1u) << "item " << i << " was not checked";
        }
        // The plain loop stops at the first failure.
        if (threads == 1) {
          EXPECT_EQ(items.checked.size(), std::min(first + 1, c.count));
        }
      }
    }
  }
}

// An item that runs out of memory only while others are being checked passes
// when checked again alone; one that throws alone too throws out, unless a
// lower item failed, as in the plain loop.
TEST(ParallelCheckTest, ACheckThatThrowsIsBelievedOnlyAlone) {
  const struct {
    const char* what;
    std::set<size_t> throw_beside_others;  // bad_alloc while another check runs
    std::set<size_t> throw_always;         // std::runtime_error every time
    std::set<size_t> failing;
    bool passed;
    size_t item;   // the answer when !passed and nothing escapes
    bool escapes;  // the runtime_error leaves first_failure
  } cases[] = {
      {"shortage beside others only", {3, 20}, {}, {}, true, 0, false},
      {"shortage beside others, then a failure", {3}, {}, {9}, false, 9, false},
      {"throws alone too", {}, {5}, {}, false, 0, true},
      {"throws below a failure", {}, {5}, {9}, false, 0, true},
      {"failure below a throw", {}, {9}, {5}, false, 5, false},
  };
  for (const auto& c : cases) {
    for (unsigned threads : {1u, 4u}) {
      SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
      std::atomic<int> running{0};
      auto check = [&](size_t item) -> std::string {
        ++running;
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        const bool beside_others = running.load() > 1;
        --running;
        if (c.throw_beside_others.count(item) && beside_others) throw std::bad_alloc();
        if (c.throw_always.count(item)) throw std::runtime_error("throws " + std::to_string(item));
        return c.failing.count(item) ? "bad" : "";
      };
      bool escaped = false;
      CheckOutcome outcome;
      try {
        outcome = first_failure(30, check, threads);
      } catch (const std::runtime_error& e) {
        escaped = true;
        EXPECT_EQ(std::string(e.what()), "throws " + std::to_string(*c.throw_always.begin()));
      }
      EXPECT_EQ(escaped, c.escapes);
      if (!escaped) {
        EXPECT_EQ(outcome.passed, c.passed);
        if (!c.passed) {
          EXPECT_EQ(outcome.item, c.item);
        }
      }
    }
  }
}

// Several threads check at once, never more than asked for, and all of them
// have ended when the call returns (none is left to touch the items).
TEST(ParallelCheckTest, SpreadsOverTheThreadsAskedForAndKeepsNone) {
  for (unsigned threads : {2u, 4u}) {
    SCOPED_TRACE(threads);
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    std::atomic<int> after_return{0};
    std::atomic<bool> returned{false};
    std::mutex mutex;
    std::set<std::thread::id> ids;
    const CheckOutcome outcome = first_failure(
        32,
        [&](size_t) -> std::string {
          if (returned) ++after_return;
          const int now = ++running;
          int seen = most.load();
          while (now > seen && !most.compare_exchange_weak(seen, now)) {
          }
          {
            std::lock_guard<std::mutex> lock(mutex);
            ids.insert(std::this_thread::get_id());
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          --running;
          return "";
        },
        threads);
    returned = true;
    EXPECT_TRUE(outcome.passed);
    EXPECT_GT(most.load(), 1);
    EXPECT_LE(most.load(), static_cast<int>(threads));
    EXPECT_LE(ids.size(), threads);
    EXPECT_EQ(running.load(), 0);
    EXPECT_EQ(after_return.load(), 0);
  }
}

TEST(ParallelCheckTest, OneThreadIsTheCallersOwn) {
  std::set<std::thread::id> ids;
  first_failure(
      10,
      [&](size_t) {
        ids.insert(std::this_thread::get_id());
        return std::string();
      },
      1);
  EXPECT_EQ(ids, std::set<std::thread::id>{std::this_thread::get_id()});
}

// Under an address-space limit the default is the caller's thread alone: each
// thread would keep an arena's reservation of the room the limit leaves. Asked
// for threads, the caller still gets them.
TEST(ParallelCheckTest, UnderAnAddressSpaceLimitTheDefaultIsTheCallersThreadAlone) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start threads under an address-space limit";
#endif
  EXPECT_IN_FRESH_PROCESS({
    struct rlimit limit;
    CHILD_CHECK(getrlimit(RLIMIT_AS, &limit) == 0);
    limit.rlim_cur = rlim_t{64} << 30;  // far more than the test uses
    if (limit.rlim_max != RLIM_INFINITY) limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max);
    CHILD_CHECK(setrlimit(RLIMIT_AS, &limit) == 0);
    for (unsigned threads : {0u, 4u}) {
      std::atomic<int> running{0};
      std::atomic<int> most{0};
      first_failure(
          32,
          [&](size_t) -> std::string {
            const int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --running;
            return "";
          },
          threads);
      CHILD_CHECK((most.load() == 1) == (threads == 0));
    }
  });
}

TEST(ParallelCheckDeathTest, AStartOrderThatLeavesAnItemOutIsAProgrammingError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto pass = [](size_t) { return std::string(); };
  EXPECT_DEATH(first_failure(3, pass, 2, {0, 1, 1}), "");
  EXPECT_DEATH(first_failure(3, pass, 2, {0, 1}), "");
}

}  // namespace
