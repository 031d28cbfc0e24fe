// Tests of the STREAM kernels: every flavour computes the same results, the
// portable one takes any length and alignment, and the SIMD ones stop at their
// alignment and length checks.
#include "quillmark/workload/memory/stream.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/alloc.h"
#include "base/cpu_features.h"

namespace quillmark {
namespace {

// 96 is three times 32, so it passes the SIMD kernels' length check.
constexpr size_t kLength = 96;

struct Arrays {
  // Each array has 8 spare floats past kLength, so a write beyond the length can be caught and the
  // portable test can shift its pointers by up to four floats and stay inside the buffer; 32 is
  // the alignment the SIMD kernels check.
  Arrays()
      : a(base::alloc<float>(kLength + 8, 32)),
        b(base::alloc<float>(kLength + 8, 32)),
        c(base::alloc<float>(kLength + 8, 32)) {
    for (size_t i = 0; i < kLength + 8; ++i) {
      a[i] = static_cast<float>(i) + 0.5f;
      // For every i, a[i] + b[i] = (i + 0.5) + (100 - i) = 100.5, which is what the add check
      // expects.
      b[i] = 100.0f - static_cast<float>(i);
      // The value -1 marks an element of c that no kernel has written.
      c[i] = -1.0f;
    }
  }
  base::AlignedArray<float> a, b, c;
};

// Function pointers let one loop run the same checks on every implementation.
struct Flavour {
  const char* name;
  bool (*available)();
  void (*copy)(const float*, float*, size_t);
  void (*scale)(const float*, float*, float, size_t);
  void (*add)(const float*, const float*, float*, size_t);
  void (*triad)(const float*, const float*, float*, float, size_t);
};

bool always() { return true; }

TEST(StreamTest, EveryFlavourComputesTheFourKernels) {
  const Flavour flavours[] = {
      {"portable", always, stream_copy, stream_scale, stream_add, stream_triad},
      {"sse2", base::is_sse2_available, stream_sse2_copy, stream_sse2_scale, stream_sse2_add,
       stream_sse2_triad},
      {"avx", base::is_avx_available, stream_avx_copy, stream_avx_scale, stream_avx_add,
       stream_avx_triad},
  };
  for (const Flavour& f : flavours) {
    // A flavour whose CPU feature is missing is skipped, not failed.
    if (!f.available()) continue;
    Arrays x;
    f.copy(x.a.get(), x.c.get(), kLength);
    for (size_t i = 0; i < kLength; ++i) ASSERT_EQ(x.c[i], x.a[i]) << f.name << " copy " << i;
    f.scale(x.a.get(), x.c.get(), 3.0f, kLength);
    for (size_t i = 0; i < kLength; ++i) ASSERT_EQ(x.c[i], 3.0f * x.a[i]) << f.name << " " << i;
    f.add(x.a.get(), x.b.get(), x.c.get(), kLength);
    for (size_t i = 0; i < kLength; ++i) ASSERT_EQ(x.c[i], 100.5f) << f.name << " add " << i;
    f.triad(x.a.get(), x.b.get(), x.c.get(), 2.0f, kLength);
    for (size_t i = 0; i < kLength; ++i) {
      ASSERT_EQ(x.c[i], 2.0f * x.a[i] + x.b[i]) << f.name << " triad " << i;
    }
    // Nothing past the length is written.
    EXPECT_EQ(x.c[kLength], -1.0f) << f.name;
  }
}

TEST(StreamTest, PortableKernelsTakeAnyLengthAndAlignment) {
  Arrays x;
  // Offsets of 1 and 3 floats and a length of 47 meet no SIMD rule; c[3] to c[49] are written and
  // c[50] must stay -1.
  stream_scale(x.a.get() + 1, x.c.get() + 3, 3.0f, 47);
  for (size_t i = 0; i < 47; ++i) ASSERT_EQ(x.c[i + 3], 3.0f * x.a[i + 1]) << i;
  EXPECT_EQ(x.c[50], -1.0f);
  // Reads a[4..51] and b[1..48] and writes c[1..48], all inside the 104-float buffers.
  stream_triad(x.a.get() + 4, x.b.get() + 1, x.c.get() + 1, 2.0f, 48);
  EXPECT_EQ(x.c[1], 2.0f * x.a[4] + x.b[1]);
}

TEST(StreamDeathTest, SimdKernelsCheckLengthAndAlignment) {
  Arrays x;
  // Both pointers are aligned here, so only the length check can fail, because 48 is not a
  // multiple of 32.
  EXPECT_DEATH(stream_sse2_scale(x.a.get(), x.c.get(), 3.0f, 48), "\\(length % 32\\) == 0");
  // Four floats are 16 bytes, which takes a off its 32-byte boundary.
  EXPECT_DEATH(stream_sse2_scale(x.a.get() + 4, x.c.get(), 3.0f, 64),
               "!\\(\\(uintptr_t\\)a & 0x1f\\)");
  EXPECT_DEATH(stream_sse2_add(x.a.get(), x.b.get() + 4, x.c.get(), 64),
               "!\\(\\(uintptr_t\\)b & 0x1f\\)");
  // The AVX cases run only when the CPU has AVX.
  if (base::is_avx_available()) {
    EXPECT_DEATH(stream_avx_scale(x.a.get(), x.c.get() + 4, 3.0f, 64),
                 "!\\(\\(uintptr_t\\)c & 0x1f\\)");
    // A length of 16 fails the length check even though both pointers are aligned.
    EXPECT_DEATH(stream_avx_copy(x.a.get(), x.c.get(), 16), "\\(length % 32\\) == 0");
  }
}

}  // namespace
}  // namespace quillmark
