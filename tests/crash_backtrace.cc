// The crash handler of crash_backtrace.h and its installation before main.
// Everything the handler calls is async-signal-safe (write, sigaction, raise,
// nanosleep, the gettid system call) except backtrace() itself, which is safe
// in practice once libgcc's unwinder is loaded: install_crash_backtrace()
// calls it once so that the load, which allocates, never happens in a crash.
#include "crash_backtrace.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_THREAD__)
#define QM_UNDER_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QM_UNDER_THREAD_SANITIZER 1
#endif
#endif

namespace {

struct CrashSignal {
  int number;
  const char* name;
};

constexpr CrashSignal kCrashSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},
    {SIGILL, "SIGILL"},   {SIGABRT, "SIGABRT"},
};

// Deep enough for a test body under gtest's own frames; a stack overflow fills
// all of them with the recursing function, which is what the reader needs.
constexpr int kMaxFrames = 64;

// Room for libgcc's unwinder and dladdr, with a wide margin: a report that
// overflowed its own stack would be lost.
constexpr size_t kAlternateStackSize = 256 * 1024;

// The thread that is printing a report, 0 when none is: a second thread that
// crashes meanwhile waits for the first report instead of interleaving its
// lines with it.
std::atomic<long> g_reporting_thread{0};

void write_all(const char* text, size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(STDERR_FILENO, text, length);
    if (written <= 0) return;  // stderr is gone: nothing else to say it on
    text += written;
    length -= static_cast<size_t>(written);
  }
}

void write_text(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  write_all(text, length);
}

// `value` in base 10 or 16 (with "0x"), without the locale or an allocation.
void write_number(uintptr_t value, unsigned base) {
  char digits[2 + 2 * sizeof value * 4];
  char* end = digits + sizeof digits;
  char* p = end;
  do {
    *--p = "0123456789abcdef"[value % base];
    value /= base;
  } while (value != 0);
  if (base == 16) {
    *--p = 'x';
    *--p = '0';
  }
  write_all(p, static_cast<size_t>(end - p));
}

const char* signal_name(int signal_number) {
  for (const CrashSignal& s : kCrashSignals) {
    if (s.number == signal_number) return s.name;
  }
  return "a crash signal";
}

bool is_fault(int signal_number) { return signal_number != SIGABRT; }

// Waits up to ten seconds for another thread's report, which ends the program
// when it is done; a report that hangs must not keep this crash from ending it.
void wait_for_other_report() {
  const struct timespec tick = {0, 10 * 1000 * 1000};
  for (int i = 0; i < 1000 && g_reporting_thread.load() != 0; ++i) nanosleep(&tick, nullptr);
}

// Every frame but the interrupted one holds a return address, the byte after
// its call. A call to a function that never returns (abort() after a failed
// check) can be the last instruction of its caller, and the byte after it then
// belongs to the next function in the program, whose name the frame would
// wrongly show. One byte back lands inside the call: the caller's name, and
// the call's line for addr2line. The interrupted instruction, a fault at the
// first byte of a function as a stack overflow gives, is kept as it is.
void point_into_calls(void** frames, int count, void* context) {
  uintptr_t interrupted = 0;
#if defined(__x86_64__)
  if (context != nullptr) {
    interrupted =
        static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  }
#else
  (void)context;
#endif
  for (int i = 0; i < count; ++i) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(frames[i]);
    if (address != interrupted && address != 0) frames[i] = reinterpret_cast<void*>(address - 1);
  }
}

extern "C" void report_crash(int signal_number, siginfo_t* info, void* context) {
  const long thread = ::syscall(SYS_gettid);
  long idle = 0;
  if (!g_reporting_thread.compare_exchange_strong(idle, thread)) {
    // Another thread's report ends the program; this thread crashing again
    // while it reports (abort() unblocks SIGABRT) ends it at once.
    if (idle != thread) wait_for_other_report();
  } else {
    write_text("\n*** Test program received ");
    write_text(signal_name(signal_number));
    if (is_fault(signal_number) && info != nullptr && info->si_code > 0) {
      write_text(" (fault address ");
      write_number(reinterpret_cast<uintptr_t>(info->si_addr), 16);
      write_text(")");
    }
    write_text(" on thread ");
    write_number(static_cast<uintptr_t>(thread), 10);
    write_text("; its backtrace:\n");
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    point_into_calls(frames, count, context);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    write_text("*** End of backtrace\n");
  }
  // The signal stays blocked until this handler returns; it is then delivered
  // again with its default action. A fault would recur on its own when the
  // instruction runs again, but a raise(), abort() or kill() would not.
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal_number, &fallback, nullptr);
  raise(signal_number);
}

// The main thread's alternate signal stack, which lives as long as the
// program: it is never freed, since a signal may arrive during exit, on
// whichever thread runs the static destructors. A guard page below it turns an
// overflow of the handler itself into a fault rather than a corruption.
void give_thread_alternate_stack() {
  stack_t current = {};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* block = mmap(nullptr, kAlternateStackSize + page, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return;  // handler still runs, on the thread's own stack
  mprotect(block, page, PROT_NONE);
  stack_t stack = {};
  stack.ss_sp = static_cast<char*>(block) + page;
  stack.ss_size = kAlternateStackSize;
  if (sigaltstack(&stack, nullptr) != 0) munmap(block, kAlternateStackSize + page);
}

}  // namespace

namespace test_support {

void install_crash_backtrace() {
#if !defined(QM_UNDER_THREAD_SANITIZER)
  static bool installed = false;
  if (installed) return;
  installed = true;
  void* frame[1];
  backtrace(frame, 1);
  give_thread_alternate_stack();
  struct sigaction action = {};
  action.sa_sigaction = report_crash;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // A crash signal sent from outside waits until the report is written. A
  // fault inside the handler ends the program at once by that fault's signal:
  // the kernel does that for a fault whose signal is blocked.
  sigemptyset(&action.sa_mask);
  for (const CrashSignal& s : kCrashSignals) sigaddset(&action.sa_mask, s.number);
  for (const CrashSignal& s : kCrashSignals) {
    struct sigaction current = {};
    if (sigaction(s.number, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
    sigaction(s.number, &action, nullptr);
  }
#endif
}

bool crash_backtrace_handles(int signal_number) {
  struct sigaction current = {};
  if (sigaction(signal_number, nullptr, &current) != 0) return false;
  return (current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == report_crash;
}

}  // namespace test_support

// Priority 101, the first one a program may use: the handler is in place before
// the other static initializers of the test program (GoogleTest environments,
// Qt's registrations), so a crash in one of them is reported too.
__attribute__((constructor(101))) static void install_before_main() {
  test_support::install_crash_backtrace();
}
