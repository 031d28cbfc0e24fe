// Aligned allocation for large numeric buffers (images, matrices, signal buffers,
// GPU upload areas). Blocks come from malloc with room to round the address up to
// the requested alignment; the two 8-byte words just below the returned address
// keep the block's length and the underlying malloc address, so base::free can
// find the real block again. Never hand such a block to the C library's free.
#ifndef BASE_ALLOC_H_
#define BASE_ALLOC_H_

#include <cstddef>
#include <cstdint>
#include <memory>

namespace base {

namespace detail {

// Returns len usable bytes at an address divisible by alignment (a non-zero
// power of two: 16, 32 or 64 for SIMD buffers, 1 for plain bytes), or null when
// memory is exhausted or len + alignment + 15 does not fit in a size_t. An
// alignment of 0 is a programming error: it is reported by an assertion and
// the call returns null. The block must be released with base::free.
uint8_t* alloc(size_t len, size_t alignment);

// Deleter for owning smart pointers to blocks from alloc(); does what
// base::free does.
struct Deleter {
  void operator()(void* p) const;
};

}  // namespace detail

// Releases a block from detail::alloc through the address stored below it.
// A null pointer does nothing.
void free(void* p);

// An owning pointer to an aligned array of T.
template <typename T>
using AlignedArray = std::unique_ptr<T[], detail::Deleter>;

// count elements of T, aligned; null when the byte count overflows or memory is
// exhausted. The elements are not initialised, so T should be a trivial type.
template <typename T>
T* alloc(size_t count, size_t alignment) {
  if (count > SIZE_MAX / sizeof(T)) return nullptr;
  return reinterpret_cast<T*>(detail::alloc(count * sizeof(T), alignment));
}

}  // namespace base

#endif  // BASE_ALLOC_H_
