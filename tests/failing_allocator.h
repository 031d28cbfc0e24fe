// Allocation failures on demand, for the test programs that link
// failing_allocator.cc (it replaces the global operator new of the whole
// program). Unlimited, the replacement is malloc and free. Sanitizer builds keep
// their own allocator: there nothing fails on demand, and the tests that need
// it are left out.
#ifndef TESTS_FAILING_ALLOCATOR_H_
#define TESTS_FAILING_ALLOCATOR_H_

namespace test_support {

// How many more operator new calls may succeed on the calling thread before
// each one throws std::bad_alloc; -1 (every thread's start) means any number.
void set_allocations_left(int count);

// How many operator new calls have failed on purpose so far, on any thread.
int failed_allocations();

}  // namespace test_support

#endif  // TESTS_FAILING_ALLOCATOR_H_
