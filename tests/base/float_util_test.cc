// float_eq and double_eq: distances in representable steps across zero, the
// subnormals and infinity, and NaN never equal.
#include "base/float_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// An empty fixture; the typed tests get their per-type behaviour from TypeParam.
template <typename T>
class UlpTest : public ::testing::Test {};

// FloatOps and DoubleOps give float_eq and double_eq one shared eq interface, so each typed test
// runs for float and for double.
struct FloatOps {
  using Type = float;
  static bool eq(float a, float b, unsigned long ulps) { return float_eq(a, b, ulps); }
};
struct DoubleOps {
  using Type = double;
  static bool eq(double a, double b, unsigned long ulps) { return double_eq(a, b, ulps); }
};

using Kinds = ::testing::Types<FloatOps, DoubleOps>;
TYPED_TEST_SUITE(UlpTest, Kinds);

TYPED_TEST(UlpTest, ZerosAreEqual) {
  using T = typename TypeParam::Type;
  // +0 and -0 compare equal even with a tolerance of 0, in either order.
  EXPECT_TRUE(TypeParam::eq(T(0), -T(0), 0));
  EXPECT_TRUE(TypeParam::eq(-T(0), T(0), 0));
  EXPECT_TRUE(TypeParam::eq(T(1.5), T(1.5), 0));
}

TYPED_TEST(UlpTest, NeighboursAreOneStepApart) {
  using T = typename TypeParam::Type;
  const T one = T(1);
  // The next representable value above 1, exactly one step away.
  const T next = std::nextafter(one, T(2));
  EXPECT_FALSE(TypeParam::eq(one, next, 0));
  EXPECT_TRUE(TypeParam::eq(one, next, 1));
  EXPECT_TRUE(TypeParam::eq(next, one, 1));

  const T below = std::nextafter(one, T(0));
  // From just below 1 to just above 1 is two steps, so a tolerance of 1 is not enough.
  EXPECT_FALSE(TypeParam::eq(below, next, 1));
  EXPECT_TRUE(TypeParam::eq(below, next, 2));

  // Negative values count the same way.
  EXPECT_TRUE(TypeParam::eq(-one, std::nextafter(-one, T(-2)), 1));
  EXPECT_FALSE(TypeParam::eq(-one, std::nextafter(-one, T(-2)), 0));
  // Opposite signs are far apart.
  EXPECT_FALSE(TypeParam::eq(one, -one, 1000));
}

TYPED_TEST(UlpTest, AcrossZeroAndSubnormals) {
  using T = typename TypeParam::Type;
  const T tiny = std::numeric_limits<T>::denorm_min();
  // denorm_min and its negative are one step either side of zero, two steps apart, so +0 and -0
  // count as a single point.
  EXPECT_TRUE(TypeParam::eq(tiny, -tiny, 2));
  EXPECT_FALSE(TypeParam::eq(tiny, -tiny, 1));
  EXPECT_TRUE(TypeParam::eq(tiny, T(0), 1));
  EXPECT_TRUE(TypeParam::eq(-tiny, T(0), 1));
}

TYPED_TEST(UlpTest, InfinityIsAnEndPoint) {
  using T = typename TypeParam::Type;
  const T inf = std::numeric_limits<T>::infinity();
  const T max = std::numeric_limits<T>::max();
  EXPECT_TRUE(TypeParam::eq(inf, inf, 0));
  // Infinity sits one step past the largest finite value.
  EXPECT_TRUE(TypeParam::eq(inf, max, 1));
  EXPECT_FALSE(TypeParam::eq(inf, max, 0));
  EXPECT_TRUE(TypeParam::eq(-inf, -max, 1));
  EXPECT_FALSE(TypeParam::eq(inf, -inf, 1000000));
}

TYPED_TEST(UlpTest, NanIsNeverEqual) {
  using T = typename TypeParam::Type;
  const T nan = std::numeric_limits<T>::quiet_NaN();
  const T inf = std::numeric_limits<T>::infinity();
  // ~0ul is the largest unsigned long, so no tolerance makes NaN equal to anything.
  for (unsigned long ulps : {0ul, 1ul, 500ul, ~0ul}) {
    EXPECT_FALSE(TypeParam::eq(nan, nan, ulps)) << ulps;
    EXPECT_FALSE(TypeParam::eq(nan, T(0), ulps)) << ulps;
    EXPECT_FALSE(TypeParam::eq(T(1), nan, ulps)) << ulps;
    // Negated NaN and signaling NaN are NaNs too, and are rejected like the quiet one.
    EXPECT_FALSE(TypeParam::eq(-nan, inf, ulps)) << ulps;
    EXPECT_FALSE(TypeParam::eq(std::numeric_limits<T>::signaling_NaN(), inf, ulps)) << ulps;
  }
}

TEST(FloatEqTest, LargeToleranceSpansTheWholeFloatLine) {
  // The full span of float keys fits in unsigned long, so a big enough
  // tolerance makes any two non-NaN floats equal.
  EXPECT_TRUE(float_eq(-std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::infinity(), 0xFFFFFFFFul));
  // In [1, 2) the step between floats is epsilon, and 500 is well below 2^23, so 1 + 500 * epsilon
  // is exactly 500 steps above 1.
  EXPECT_TRUE(float_eq(1.0f, 1.0f + 500 * std::numeric_limits<float>::epsilon(), 500));
}

}  // namespace
