// GEMMData, the portable blocked SGEMM kernel (the reference of the OpenCL check)
// and the choice of kernel by processor features.
#include "quillmark/workload/math/gemm.h"

#include <cstring>
#include <new>
#include <random>
#include <utility>

#include "base/alloc.h"
#include "base/cpu_features.h"
#include "base/logging.h"

namespace quillmark {

namespace {

// The test keeps n * n * sizeof(float) within size_t before multiplying. A null allocation always
// throws.
base::AlignedArray<float> alloc_matrix(size_t n) {
  if (n != 0 && n > SIZE_MAX / sizeof(float) / n) throw std::bad_alloc();
  base::AlignedArray<float> matrix(base::alloc<float>(n * n, 64));
  if (!matrix) throw std::bad_alloc();
  return matrix;
}

size_t matrix_side(int size) {
  // A negative size stops the process instead of wrapping to a huge size_t.
  QM_CHECK(size >= 0);
  return static_cast<size_t>(size);
}

}  // namespace

// A failure part-way releases what was allocated: the members own their blocks.
GEMMData<float>::GEMMData(int size)
    : n(size),
      A(alloc_matrix(matrix_side(size))),
      B(alloc_matrix(matrix_side(size))),
      C(alloc_matrix(matrix_side(size))) {}

// Zeroing other.n leaves the source in the same state as a default-built holder.
GEMMData<float>::GEMMData(GEMMData&& other) noexcept
    : n(std::exchange(other.n, 0)),
      A(std::move(other.A)),
      B(std::move(other.B)),
      C(std::move(other.C)) {}

GEMMData<float>& GEMMData<float>::operator=(GEMMData&& other) noexcept {
  n = std::exchange(other.n, 0);
  A = std::move(other.A);
  B = std::move(other.B);
  C = std::move(other.C);
  return *this;
}

void GEMMData<float>::randomize(int seed) {
  std::mt19937 engine(static_cast<std::mt19937::result_type>(seed));
  // u rounded to float, then scaled by 2^-32: values in [0, 1], 1 included when
  // u rounds up to 2^32.
  auto next = [&engine] { return static_cast<float>(engine()) * 0x1p-32f; };
  // n * n is computed in 32-bit unsigned arithmetic.
  const uint32_t count = static_cast<uint32_t>(n) * static_cast<uint32_t>(n);
  for (uint32_t i = 0; i < count; ++i) {
    A[i] = next();
    B[i] = next();
    C[i] = 0.0f;
  }
}

template <>
void gemm_block_kernel<float>(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B,
                              size_t n, float* A, float* B, float* C, size_t block) {
  QM_CHECK(order == kGEMMRowMajor);
  QM_CHECK(transpose_A == kGEMMNoTranspose);
  QM_CHECK(transpose_B == kGEMMNoTranspose);
  // Returning early for an empty matrix also skips the scratch allocation.
  if (n == 0) return;
  base::AlignedArray<float> transposed(alloc_matrix(n));
  float* Bt = transposed.get();
  // B is transposed in 8 x 8 tiles clipped at the border. For n = 10, rows split into 0..7 and
  // 8..9.
  for (size_t r0 = 0; r0 < n; r0 += 8) {
    const size_t r1 = r0 + 8 < n ? r0 + 8 : n;
    for (size_t c0 = 0; c0 < n; c0 += 8) {
      const size_t c1 = c0 + 8 < n ? c0 + 8 : n;
      for (size_t r = r0; r < r1; ++r) {
        for (size_t c = c0; c < c1; ++c) Bt[c * n + r] = B[r * n + c];
      }
    }
  }
  // With n = 300 and g = 128, each loop visits 0..127, 128..255 and 256..299.
  const size_t g = block == 0 ? 128 : block;
  for (size_t rb = 0; rb < n; rb += g) {
    const size_t r_end = rb + g < n ? rb + g : n;
    for (size_t cb = 0; cb < n; cb += g) {
      const size_t c_end = cb + g < n ? cb + g : n;
      for (size_t kb = 0; kb < n; kb += g) {
        const size_t k_end = kb + g < n ? kb + g : n;
        for (size_t r = rb; r < r_end; ++r) {
          const float* a_row = A + r * n;
          for (size_t c = cb; c < c_end; ++c) {
            const float* bt_row = Bt + c * n;
            float sum = 0.0f;
            // Each k block's partial sum goes into C separately, in ascending kb order. The
            // rounding therefore depends on g.
            for (size_t k = kb; k < k_end; ++k) sum += bt_row[k] * a_row[k];
            // This adds to C rather than storing into it, so C must be cleared first (randomize
            // does this) for a plain product.
            C[r * n + c] = C[r * n + c] + sum;
          }
        }
      }
    }
  }
}

void sgemm_portable(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B, size_t n,
                    float* A, float* B, float* C) {
  gemm_block_kernel<float>(order, transpose_A, transpose_B, n, A, B, C, 0);
}

void spack(const float* src, float* dst, size_t n) {
  // The panel is always 128 rows of 32 floats. n only sets the source row stride.
  for (size_t row = 0; row < 128; ++row) std::memcpy(dst + 32 * row, src + row * n, 32 * 4);
}

// Runs again on every call. AVX with FMA is chosen without requiring AVX2, and AVX-512F is tested
// on its own.
SGEMMKernel sgemm_kernel() {
  if (base::is_avx512f_available()) return sgemm_avx512;
  if (base::is_avx_available() && base::is_fma_available()) return sgemm_avx_fma;
  if (base::is_avx_available()) return sgemm_avx;
  if (base::is_sse3_available()) return sgemm_sse3;
  if (base::is_sse2_available()) return sgemm_sse2;
  return sgemm_portable;
}

}  // namespace quillmark
