// The aligned allocator behind base/alloc.h. Layout of a block of len bytes at
// alignment a: malloc(len + a + 15); the returned address p is (underlying + a +
// 15) rounded down to a multiple of a, so p lies at least 16 bytes into the
// block and len bytes remain behind it; p - 16 holds len (64-bit), p - 8 holds
// the underlying address.
#include "base/alloc.h"

#include <cstdlib>
#include <cstring>

#include "base/logging.h"

namespace base {

namespace detail {

namespace {

// Room needed in front of the returned address for the two bookkeeping words.
constexpr size_t kHeaderBytes = 16;

}  // namespace

uint8_t* alloc(size_t len, size_t alignment) {
  QM_ASSERT(alignment != 0);
  if (alignment == 0) return nullptr;
  // len + alignment + 15 must not wrap around, or malloc would hand back a
  // block far smaller than the caller is about to write.
  constexpr size_t kSlack = kHeaderBytes - 1;
  if (alignment > SIZE_MAX - kSlack || len > SIZE_MAX - kSlack - alignment) return nullptr;

  uint8_t* underlying = static_cast<uint8_t*>(std::malloc(len + alignment + kSlack));
  if (underlying == nullptr) return nullptr;

  uintptr_t address = reinterpret_cast<uintptr_t>(underlying) + alignment + kSlack;
  // Rounding by remainder rather than by mask keeps the block sound even for an
  // alignment that is not a power of two.
  address -= address % alignment;
  uint8_t* p = reinterpret_cast<uint8_t*>(address);

  // The words below p are only 8-byte aligned when the alignment is, so they
  // are written bytewise.
  const uint64_t length = len;
  std::memcpy(p - 16, &length, sizeof(length));
  std::memcpy(p - 8, &underlying, sizeof(underlying));
  return p;
}

void Deleter::operator()(void* p) const { base::free(p); }

}  // namespace detail

void free(void* p) {
  if (p == nullptr) return;
  void* underlying;
  std::memcpy(&underlying, static_cast<uint8_t*>(p) - 8, sizeof(underlying));
  std::free(underlying);
}

}  // namespace base
