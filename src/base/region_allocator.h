// base::RegionAllocator: one fixed region taken from malloc, carved by moving a
// cursor forward and released all at once when the region goes away. Building a
// large tree of small nodes inside a region costs one malloc and one free, and
// every allocation is a bounds check plus a pointer bump. Nothing is returned
// to the region before it is destroyed.
#ifndef BASE_REGION_ALLOCATOR_H_
#define BASE_REGION_ALLOCATOR_H_

#include <cstddef>
#include <cstdint>
#include <new>

namespace base {

class RegionAllocator {
 public:
  // Takes size bytes from malloc and puts the cursor at their start. When
  // malloc fails the region has a size of 0 and grants nothing.
  explicit RegionAllocator(size_t size);
  ~RegionAllocator();

  RegionAllocator(const RegionAllocator&) = delete;
  RegionAllocator& operator=(const RegionAllocator&) = delete;

  // Hands out the next n bytes, unpadded and unaligned, and moves the cursor on.
  // Throws std::bad_alloc, leaving the cursor where it was, when fewer than n
  // bytes remain.
  void* allocate(size_t n);

  // As allocate, but first moves the cursor up to a multiple of alignment (a
  // power of two); the padding counts against the region.
  void* allocate_aligned(size_t n, size_t alignment);

  // Bytes still free behind the cursor.
  size_t remaining() const { return size - static_cast<size_t>(cursor - start); }

  // Public so that users may carve the region themselves; such users keep
  // (cursor - start) <= size.
  size_t size;      // bytes in the region (0 when malloc failed)
  uint8_t* start;   // the region, from malloc
  uint8_t* cursor;  // the next free byte
};

// Standard-library allocator over a region, so containers and strings can live
// in it. Elements are placed at their own alignment. deallocate does nothing:
// the memory comes back when the region is destroyed.
template <typename T>
class RegionStlAllocator {
 public:
  using value_type = T;

  explicit RegionStlAllocator(RegionAllocator* region) noexcept : region_(region) {}
  template <typename U>
  RegionStlAllocator(const RegionStlAllocator<U>& other) noexcept : region_(other.region()) {}

  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(region_->allocate_aligned(n * sizeof(T), alignof(T)));
  }
  void deallocate(T*, size_t) noexcept {}

  RegionAllocator* region() const noexcept { return region_; }

 private:
  RegionAllocator* region_;
};

template <typename T, typename U>
bool operator==(const RegionStlAllocator<T>& a, const RegionStlAllocator<U>& b) noexcept {
  return a.region() == b.region();
}
template <typename T, typename U>
bool operator!=(const RegionStlAllocator<T>& a, const RegionStlAllocator<U>& b) noexcept {
  return !(a == b);
}

}  // namespace base

#endif  // BASE_REGION_ALLOCATOR_H_
