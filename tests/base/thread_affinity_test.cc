#include "base/thread_affinity.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

namespace {

// Two hardware threads per core, siblings numbered n apart (0 and 4, 1 and 5...).
int sibling_four_apart(int cpu) { return cpu % 4; }
// Siblings numbered next to each other (0 and 1, 2 and 3...).
int sibling_adjacent(int cpu) { return cpu - cpu % 2; }
int no_siblings(int cpu) { return cpu; }

TEST(ThreadAffinityTest, PinningOrderPutsOneThreadOfEveryCoreFirst) {
  const struct {
    std::vector<int> allowed;
    int (*first_sibling)(int);
    std::vector<int> expected;
  } cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7}, &sibling_four_apart, {0, 1, 2, 3, 4, 5, 6, 7}},
      {{0, 1, 2, 3, 4, 5, 6, 7}, &sibling_adjacent, {0, 2, 4, 6, 1, 3, 5, 7}},
      // A restricted, unsorted set with a repeat; core 2's first thread is not allowed.
      {{7, 3, 5, 3, 1}, &sibling_adjacent, {1, 3, 5, 7}},
      {{6, 1, 4}, &no_siblings, {1, 4, 6}},
      {{}, &no_siblings, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::detail::pinning_order(c.allowed, c.first_sibling), c.expected);
  }
}

std::vector<int> allowed_of_calling_thread() {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  }
  return cpus;
}

// One process: before initialize_affinity() workers stay free, after it worker k
// runs on the k-th processor of the order (modulo their number), and
// set_default_affinity() frees the thread again.
TEST(ThreadAffinityTest, WorkersArePinnedOnlyOnceTurnedOn) {
  const std::vector<int> process_set = allowed_of_calling_thread();
  std::vector<int> seen;
  std::thread([&] {
    base::set_worker_affinity(0);
    seen = allowed_of_calling_thread();
  }).join();
  EXPECT_EQ(seen, process_set);
  EXPECT_TRUE(base::detail::pinned_processors().empty());

  base::initialize_affinity();
  const std::vector<int> order = base::detail::pinned_processors();
  ASSERT_EQ(order.size(), process_set.size());
  for (unsigned long worker : {0ul, 1ul, static_cast<unsigned long>(order.size()) + 1}) {
    std::vector<int> pinned, freed;
    std::thread([&] {
      base::set_worker_affinity(worker);
      pinned = allowed_of_calling_thread();
      base::set_default_affinity();
      freed = allowed_of_calling_thread();
    }).join();
    EXPECT_EQ(pinned, std::vector<int>{order[worker % order.size()]}) << "worker " << worker;
    EXPECT_EQ(freed, process_set) << "worker " << worker;
  }
}

// A thread narrowed to one processor (a pinned caller, `taskset`) is told so,
// and spreads no work beyond it.
TEST(ThreadAffinityTest, UsableProcessorsFollowTheCallingThreadsMask) {
  const std::vector<int> process_set = allowed_of_calling_thread();
  ASSERT_FALSE(process_set.empty());
  unsigned whole = 0, narrowed = 0;
  std::thread([&] {
    whole = base::usable_processors();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(process_set.back(), &one);
    if (sched_setaffinity(0, sizeof one, &one) == 0) narrowed = base::usable_processors();
  }).join();
  EXPECT_EQ(whole, process_set.size());
  EXPECT_EQ(narrowed, 1u);
}

}  // namespace

// The obvious spellings of yes and no are understood; anything else is
// reported instead of read as yes.
TEST(ThreadAffinityTest, PinSettingSpellings) {
  const struct {
    const char* setting;
    bool understood;
    bool pin;
  } cases[] = {
      {nullptr, true, true},  {"", true, true},      {"1", true, true},      {"yes", true, true},
      {"TRUE", true, true},   {" on ", true, true},  {"0", true, false},     {"no", true, false},
      {"false", true, false}, {"Off", true, false},  {"OFF\n", true, false}, {"2", false, false},
      {"nope", false, false}, {"0 1", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting == nullptr ? "(unset)" : c.setting);
    bool pin = !c.pin;
    EXPECT_EQ(base::parse_pin_workers(c.setting, &pin), c.understood);
    if (c.understood) {
      EXPECT_EQ(pin, c.pin);
    }
  }
}
