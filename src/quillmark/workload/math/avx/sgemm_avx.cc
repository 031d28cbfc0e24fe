// The AVX SGEMM kernel: 128 x 32 panels of B, two rows of C at a time in eight
// 8-float accumulators (2 rows x 32 columns); multiply, then add.
#include <immintrin.h>

#include "quillmark/workload/math/gemm.h"
#include "quillmark/workload/math/gemm_panel.h"

namespace quillmark {

namespace {

// Policy type for sgemm_panels: B is packed into 128-row, 32-column panels, and fast updates two
// rows of C per call.
struct KernelAVX {
  static constexpr size_t kPanelRows = 128;
  static constexpr size_t kPanelColumns = 32;
  static constexpr size_t kRowsPerStep = 2;

  static void pack(const float* src, float* dst, size_t n) { pack_panel<KernelAVX>(src, dst, n); }

  // The product and the sum round separately, as they do in fast's multiply followed by add.
  static float multiply_add(float x, float b, float a) { return x + b * a; }

  // a_row and a_next are two consecutive rows of the n-wide A, at offsets 0 and n. Each panel row
  // of 32 floats fills four 8-lane loads, which are aligned loads, so the panel must be 32-byte
  // aligned.
  static void fast(const float* a_row, float* c_row, const float* panel, size_t n) {
    const float* a_next = a_row + n;
    __m256 acc0[4];
    __m256 acc1[4];
#pragma GCC unroll 4
    for (int v = 0; v < 4; ++v) acc0[v] = acc1[v] = _mm256_setzero_ps();
    for (size_t t = 0; t < kPanelRows; ++t) {
      const __m256 a0 = _mm256_broadcast_ss(a_row + t);
      const __m256 a1 = _mm256_broadcast_ss(a_next + t);
      const float* row = panel + t * kPanelColumns;
#pragma GCC unroll 4
      for (int v = 0; v < 4; ++v) {
        const __m256 b = _mm256_load_ps(row + 8 * v);
        acc0[v] = _mm256_add_ps(acc0[v], _mm256_mul_ps(a0, b));
        acc1[v] = _mm256_add_ps(acc1[v], _mm256_mul_ps(a1, b));
      }
    }
    // Each C row's 32 columns get its 128 accumulated products added once, through unaligned loads
    // and stores.
    float* c_next = c_row + n;
#pragma GCC unroll 4
    for (int v = 0; v < 4; ++v) {
      _mm256_storeu_ps(c_row + 8 * v, _mm256_add_ps(_mm256_loadu_ps(c_row + 8 * v), acc0[v]));
      _mm256_storeu_ps(c_next + 8 * v, _mm256_add_ps(_mm256_loadu_ps(c_next + 8 * v), acc1[v]));
    }
  }
};

}  // namespace

void sgemm_avx(GEMMOrder /*order*/, GEMMTranspose /*transpose_A*/, GEMMTranspose /*transpose_B*/,
               size_t n, float* A, float* B, float* C) {
  // The order and transpose arguments are ignored, so A, B and C are always treated as row-major n
  // x n matrices.
  sgemm_panels<KernelAVX>(n, A, B, C);
}

}  // namespace quillmark
