// The replacement operator new of failing_allocator.h.
#include "failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
thread_local int allocations_left = -1;
std::atomic<int> failed_count{0};
}  // namespace

namespace test_support {

void set_allocations_left(int count) { allocations_left = count; }
int failed_allocations() { return failed_count.load(); }

}  // namespace test_support

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
  if (allocations_left == 0) {
    ++failed_count;
    throw std::bad_alloc();
  }
  if (allocations_left > 0) --allocations_left;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// GCC takes free() here for a mismatch with new: it is the malloc above.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif
