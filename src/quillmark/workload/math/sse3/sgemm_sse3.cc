// The SSE3 SGEMM kernel: 128 x 32 panels of B, one row of C at a time in eight
// 4-float accumulators, one broadcast value of A per step.
#include <pmmintrin.h>

#include "quillmark/workload/math/gemm.h"
#include "quillmark/workload/math/gemm_panel.h"

namespace quillmark {

namespace {

struct KernelSSE3 {
  static constexpr size_t kPanelRows = 128;
  static constexpr size_t kPanelColumns = 32;
  static constexpr size_t kRowsPerStep = 1;

  static void pack(const float* src, float* dst, size_t n) { pack_panel<KernelSSE3>(src, dst, n); }

  static float multiply_add(float x, float b, float a) { return x + b * a; }

  static void fast(const float* a_row, float* c_row, const float* panel, size_t /*n*/) {
    __m128 acc[8];
#pragma GCC unroll 8
    for (int v = 0; v < 8; ++v) acc[v] = _mm_setzero_ps();
    for (size_t t = 0; t < kPanelRows; ++t) {
      const __m128 a = _mm_set1_ps(a_row[t]);
      const float* row = panel + t * kPanelColumns;
#pragma GCC unroll 8
      for (int v = 0; v < 8; ++v) {
        acc[v] = _mm_add_ps(acc[v], _mm_mul_ps(a, _mm_load_ps(row + 4 * v)));
      }
    }
#pragma GCC unroll 8
    for (int v = 0; v < 8; ++v) {
      _mm_storeu_ps(c_row + 4 * v, _mm_add_ps(_mm_loadu_ps(c_row + 4 * v), acc[v]));
    }
  }
};

}  // namespace

void sgemm_sse3(GEMMOrder /*order*/, GEMMTranspose /*transpose_A*/, GEMMTranspose /*transpose_B*/,
                size_t n, float* A, float* B, float* C) {
  sgemm_panels<KernelSSE3>(n, A, B, C);
}

}  // namespace quillmark
