// Shared by the libFuzzer targets in this directory: the check that stops a run
// when a property of the code under test does not hold, and the start-up that
// keeps the engine's log lines out of the fuzzer's output. A failed check aborts,
// which libFuzzer reports as a crash and saves the input that caused it.
#ifndef TESTS_FUZZ_FUZZ_SUPPORT_H_
#define TESTS_FUZZ_FUZZ_SUPPORT_H_

#include <cstdio>
#include <cstdlib>

#include "base/logging.h"

#define FUZZ_CHECK(cond)                                          \
  do {                                                            \
    if (!(cond)) ::fuzz::check_failed(__FILE__, __LINE__, #cond); \
  } while (0)

namespace fuzz {

[[noreturn]] inline void check_failed(const char* file, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: fuzz property failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

// Bad input is expected to be logged at ERROR (and templates log soft asserts);
// millions of such lines would only slow the run and bury the fuzzer's report.
inline void quiet_logging() { logging::SetMinLogLevel(logging::kFatal + 1); }

}  // namespace fuzz

#endif  // TESTS_FUZZ_FUZZ_SUPPORT_H_
