// Tests of the SGEMM kernels and GEMMData: every kernel the processor runs against
// the portable one on sizes that take the edge paths (1, 100) and on 768, where
// integer-valued inputs keep every partial sum exact whatever the order of the
// additions; the deterministic random fill; the kernel ladder under the feature
// override.
#include "quillmark/workload/math/gemm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "base/alloc.h"
#include "base/cpu_features.h"

namespace quillmark {
namespace {

struct Kernel {
  const char* name;
  std::function<bool()> available;
  SGEMMKernel kernel;
};

bool always() { return true; }
bool has_avx_fma() { return base::is_avx_available() && base::is_fma_available(); }

const std::vector<Kernel>& kernels() {
  static const std::vector<Kernel> all = {
      {"sse2", base::is_sse2_available, sgemm_sse2},
      {"sse3", base::is_sse3_available, sgemm_sse3},
      {"avx", base::is_avx_available, sgemm_avx},
      {"avx_fma", has_avx_fma, sgemm_avx_fma},
      {"avx512", base::is_avx512f_available, sgemm_avx512},
  };
  return all;
}

void fill_integers(GEMMData<float>* m, int c_value) {
  const size_t n = static_cast<size_t>(m->n);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      m->A[i * n + j] = static_cast<float>((n * j + i) % 10);
      m->B[i * n + j] = static_cast<float>((3 * i + 7 * j + 1) % 10);
      m->C[i * n + j] = static_cast<float>(c_value);
    }
  }
}

std::vector<float> matrix(const float* data, int n) {
  return std::vector<float>(data, data + static_cast<size_t>(n) * n);
}

void run(SGEMMKernel kernel, GEMMData<float>* m) {
  kernel(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, m->n, m->A.get(), m->B.get(),
         m->C.get());
}

TEST(GEMMTest, SizeOneAddsTheProduct) {
  GEMMData<float> m(1);
  m.A[0] = 3.0f;
  m.B[0] = -2.5f;
  m.C[0] = 1.0f;
  gemm_block_kernel<float>(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, 1, m.A.get(),
                           m.B.get(), m.C.get(), 0);
  EXPECT_EQ(m.C[0], -6.5f);
  for (const Kernel& k : kernels()) {
    if (!k.available()) continue;
    m.C[0] = 1.0f;
    run(k.kernel, &m);
    EXPECT_EQ(m.C[0], -6.5f) << k.name;
  }
}

// No size is a multiple of the panels: the edge path serves the cut panels, while
// the whole ones (64 x 64 at 100, 128-row panels at 130) take the fast path; 37
// ends in a group of 5 rows, which the edge path serves too.
TEST(GEMMTest, EdgePathsAgreeWithThePortableKernel) {
  for (int n : {100, 37, 130}) {
    GEMMData<float> m(n);
    m.randomize(7);
    for (size_t i = 0; i < static_cast<size_t>(n) * n; ++i) m.C[i] = 0.5f;
    const std::vector<float> start = matrix(m.C.get(), n);
    sgemm_portable(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, n, m.A.get(), m.B.get(),
                   m.C.get());
    const std::vector<float> reference = matrix(m.C.get(), n);
    for (const Kernel& k : kernels()) {
      if (!k.available()) continue;
      std::memcpy(m.C.get(), start.data(), start.size() * sizeof(float));
      run(k.kernel, &m);
      for (size_t i = 0; i < reference.size(); ++i) {
        ASSERT_NEAR(m.C[i], reference[i], 1e-5f * n) << k.name << " n=" << n << " i=" << i;
      }
    }
  }
}

TEST(GEMMTest, IntegerInputsAreExactForEveryKernelAt768) {
  const int n = 768;
  GEMMData<float> m(n);
  fill_integers(&m, 5);
  sgemm_portable(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, n, m.A.get(), m.B.get(),
                 m.C.get());
  const std::vector<float> reference = matrix(m.C.get(), n);
  // The portable result itself, from exact integer sums.
  for (size_t r : {size_t{0}, size_t{1}, size_t{383}, size_t{767}}) {
    for (size_t c : {size_t{0}, size_t{2}, size_t{500}, size_t{767}}) {
      long long sum = 5;
      for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        sum += static_cast<long long>(m.A[r * n + k]) * static_cast<long long>(m.B[k * n + c]);
      }
      ASSERT_EQ(reference[r * n + c], static_cast<float>(sum)) << r << "," << c;
    }
  }
  for (const Kernel& k : kernels()) {
    if (!k.available()) continue;
    fill_integers(&m, 5);
    run(k.kernel, &m);
    EXPECT_EQ(std::memcmp(m.C.get(), reference.data(), reference.size() * sizeof(float)), 0)
        << k.name;
  }
}

// The AVX-512 path on random inputs, bit for bit: for every 64-deep block of k,
// each element of C gets one fused multiply-add chain that starts from zero,
// added to C once. The inner kernels (two rows and one row at a time) and the
// whole kernel must round exactly like that scalar model.
TEST(GEMMTest, AVX512SumsEachPanelInItsOwnChainBitForBit) {
  if (!base::is_avx512f_available()) GTEST_SKIP() << "no AVX-512F";
  const size_t n = 128;
  const size_t panel = 64;
  GEMMData<float> m(static_cast<int>(n));
  m.randomize(11);
  for (size_t i = 0; i < n * n; ++i) m.C[i] = 0.25f + static_cast<float>(i % 7);
  std::vector<float> expected = matrix(m.C.get(), static_cast<int>(n));
  for (size_t r = 0; r < n; ++r) {
    for (size_t c = 0; c < n; ++c) {
      for (size_t j = 0; j < n; j += panel) {
        float chain = 0.0f;
        for (size_t t = 0; t < panel; ++t)
          chain = std::fma(m.A[r * n + j + t], m.B[(j + t) * n + c], chain);
        expected[r * n + c] += chain;
      }
    }
  }

  // The inner kernels over the first panel (B's top-left 64 x 64, packed by hand).
  base::AlignedArray<float> packed(base::alloc<float>(panel * panel, 64));
  ASSERT_NE(packed, nullptr);
  for (size_t t = 0; t < panel; ++t)
    std::memcpy(&packed[t * panel], &m.B[t * n], panel * sizeof(float));
  const struct {
    const char* name;
    void (*kernel)(const float*, float*, const float*, size_t);
    size_t rows;
  } inner[] = {{"2x", sgemm_main_avx512_2x, 2}, {"1x", sgemm_main_avx512_1x, 1}};
  for (const auto& k : inner) {
    std::vector<float> c(m.C.get(), m.C.get() + n * n);
    for (size_t r = 0; r < n; r += k.rows) k.kernel(&m.A[r * n], &c[r * n], packed.get(), n);
    for (size_t r = 0; r < n; ++r) {
      for (size_t col = 0; col < panel; ++col) {
        float one = m.C[r * n + col];
        float chain = 0.0f;
        for (size_t t = 0; t < panel; ++t)
          chain = std::fma(m.A[r * n + t], m.B[t * n + col], chain);
        one += chain;
        ASSERT_EQ(c[r * n + col], one) << k.name << " " << r << "," << col;
      }
    }
  }
  run(sgemm_avx512, &m);
  EXPECT_EQ(std::memcmp(m.C.get(), expected.data(), expected.size() * sizeof(float)), 0);
}

TEST(GEMMTest, BlockZeroMeansOneHundredTwentyEight) {
  const int n = 200;
  GEMMData<float> m(n);
  m.randomize(3);
  gemm_block_kernel<float>(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, n, m.A.get(),
                           m.B.get(), m.C.get(), 0);
  const std::vector<float> with_zero = matrix(m.C.get(), n);
  std::memset(m.C.get(), 0, with_zero.size() * sizeof(float));
  gemm_block_kernel<float>(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, n, m.A.get(),
                           m.B.get(), m.C.get(), 128);
  EXPECT_EQ(std::memcmp(m.C.get(), with_zero.data(), with_zero.size() * sizeof(float)), 0);
  // Another block size changes the order of the additions only.
  std::memset(m.C.get(), 0, with_zero.size() * sizeof(float));
  gemm_block_kernel<float>(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, n, m.A.get(),
                           m.B.get(), m.C.get(), 16);
  for (size_t i = 0; i < with_zero.size(); ++i) ASSERT_NEAR(m.C[i], with_zero[i], 1e-4f) << i;
}

TEST(GEMMTest, RandomizeIsDeterministicAndAlternatesBetweenAAndB) {
  GEMMData<float> first(16);
  GEMMData<float> second(16);
  first.randomize(0);
  second.randomize(0);
  EXPECT_EQ(std::memcmp(first.A.get(), second.A.get(), 256 * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(first.B.get(), second.B.get(), 256 * sizeof(float)), 0);
  // The first two outputs of mt19937 seeded with 0 go to A[0] and B[0].
  EXPECT_EQ(first.A[0], static_cast<float>(2357136044u) * 0x1p-32f);
  EXPECT_EQ(first.B[0], static_cast<float>(2546248239u) * 0x1p-32f);
  for (int i = 0; i < 256; ++i) {
    EXPECT_GE(first.A[i], 0.0f);
    EXPECT_LE(first.A[i], 1.0f);
    EXPECT_EQ(first.C[i], 0.0f);
  }
  second.randomize(1);
  EXPECT_NE(std::memcmp(first.A.get(), second.A.get(), 256 * sizeof(float)), 0);
}

TEST(GEMMTest, DataIsAlignedAndMovable) {
  GEMMData<float> m(3);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(m.A.get()) % 64, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(m.C.get()) % 64, 0u);
  float* a = m.A.get();
  GEMMData<float> moved(std::move(m));
  EXPECT_EQ(moved.A.get(), a);
  EXPECT_EQ(moved.n, 3);
  EXPECT_EQ(m.A.get(), nullptr);
  EXPECT_EQ(m.n, 0);
  // Assigning over a holder releases its own matrices (the sanitizer build
  // reports a leak or a double release otherwise) and takes the others'.
  GEMMData<float> other(5);
  other = std::move(moved);
  EXPECT_EQ(other.A.get(), a);
  EXPECT_EQ(other.n, 3);
  EXPECT_EQ(moved.C.get(), nullptr);
  EXPECT_EQ(moved.n, 0);
}

TEST(GEMMTest, KernelChoiceFollowsTheFeatures) {
  struct Rung {
    unsigned disabled;
    std::function<bool()> needs;
    SGEMMKernel expected;
  };
  const unsigned no512 = base::kCPUFeatureAVX512F;
  const Rung rungs[] = {
      {0, base::is_avx512f_available, sgemm_avx512},
      {no512, has_avx_fma, sgemm_avx_fma},
      {no512 | base::kCPUFeatureFMA, base::is_avx_available, sgemm_avx},
      {no512 | base::kCPUFeatureAVX, base::is_sse3_available, sgemm_sse3},
      {no512 | base::kCPUFeatureAVX | base::kCPUFeatureSSE3, base::is_sse2_available, sgemm_sse2},
      {base::kCPUFeatureAll, always, sgemm_portable},
  };
  for (const Rung& rung : rungs) {
    base::ScopedDisableCPUFeatures disable(rung.disabled);
    if (!rung.needs()) continue;
    EXPECT_EQ(sgemm_kernel(), rung.expected) << "disabled mask " << rung.disabled;
  }
}

TEST(GEMMDeathTest, PortableKernelTakesRowMajorUntransposedOnly) {
  GEMMData<float> m(2);
  EXPECT_DEATH(gemm_block_kernel<float>(static_cast<GEMMOrder>(2), kGEMMNoTranspose,
                                        kGEMMNoTranspose, 2, m.A.get(), m.B.get(), m.C.get(), 0),
               "order == kGEMMRowMajor");
  EXPECT_DEATH(gemm_block_kernel<float>(kGEMMRowMajor, static_cast<GEMMTranspose>(1),
                                        kGEMMNoTranspose, 2, m.A.get(), m.B.get(), m.C.get(), 0),
               "transpose_A == kGEMMNoTranspose");
}

}  // namespace
}  // namespace quillmark
