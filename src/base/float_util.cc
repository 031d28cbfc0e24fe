// ULP comparisons on the IEEE 754 bit patterns. Each pattern is mapped to an
// unsigned key that grows with the value across the whole line: negative values
// (sign bit set) to their two's-complement negation, the others to the pattern
// plus the sign bit. Both zeros land on the same key, so the distance between
// keys is the number of representable steps between the values.
#include "base/float_util.h"

#include <cstdint>
#include <cstring>

namespace {

template <typename Bits>
Bits ordered_key(Bits pattern) {
  constexpr Bits kSign = Bits(1) << (sizeof(Bits) * 8 - 1);
  if (pattern & kSign) return Bits(~pattern + 1);
  return pattern | kSign;
}

// All exponent bits set and a non-zero mantissa. Read from the bits so that
// the answer holds whatever floating-point options the caller was built with.
template <typename Bits>
bool is_nan_pattern(Bits pattern, Bits exponent_mask) {
  constexpr Bits kSign = Bits(1) << (sizeof(Bits) * 8 - 1);
  return (pattern & ~kSign) > exponent_mask;
}

template <typename Bits, typename Float>
bool ulp_equal(Float a, Float b, unsigned long max_ulps, Bits exponent_mask) {
  static_assert(sizeof(Bits) == sizeof(Float), "bit pattern must match the float");
  Bits pa;
  Bits pb;
  std::memcpy(&pa, &a, sizeof(pa));
  std::memcpy(&pb, &b, sizeof(pb));
  if (is_nan_pattern(pa, exponent_mask) || is_nan_pattern(pb, exponent_mask)) return false;
  const Bits ka = ordered_key(pa);
  const Bits kb = ordered_key(pb);
  const Bits distance = ka > kb ? ka - kb : kb - ka;
  return static_cast<unsigned long long>(distance) <= max_ulps;
}

}  // namespace

bool float_eq(float a, float b, unsigned long max_ulps) {
  return ulp_equal<uint32_t>(a, b, max_ulps, 0x7F800000u);
}

bool double_eq(double a, double b, unsigned long max_ulps) {
  return ulp_equal<uint64_t>(a, b, max_ulps, 0x7FF0000000000000ull);
}
