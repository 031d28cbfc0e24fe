// The AVX + FMA SGEMM kernel: 128 x 32 panels of B packed by spack, two rows of C at
// a time in eight 8-float accumulators with fused multiply-adds, four values of A
// per row per step. It is chosen on processors with AVX and FMA, which need not
// have AVX2, so this unit's functions are compiled without AVX2.
#pragma GCC target("no-avx2")

#include <immintrin.h>

#include "quillmark/workload/math/gemm.h"
#include "quillmark/workload/math/gemm_panel.h"

namespace quillmark {

namespace {

struct KernelAVXFMA {
  static constexpr size_t kPanelRows = 128;
  static constexpr size_t kPanelColumns = 32;
  static constexpr size_t kRowsPerStep = 2;

  static void pack(const float* src, float* dst, size_t n) { spack(src, dst, n); }

  static float multiply_add(float x, float b, float a) { return __builtin_fmaf(b, a, x); }

  static void fast(const float* a_row, float* c_row, const float* panel, size_t n) {
    const float* a_next = a_row + n;
    __m256 acc0[4];
    __m256 acc1[4];
#pragma GCC unroll 4
    for (int v = 0; v < 4; ++v) acc0[v] = acc1[v] = _mm256_setzero_ps();
    for (size_t t = 0; t < kPanelRows; t += 4) {
#pragma GCC unroll 4
      for (size_t u = t; u < t + 4; ++u) {
        const __m256 a0 = _mm256_broadcast_ss(a_row + u);
        const __m256 a1 = _mm256_broadcast_ss(a_next + u);
        const float* row = panel + u * kPanelColumns;
#pragma GCC unroll 4
        for (int v = 0; v < 4; ++v) {
          const __m256 b = _mm256_load_ps(row + 8 * v);
          acc0[v] = _mm256_fmadd_ps(a0, b, acc0[v]);
          acc1[v] = _mm256_fmadd_ps(a1, b, acc1[v]);
        }
      }
    }
    float* c_next = c_row + n;
#pragma GCC unroll 4
    for (int v = 0; v < 4; ++v) {
      _mm256_storeu_ps(c_row + 8 * v, _mm256_add_ps(_mm256_loadu_ps(c_row + 8 * v), acc0[v]));
      _mm256_storeu_ps(c_next + 8 * v, _mm256_add_ps(_mm256_loadu_ps(c_next + 8 * v), acc1[v]));
    }
  }
};

}  // namespace

void sgemm_avx_fma(GEMMOrder /*order*/, GEMMTranspose /*transpose_A*/,
                   GEMMTranspose /*transpose_B*/, size_t n, float* A, float* B, float* C) {
  sgemm_panels<KernelAVXFMA>(n, A, B, C);
}

}  // namespace quillmark
