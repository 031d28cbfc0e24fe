// base::RegionAllocator: the bump region (see base/region_allocator.h).
#include "base/region_allocator.h"

#include <cstdlib>

namespace base {

RegionAllocator::RegionAllocator(size_t size)
    : size(size), start(static_cast<uint8_t*>(std::malloc(size))), cursor(start) {
  // A region whose malloc failed must grant nothing.
  if (start == nullptr) this->size = 0;
}

RegionAllocator::~RegionAllocator() { std::free(start); }

void* RegionAllocator::allocate(size_t n) {
  // Compared as remaining space so a huge n cannot wrap the sum around.
  if (n > remaining()) throw std::bad_alloc();
  uint8_t* p = cursor;
  cursor += n;
  return p;
}

void* RegionAllocator::allocate_aligned(size_t n, size_t alignment) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) throw std::bad_alloc();
  const uintptr_t address = reinterpret_cast<uintptr_t>(cursor);
  const size_t padding = static_cast<size_t>(-address & (alignment - 1));
  const size_t left = remaining();
  if (padding > left || n > left - padding) throw std::bad_alloc();
  cursor += padding;
  uint8_t* p = cursor;
  cursor += n;
  return p;
}

}  // namespace base
