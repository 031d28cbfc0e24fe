// The AVX-512 SGEMM kernel: 64 x 64 panels of B (16 KiB, kept in the first-level
// cache), two rows of C at a time in eight 16-float accumulators with fused
// multiply-adds. The inner kernel prefetches the C rows it updates and the A rows
// of the call after next.
// GCC 12's AVX-512 headers initialise their "undefined" vectors from themselves,
// which its own uninitialised-use analysis reports at every inlined use.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#include <cstdint>

#include "quillmark/workload/math/gemm.h"
#include "quillmark/workload/math/gemm_panel.h"

namespace quillmark {

namespace {

constexpr size_t kPanel = 64;

// Prefetches may point past the matrices; they never fault, and the address is
// formed as an integer so no pointer leaves its array.
inline void prefetch(const float* base, size_t offset) {
  _mm_prefetch(
      reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(base) + offset * sizeof(float)),
      _MM_HINT_T0);
}

struct KernelAVX512 {
  static constexpr size_t kPanelRows = kPanel;
  static constexpr size_t kPanelColumns = kPanel;
  static constexpr size_t kRowsPerStep = 2;

  static void pack(const float* src, float* dst, size_t n) {
    pack_panel<KernelAVX512>(src, dst, n);
  }

  static float multiply_add(float x, float b, float a) { return __builtin_fmaf(b, a, x); }

  static void fast(const float* a_row, float* c_row, const float* panel, size_t n) {
    sgemm_main_avx512_2x(a_row, c_row, panel, n);
  }
};

}  // namespace

void sgemm_main_avx512_2x(const float* a_row, float* c_row, const float* panel, size_t n) {
  const float* a_next = a_row + n;
  float* c_next = c_row + n;
  for (size_t line = 0; line < kPanel; line += 16) {
    prefetch(c_row, line);
    prefetch(c_next, line);
  }
  __m512 acc0[4];
  __m512 acc1[4];
#pragma GCC unroll 4
  for (int v = 0; v < 4; ++v) acc0[v] = acc1[v] = _mm512_setzero_ps();
  for (size_t t = 0; t < kPanel; t += 4) {
    if (t % 8 == 0) {
      prefetch(a_row, 2 * n + t);
      prefetch(a_row, 3 * n + t);
    }
#pragma GCC unroll 4
    for (size_t k = t; k < t + 4; ++k) {
      const __m512 a0 = _mm512_set1_ps(a_row[k]);
      const __m512 a1 = _mm512_set1_ps(a_next[k]);
      const float* row = panel + k * kPanel;
#pragma GCC unroll 4
      for (int v = 0; v < 4; ++v) {
        const __m512 b = _mm512_load_ps(row + 16 * v);
        acc0[v] = _mm512_fmadd_ps(a0, b, acc0[v]);
        acc1[v] = _mm512_fmadd_ps(a1, b, acc1[v]);
      }
    }
  }
#pragma GCC unroll 4
  for (int v = 0; v < 4; ++v) {
    _mm512_storeu_ps(c_row + 16 * v, _mm512_add_ps(_mm512_loadu_ps(c_row + 16 * v), acc0[v]));
    _mm512_storeu_ps(c_next + 16 * v, _mm512_add_ps(_mm512_loadu_ps(c_next + 16 * v), acc1[v]));
  }
}

void sgemm_main_avx512_1x(const float* a_row, float* c_row, const float* panel, size_t n) {
  for (size_t line = 0; line < kPanel; line += 16) prefetch(c_row, line);
  __m512 acc[4];
#pragma GCC unroll 4
  for (int v = 0; v < 4; ++v) acc[v] = _mm512_setzero_ps();
  for (size_t t = 0; t < kPanel; t += 4) {
    if (t % 8 == 0) prefetch(a_row, 2 * n + t);
#pragma GCC unroll 4
    for (size_t k = t; k < t + 4; ++k) {
      const __m512 a = _mm512_set1_ps(a_row[k]);
      const float* row = panel + k * kPanel;
#pragma GCC unroll 4
      for (int v = 0; v < 4; ++v) acc[v] = _mm512_fmadd_ps(a, _mm512_load_ps(row + 16 * v), acc[v]);
    }
  }
#pragma GCC unroll 4
  for (int v = 0; v < 4; ++v) {
    _mm512_storeu_ps(c_row + 16 * v, _mm512_add_ps(_mm512_loadu_ps(c_row + 16 * v), acc[v]));
  }
}

void sgemm_avx512(GEMMOrder /*order*/, GEMMTranspose /*transpose_A*/, GEMMTranspose /*transpose_B*/,
                  size_t n, float* A, float* B, float* C) {
  sgemm_panels<KernelAVX512>(n, A, B, C);
}

}  // namespace quillmark
