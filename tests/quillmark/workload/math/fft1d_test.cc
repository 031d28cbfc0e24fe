// Tests of the FFT family: the portable transform against its defining sums and its
// edge sizes, and every SIMD class against the portable one (bit for bit where the
// rounding is the same, within a tolerance for the fused AVX2 products). Variants
// the processor lacks are skipped; the feature override forces the factory down
// every rung of its ladder.
#include "quillmark/workload/math/fft1d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/cpu_features.h"
#include "quillmark/workload/math/fft1d_simd.h"

namespace quillmark {
namespace {

using Signal = std::vector<Complex<float>>;

// One row per transform class: `available` lets each test skip classes the running processor
// lacks, `make` builds the class behind the base pointer so every test drives all of them through
// the same `fft1d` call, and `bit_identical` picks `memcmp` or a tolerance in the agreement test.
struct Variant {
  const char* name;
  std::function<bool()> available;
  std::function<std::unique_ptr<FFT1D<float>>(size_t, FFT1DType)> make;
  bool bit_identical;  // rounds exactly like the portable class (from N = 16 on)
};

template <typename T>
std::unique_ptr<FFT1D<float>> make(size_t n, FFT1DType type) {
  return std::make_unique<T>(n, type);
}

bool always() { return true; }
// The AVX2 row needs FMA as well as AVX2; the factory test below shows that with FMA disabled the
// factory falls back to the AVX class instead.
bool has_avx2_fma() { return base::is_avx2_available() && base::is_fma_available(); }

// Built once on first call as a function-local static, so the `Variant` pointers that
// `FFTVariantTest` keeps stay valid for the whole run.
const std::vector<Variant>& variants() {
  static const std::vector<Variant> all = {
      {"portable", always, make<FFT1D<float>>, true},
      {"sse3", base::is_sse3_available, make<FFT1DFloatSSE3>, true},
      {"avx", base::is_avx_available, make<FFT1DFloatAVX>, true},
      {"avx2", has_avx2_fma, make<FFT1DFloatAVX2>, false},
      {"avx512", base::is_avx512f_available, make<FFT1DFloatAVX512>, true},
  };
  return all;
}

// A fixed seed gives every run the same signal, so a failure reproduces. For each element the real
// part is drawn before the imaginary part, both from [-1, 1).
Signal random_signal(size_t n, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  Signal s(n);
  for (auto& c : s) c = {value(engine), value(engine)};
  return s;
}

// The output starts at -7 so an entry the transform never writes shows up as a mismatch instead of
// passing by chance on zeros.
Signal transform(const FFT1D<float>& fft, const Signal& in) {
  Signal out(in.size(), Complex<float>{-7.0f, -7.0f});
  fft.fft1d(out.data(), in.data());
  return out;
}

class FFTVariantTest : public ::testing::TestWithParam<size_t> {
 protected:
  // Runs before each parameterised case and keeps only the classes this processor supports, so the
  // size tests never call an unsupported kernel.
  void SetUp() override {
    for (const Variant& v : variants()) {
      if (v.available()) usable_.push_back(&v);
    }
  }
  std::vector<const Variant*> usable_;
};

// With N = 1 there are no butterfly stages, and the inverse scale 1/N is 1, so both directions
// must return the input bit for bit.
TEST(FFT1DTest, SizeOneCopiesItsInputInEitherDirection) {
  for (const Variant& v : variants()) {
    if (!v.available()) continue;
    for (FFT1DType type : {kFFT1DForward, kFFT1DInverse}) {
      const Signal out = transform(*v.make(1, type), {{3.5f, -2.25f}});
      EXPECT_EQ(out[0].re, 3.5f) << v.name;
      EXPECT_EQ(out[0].im, -2.25f) << v.name;
    }
  }
}

// Forward: X0 = x0 + x1 = (1.75, -2.0) and X1 = x0 - x1 = (1.25, -6.0). The inverse halves each.
// Every value is exact in float, so equality holds for every class.
TEST(FFT1DTest, SizeTwoIsSumAndDifferenceHalvedForTheInverse) {
  const Signal in = {{1.5f, -4.0f}, {0.25f, 2.0f}};
  for (const Variant& v : variants()) {
    if (!v.available()) continue;
    const Signal fwd = transform(*v.make(2, kFFT1DForward), in);
    EXPECT_EQ(fwd[0].re, 1.75f) << v.name;
    EXPECT_EQ(fwd[0].im, -2.0f) << v.name;
    EXPECT_EQ(fwd[1].re, 1.25f) << v.name;
    EXPECT_EQ(fwd[1].im, -6.0f) << v.name;
    const Signal inv = transform(*v.make(2, kFFT1DInverse), in);
    EXPECT_EQ(inv[0].re, 0.875f) << v.name;
    EXPECT_EQ(inv[0].im, -1.0f) << v.name;
    EXPECT_EQ(inv[1].re, 0.625f) << v.name;
    EXPECT_EQ(inv[1].im, -3.0f) << v.name;
  }
}

TEST(FFT1DTest, TwiddlesAccumulateTheAngleInFloat) {
  // N = 4: the quarter-turn twiddle is (cos, sin) of the float nearest -pi/2, so its
  // real part is tiny but not zero.
  FFT1D<float> fft(4, kFFT1DForward);
  const Complex<float>* w = fft.twiddles();
  EXPECT_EQ(w[0].re, 1.0f);
  EXPECT_EQ(w[0].im, 0.0f);
  EXPECT_NE(w[1].re, 0.0f);
  EXPECT_LT(std::fabs(w[1].re), 1e-6f);
  EXPECT_EQ(w[1].im, -1.0f);

  // Entry i is the float sum of i steps, not i times the step.
  FFT1D<float> big(1024, kFFT1DInverse);
  // The step is rounded to float once. The loop then adds it in float the way the class is
  // expected to, so a class that computed i times step would drift from this at some i.
  const float step = static_cast<float>(6.283185307179586 / 1024.0);
  float angle = 0.0f;
  for (int i = 0; i < 1024; ++i) {
    ASSERT_EQ(big.twiddles()[i].re, std::cos(angle)) << i;
    ASSERT_EQ(big.twiddles()[i].im, std::sin(angle)) << i;
    angle += step;
  }
}

// Each output is x0 times a twiddle with zero angle, exactly 1 with no rounding, so even the fused
// variant must match exactly.
TEST_P(FFTVariantTest, ImpulseTransformsToAllOnes) {
  const size_t n = GetParam();
  Signal impulse(n, Complex<float>{0.0f, 0.0f});
  impulse[0] = {1.0f, 0.0f};
  for (const Variant* v : usable_) {
    const Signal out = transform(*v->make(n, kFFT1DForward), impulse);
    for (size_t k = 0; k < n; ++k) {
      ASSERT_EQ(out[k].re, 1.0f) << v->name << " k=" << k;
      ASSERT_EQ(out[k].im, 0.0f) << v->name << " k=" << k;
    }
  }
}

// The first bin sums n ones. The other bins cancel only up to rounding, so the tolerance grows
// with n.
TEST_P(FFTVariantTest, ConstantTransformsToSizeAtZero) {
  const size_t n = GetParam();
  const Signal ones(n, Complex<float>{1.0f, 0.0f});
  for (const Variant* v : usable_) {
    const Signal out = transform(*v->make(n, kFFT1DForward), ones);
    EXPECT_NEAR(out[0].re, static_cast<float>(n), 1e-3 * n) << v->name;
    for (size_t k = 1; k < n; ++k) {
      ASSERT_NEAR(out[k].re, 0.0f, 1e-4 * n) << v->name << " k=" << k;
      ASSERT_NEAR(out[k].im, 0.0f, 1e-4 * n) << v->name << " k=" << k;
    }
  }
}

TEST(FFT1DTest, PortableTransformMatchesTheDefiningSum) {
  for (size_t n : {1, 2, 4, 8, 16, 32, 256}) {
    const Signal in = random_signal(n, 11);
    for (FFT1DType type : {kFFT1DForward, kFFT1DInverse}) {
      const double sign = type == kFFT1DForward ? -1.0 : 1.0;
      const double scale = type == kFFT1DForward ? 1.0 : 1.0 / n;
      const Signal out = transform(FFT1D<float>(n, type), in);
      for (size_t k = 0; k < n; ++k) {
        double re = 0.0;
        double im = 0.0;
        for (size_t j = 0; j < n; ++j) {
          // Reducing j*k modulo n keeps the angle within one turn. Example: n = 4, j = 3, k = 2
          // gives 6 % 4 = 2, an angle of sign times pi.
          const double a = sign * 2.0 * M_PI * static_cast<double>((j * k) % n) / n;
          re += in[j].re * std::cos(a) - in[j].im * std::sin(a);
          im += in[j].re * std::sin(a) + in[j].im * std::cos(a);
        }
        // The reference sum is in double, so the allowed error grows like sqrt(n). At n = 256 that
        // is 1.6e-3 plus 1e-5.
        ASSERT_NEAR(out[k].re, re * scale, 1e-4 * std::sqrt(n) + 1e-5) << "k=" << k;
        ASSERT_NEAR(out[k].im, im * scale, 1e-4 * std::sqrt(n) + 1e-5) << "k=" << k;
      }
    }
  }
}

// The inverse carries the 1/N scale, so the round trip should return the input. The tolerance
// allows 2e-6 per stage plus one: at N = 8192 that is 14 x 2e-6 = 2.8e-5.
TEST_P(FFTVariantTest, ForwardThenInverseReturnsTheInput) {
  const size_t n = GetParam();
  const Signal in = random_signal(n, 5);
  for (const Variant* v : usable_) {
    const Signal back =
        transform(*v->make(n, kFFT1DInverse), transform(*v->make(n, kFFT1DForward), in));
    for (size_t k = 0; k < n; ++k) {
      ASSERT_NEAR(back[k].re, in[k].re, 2e-6 * (std::log2(n) + 1)) << v->name << " k=" << k;
      ASSERT_NEAR(back[k].im, in[k].im, 2e-6 * (std::log2(n) + 1)) << v->name << " k=" << k;
    }
  }
}

TEST_P(FFTVariantTest, EveryVariantAgreesWithThePortableTransform) {
  const size_t n = GetParam();
  const Signal in = random_signal(n, 23);
  for (FFT1DType type : {kFFT1DForward, kFFT1DInverse}) {
    const Signal reference = transform(FFT1D<float>(n, type), in);
    for (const Variant* v : usable_) {
      const Signal out = transform(*v->make(n, type), in);
      // The AVX-512 class borrows the fused AVX2 kernel for a whole 8-point transform.
      const bool exact = v->bit_identical && !(std::string(v->name) == "avx512" && n == 8);
      for (size_t k = 0; k < n; ++k) {
        if (exact) {
          ASSERT_EQ(std::memcmp(&out[k], &reference[k], sizeof(Complex<float>)), 0)
              << v->name << " type " << type << " k=" << k << ": (" << out[k].re << ", "
              << out[k].im << ") vs (" << reference[k].re << ", " << reference[k].im << ")";
        } else {
          // The tolerance grows as sqrt(N), about 9.05e-4 at N = 8192.
          const float tolerance = 1e-5f * std::sqrt(static_cast<float>(n));
          ASSERT_NEAR(out[k].re, reference[k].re, tolerance) << v->name << " k=" << k;
          ASSERT_NEAR(out[k].im, reference[k].im, tolerance) << v->name << " k=" << k;
        }
      }
    }
  }
}

// 4096 and 8192 build level tables (stages of 2048 and fewer read them; the larger
// stages read the twiddles at a stride).
INSTANTIATE_TEST_SUITE_P(Sizes, FFTVariantTest,
                         ::testing::Values(1, 2, 4, 8, 16, 32, 64, 128, 256, 2048, 4096, 8192),
                         [](const auto& info) { return "N" + std::to_string(info.param); });

TEST(FFT1DTest, LevelTablesOnlyAboveTwoThousandFortyEight) {
  if (!base::is_sse3_available()) GTEST_SKIP();
  EXPECT_FALSE(FFT1DFloatSSE3(2048, kFFT1DForward).has_level_tables());
  FFT1DFloatSSE3 big(4096, kFFT1DForward);
  ASSERT_TRUE(big.has_level_tables());
  // Level 3 holds the 4 twiddles of an 8-point stage (stride 512), each twice.
  for (int j = 0; j < 4; ++j) {
    // The table's angle step is 2pi/4096, and an 8-point stage needs multiples of 2pi/8, which is
    // 512 steps, so entry j of level 3 comes from twiddle 512 j.
    EXPECT_EQ(big.level_re(3)[2 * j], big.twiddles()[512 * j].re);
    EXPECT_EQ(big.level_re(3)[2 * j + 1], big.twiddles()[512 * j].re);
    EXPECT_EQ(big.level_im(3)[2 * j + 1], big.twiddles()[512 * j].im);
  }
}

TEST(FFT1DTest, FactoryPicksTheWidestAvailableClass) {
  struct Rung {
    unsigned disabled;
    std::function<bool()> needs;
    const std::type_info& expected;
  };
  // The masks accumulate: each rung disables every feature above the class it expects.
  const unsigned above_avx2 = base::kCPUFeatureAVX512F;
  const unsigned above_avx = above_avx2 | base::kCPUFeatureAVX2;
  const unsigned above_sse3 = above_avx | base::kCPUFeatureAVX;
  // The third rung disables FMA while leaving AVX2 on, to check that the factory will not pick the
  // AVX2 class without FMA.
  const Rung rungs[] = {
      {0, base::is_avx512f_available, typeid(FFT1DFloatAVX512)},
      {above_avx2, has_avx2_fma, typeid(FFT1DFloatAVX2)},
      {above_avx2 | base::kCPUFeatureFMA, base::is_avx_available, typeid(FFT1DFloatAVX)},
      {above_avx, base::is_avx_available, typeid(FFT1DFloatAVX)},
      {above_sse3, base::is_sse3_available, typeid(FFT1DFloatSSE3)},
      {above_sse3 | base::kCPUFeatureSSE3, always, typeid(FFT1D<float>)},
  };
  for (const Rung& rung : rungs) {
    // The override ends at the end of each iteration. `needs()` is evaluated under it, so rungs
    // whose class this processor cannot run are skipped.
    base::ScopedDisableCPUFeatures disable(rung.disabled);
    if (!rung.needs()) continue;
    const auto fft = FFT1D<float>::factory(64, kFFT1DForward);
    // `typeid` on the dereferenced object yields its dynamic type, which is the concrete class the
    // factory built.
    EXPECT_EQ(typeid(*fft), rung.expected) << "disabled mask " << rung.disabled;
  }
}

// 12 and 0 fail the power-of-two check. 2^32 is a power of two, yet the constructor must die on
// the same message, so sizes have to stay below it.
TEST(FFT1DDeathTest, SizeMustBeAPowerOfTwo) {
  EXPECT_DEATH(FFT1D<float>(12, kFFT1DForward), "ispow2\\(size\\)");
  EXPECT_DEATH(FFT1D<float>(0, kFFT1DForward), "ispow2\\(size\\)");
  EXPECT_DEATH(FFT1D<float>(size_t{1} << 32, kFFT1DForward), "ispow2\\(size\\)");
}

}  // namespace
}  // namespace quillmark
