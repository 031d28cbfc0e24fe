// The crash backtrace every test program carries (crash_backtrace.h), seen
// from outside: each case crashes a fresh run of this program (a threadsafe
// death test re-runs it from its start, so the handler comes from start-up as
// in any suite) and checks that it ended by the signal and that its stderr names
// the function that crashed. This program is made by qm_test_suite like every
// other suite, so it also checks the -rdynamic that gives frames their names.
#include "crash_backtrace.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The crashing functions have external linkage and are never inlined, so the
// backtrace can name them. Each fault is a real one that is not undefined
// behaviour in C++: the sanitizer build would report and end the program
// before a null store or a division by zero ever faulted.
namespace crash_backtrace_test {

volatile int g_zero = 0;
volatile int g_depth_limit = -1;

__attribute__((noinline)) void write_to_protected_page() {
  void* page = mmap(nullptr, sysconf(_SC_PAGESIZE), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return;
  *static_cast<volatile int*>(page) = 1;
}

__attribute__((noinline)) void write_to_protected_page_on_worker() {
  std::thread worker(write_to_protected_page);
  worker.join();
}

// Not a tail call, and a frame of its own each time, so the stack runs out.
__attribute__((noinline)) int recurse_without_end(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  if (depth == g_depth_limit) return 0;
  return recurse_without_end(depth + 1) + frame[0];
}

__attribute__((noinline)) void overflow_main_thread_stack() {
  // An unlimited stack would first fill the address space.
  struct rlimit limit;
  getrlimit(RLIMIT_STACK, &limit);
  const rlim_t bound = 16u << 20;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > bound) limit.rlim_cur = bound;
  setrlimit(RLIMIT_STACK, &limit);
  recurse_without_end(0);
}

__attribute__((noinline)) void read_past_truncated_mapping() {
  const int fd = memfd_create("crash_backtrace_test", 0);
  const long page = sysconf(_SC_PAGESIZE);
  if (fd < 0 || ftruncate(fd, page) != 0) return;
  void* mapping = mmap(nullptr, page, PROT_READ, MAP_SHARED, fd, 0);
  if (mapping == MAP_FAILED || ftruncate(fd, 0) != 0) return;
  volatile char byte = *static_cast<volatile char*>(mapping);
  (void)byte;
}

// The processor's own division, which faults on a zero divisor.
__attribute__((noinline)) void divide_integer_by_zero() {
  int quotient = 7;
  const int divisor = g_zero;
  asm volatile("cltd\n\tidivl %1" : "+a"(quotient) : "r"(divisor) : "edx", "cc");
}

__attribute__((noinline)) void execute_undefined_instruction() { __builtin_trap(); }

__attribute__((noinline)) void abort_program() { abort(); }

}  // namespace crash_backtrace_test

namespace {

struct CrashCase {
  const char* behaviour;
  int signal_number;
  void (*crash)();
  const char* function;  // the crashing function the report must name
};

std::string signal_name(int signal_number) {
  return std::string("SIG") + sigabbrev_np(signal_number);
}

// The report's first line, then the function in a line of
// backtrace_symbols_fd: "program(_ZN...name...+0x..) [0x...]".
std::string backtrace_naming(int signal_number, const char* function) {
  return "Test program received " + signal_name(signal_number) +
         "[^\n]*; its backtrace:\n.*\\(_Z[^)+]*" + function + "[^)]*\\+0x";
}

TEST(CrashBacktraceTest,
     EachCrashEndsTheProgramByItsSignalAfterABacktraceNamingTheCrashingFunction) {
  using namespace crash_backtrace_test;
  const CrashCase kCases[] = {
      {"a write to a page that may not be written", SIGSEGV, write_to_protected_page,
       "write_to_protected_page"},
      {"the same on a thread of its own: that thread's frames", SIGSEGV,
       write_to_protected_page_on_worker, "write_to_protected_page"},
      {"a stack overflow of the main thread, reported from the alternate stack", SIGSEGV,
       overflow_main_thread_stack, "recurse_without_end"},
      {"a read of a mapped page past the end of its file", SIGBUS, read_past_truncated_mapping,
       "read_past_truncated_mapping"},
      {"an integer division by zero", SIGFPE, divide_integer_by_zero, "divide_integer_by_zero"},
      {"an undefined instruction", SIGILL, execute_undefined_instruction,
       "execute_undefined_instruction"},
      {"abort()", SIGABRT, abort_program, "abort_program"},
  };
  // A fresh process, not a fork of this one, gets its handler from start-up.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const CrashCase& c : kCases) {
    SCOPED_TRACE(c.behaviour);
    if (test_support::crash_backtrace_handles(c.signal_number)) {
      EXPECT_EXIT(c.crash(), ::testing::KilledBySignal(c.signal_number),
                  backtrace_naming(c.signal_number, c.function));
    } else {
      // Only a sanitizer may keep a signal for itself, and its report must
      // then name the function instead.
      EXPECT_TRUE(kSanitized) << "no crash backtrace for " << signal_name(c.signal_number);
      EXPECT_DEATH(c.crash(), std::string("Sanitizer.*") + c.function);
    }
  }
}

}  // namespace
