// Tests whose subject decides once per process (the CUDA loader, process-wide
// caches) run each scenario in a fresh child: EXPECT_IN_FRESH_PROCESS runs the
// body there and expects it to get through every CHILD_CHECK.
#ifndef TESTS_FRESH_PROCESS_H_
#define TESTS_FRESH_PROCESS_H_

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// A failed check in the child: say what and leave with status 1.
#define CHILD_CHECK(cond)                                      \
  do {                                                         \
    if (!(cond)) {                                             \
      std::fprintf(stderr, "child check failed: %s\n", #cond); \
      std::exit(1);                                            \
    }                                                          \
  } while (0)

// Runs `body` in a fresh process and expects it to exit with status 0.
#define EXPECT_IN_FRESH_PROCESS(body)               \
  do {                                              \
    GTEST_FLAG_SET(death_test_style, "threadsafe"); \
    EXPECT_EXIT(                                    \
        {                                           \
          body;                                     \
          std::exit(0);                             \
        },                                          \
        ::testing::ExitedWithCode(0), "");          \
  } while (0)

#endif  // TESTS_FRESH_PROCESS_H_
