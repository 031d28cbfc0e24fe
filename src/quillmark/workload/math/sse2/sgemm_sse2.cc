// The SSE2 SGEMM kernel: 128 x 16 panels of B, one row of C at a time in four
// 4-float accumulators, four values of A per step.
#include <emmintrin.h>

#include "quillmark/workload/math/gemm.h"
#include "quillmark/workload/math/gemm_panel.h"

namespace quillmark {

namespace {

// Supplies sgemm_panels with the panel shape, the packing, a scalar multiply-add and the vector
// routine for one row of C.
struct KernelSSE2 {
  static constexpr size_t kPanelRows = 128;
  static constexpr size_t kPanelColumns = 16;
  static constexpr size_t kRowsPerStep = 1;

  static void pack(const float* src, float* dst, size_t n) { pack_panel<KernelSSE2>(src, dst, n); }

  // Rounds the product first and then the sum, as the vector steps do with a separate multiply and
  // add.
  static float multiply_add(float x, float b, float a) { return x + b * a; }

  // Adds row a_row times the 128 x 16 panel into 16 values of c_row. The panel is read with
  // aligned loads, so it must be 16-byte aligned, while A and C may be unaligned.
  static void fast(const float* a_row, float* c_row, const float* panel, size_t /*n*/) {
    __m128 acc0 = _mm_setzero_ps();
    __m128 acc1 = _mm_setzero_ps();
    __m128 acc2 = _mm_setzero_ps();
    __m128 acc3 = _mm_setzero_ps();
    // There are 32 steps, and each takes a_row[t .. t+3] and panel rows t .. t+3.
    for (size_t t = 0; t < kPanelRows; t += 4) {
      const __m128 a4 = _mm_loadu_ps(a_row + t);
      const float* p = panel + t * kPanelColumns;
// Broadcasts one lane of a4 to all four floats and multiplies it by the 16 values of panel row t +
// lane.
#define QM_SGEMM_SSE2_STEP(lane)                                                  \
  {                                                                               \
    const __m128 a = _mm_shuffle_ps(a4, a4, _MM_SHUFFLE(lane, lane, lane, lane)); \
    const float* row = p + (lane)*kPanelColumns;                                  \
    acc0 = _mm_add_ps(acc0, _mm_mul_ps(a, _mm_load_ps(row)));                     \
    acc1 = _mm_add_ps(acc1, _mm_mul_ps(a, _mm_load_ps(row + 4)));                 \
    acc2 = _mm_add_ps(acc2, _mm_mul_ps(a, _mm_load_ps(row + 8)));                 \
    acc3 = _mm_add_ps(acc3, _mm_mul_ps(a, _mm_load_ps(row + 12)));                \
  }
      QM_SGEMM_SSE2_STEP(0)
      QM_SGEMM_SSE2_STEP(1)
      QM_SGEMM_SSE2_STEP(2)
      QM_SGEMM_SSE2_STEP(3)
#undef QM_SGEMM_SSE2_STEP
    }
    // Adds to what C already holds, so results from successive panels accumulate.
    _mm_storeu_ps(c_row, _mm_add_ps(_mm_loadu_ps(c_row), acc0));
    _mm_storeu_ps(c_row + 4, _mm_add_ps(_mm_loadu_ps(c_row + 4), acc1));
    _mm_storeu_ps(c_row + 8, _mm_add_ps(_mm_loadu_ps(c_row + 8), acc2));
    _mm_storeu_ps(c_row + 12, _mm_add_ps(_mm_loadu_ps(c_row + 12), acc3));
  }
};

}  // namespace

// Order and transposes are ignored, so every call is a row-major, untransposed multiply of square
// n x n matrices.
void sgemm_sse2(GEMMOrder /*order*/, GEMMTranspose /*transpose_A*/, GEMMTranspose /*transpose_B*/,
                size_t n, float* A, float* B, float* C) {
  sgemm_panels<KernelSSE2>(n, A, B, C);
}

}  // namespace quillmark
