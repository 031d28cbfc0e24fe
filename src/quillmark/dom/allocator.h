// dom::allocator: the standard-library allocator through which the document
// model places its nodes and long strings in the document's region. It bumps the
// region's cursor, rounding each block up to the strictest fundamental alignment
// so that every node and buffer is properly aligned whatever came before it, and
// never gives anything back: the memory returns when the region is destroyed.
// dom::string is the character string whose buffer (when it is too long to live
// inside the string object) comes from a region.
#ifndef QUILLMARK_DOM_ALLOCATOR_H_
#define QUILLMARK_DOM_ALLOCATOR_H_

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "base/region_allocator.h"

namespace dom {

// Every block the document model takes from a region starts at this alignment.
constexpr size_t kRegionAlignment = alignof(std::max_align_t);

// n bytes from region, aligned to kRegionAlignment. Throws std::bad_alloc and
// leaves the region unchanged when they do not fit.
inline void* region_allocate(base::RegionAllocator* region, size_t n) {
  return region->allocate_aligned(n, kRegionAlignment);
}

template <typename T>
class allocator {
 public:
  using value_type = T;

  explicit allocator(base::RegionAllocator* region) noexcept : region_(region) {}
  template <typename U>
  allocator(const allocator<U>& other) noexcept : region_(other.region()) {}

  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(region_allocate(region_, n * sizeof(T)));
  }
  // Region memory is released only with the whole region.
  void deallocate(T*, size_t) noexcept {}

  base::RegionAllocator* region() const noexcept { return region_; }

 private:
  base::RegionAllocator* region_;
};

template <typename T, typename U>
bool operator==(const allocator<T>& a, const allocator<U>& b) noexcept {
  return a.region() == b.region();
}
template <typename T, typename U>
bool operator!=(const allocator<T>& a, const allocator<U>& b) noexcept {
  return !(a == b);
}

using string = std::basic_string<char, std::char_traits<char>, allocator<char>>;

}  // namespace dom

#endif  // QUILLMARK_DOM_ALLOCATOR_H_
