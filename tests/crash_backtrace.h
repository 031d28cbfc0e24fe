// A backtrace on stderr when a test program crashes. Every test program that
// qm_test_suite makes links crash_backtrace.cc, which installs the handler
// before any other static initializer of the program runs, so a crash that
// happens once in a hundred runs leaves more than a bare "SEGFAULT" in the CI
// log. On SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT the handler writes one
// line naming the signal and the thread, then the crashing thread's frames
// (backtrace_symbols_fd: "program(mangled_name+0xoffset) [address]"; the test
// programs are linked with -rdynamic so their own functions have names, pipe
// the lines through c++filt to demangle them, and use addr2line on static
// functions, which show as offsets only). Then the signal's default action
// follows, so the program still ends by that signal (a core dump, CTest's
// "SEGFAULT" or "Subprocess aborted", a death test's KilledBySignal).
//
// What it does not cover, on purpose or by necessity:
// - Only the main thread gets an alternate signal stack. A stack overflow on
//   another thread faults again inside the handler, and the kernel then ends
//   the program by SIGSEGV without a backtrace.
// - A signal whose action is not the default at start-up is left to whoever
//   set it: AddressSanitizer keeps its own report of SEGV, BUS and FPE. Under
//   ThreadSanitizer nothing is installed (its interceptors hide its own
//   handlers and it reports deadly signals itself).
// - A library that later puts its own handler in place (the web engine, LLVM
//   in the OpenCL runtime) decides for itself whether ours still runs.
// - Names come from the dynamic symbol table: inlined frames do not appear.
// The user-facing programs never link this.
#ifndef TESTS_CRASH_BACKTRACE_H_
#define TESTS_CRASH_BACKTRACE_H_

namespace test_support {

// Installs the handler for each crash signal whose action is still the
// default and gives the calling thread an alternate signal stack unless it
// has one. Called once per program by crash_backtrace.cc before main; a
// second call changes nothing.
void install_crash_backtrace();

// True when the handler is what runs on `signal_number` in this process now.
bool crash_backtrace_handles(int signal_number);

}  // namespace test_support

#endif  // TESTS_CRASH_BACKTRACE_H_
