// Single-precision matrix multiply kernels, C += A x B for square row-major n x n
// matrices, and GEMMData, the three matrices of one multiply. The portable blocked
// kernel is the reference of the OpenCL SGEMM check; the SIMD kernels (each in the
// directory of its instruction set) pack panels of B into an aligned scratch and
// broadcast A into register blocks of C. sgemm_kernel() picks the widest one the
// processor runs, asked again before every multiply.
#ifndef QUILLMARK_WORKLOAD_MATH_GEMM_H_
#define QUILLMARK_WORKLOAD_MATH_GEMM_H_

#include <cstddef>
#include <cstdint>

#include "base/alloc.h"

namespace quillmark {

// Storage order; row-major is the only one the kernels accept.
enum GEMMOrder : int {
  kGEMMRowMajor = 1,
};

// Operand transposition; none is the only one the kernels accept.
enum GEMMTranspose : int {
  kGEMMNoTranspose = 0,
};

template <typename T>
struct GEMMData;

// The matrices of one multiply: n x n row-major A, B and C, each 64-byte aligned.
// The object owns them: they are released with it (never by hand), and moving
// the object moves them. Every user, CPU or GPU workload, holds its matrices this
// way and passes A.get(), B.get(), C.get() to the kernels and transfers.
template <>
struct GEMMData<float> {
  GEMMData() = default;
  // Allocates the three matrices (contents undefined); throws std::bad_alloc.
  explicit GEMMData(int n);
  // A moved-from holder is empty: n 0 and no matrices.
  GEMMData(GEMMData&& other) noexcept;
  GEMMData& operator=(GEMMData&& other) noexcept;

  // Fills A and B with values in [0, 1] from a Mersenne twister seeded with seed,
  // drawing alternately for A[i] and B[i], and clears C. The same seed gives the
  // same matrices on every run and machine.
  void randomize(int seed);

  int n = 0;                    // rows and columns
  base::AlignedArray<float> A;  // n x n, row-major
  base::AlignedArray<float> B;
  base::AlignedArray<float> C;
};

// The common signature: C += A x B. A and B are only read.
using SGEMMKernel = void (*)(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B,
                             size_t n, float* A, float* B, float* C);

// The portable kernel: B transposed into a scratch in 8 x 8 tiles, then row, column
// and k blocks of `block` (0 means 128). A wrong order or transposition is a
// programming error that stops the process.
template <typename T>
void gemm_block_kernel(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B,
                       size_t n, T* A, T* B, T* C, size_t block);

// gemm_block_kernel<float> with the default block, in the common signature.
void sgemm_portable(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B, size_t n,
                    float* A, float* B, float* C);

// The SIMD kernels; each needs its instruction set (sgemm_avx_fma: AVX and FMA) and
// does not look at order and transposition.
void sgemm_sse2(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B, size_t n,
                float* A, float* B, float* C);
void sgemm_sse3(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B, size_t n,
                float* A, float* B, float* C);
void sgemm_avx(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B, size_t n,
               float* A, float* B, float* C);
void sgemm_avx_fma(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B, size_t n,
                   float* A, float* B, float* C);
void sgemm_avx512(GEMMOrder order, GEMMTranspose transpose_A, GEMMTranspose transpose_B, size_t n,
                  float* A, float* B, float* C);

// Copies the 128 x 32 panel at src (row stride n floats) into dst, 32 floats a row.
void spack(const float* src, float* dst, size_t n);

// The AVX-512 inner kernels: rows r and r + 1 (or row r) of A from a_row (row
// stride n) times the 64 x 64 panel, added to the 64 columns of C at c_row.
void sgemm_main_avx512_2x(const float* a_row, float* c_row, const float* panel, size_t n);
void sgemm_main_avx512_1x(const float* a_row, float* c_row, const float* panel, size_t n);

// The kernel for this processor, widest first: AVX-512F, AVX with FMA, AVX, SSE3,
// SSE2, else the portable kernel.
SGEMMKernel sgemm_kernel();

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_MATH_GEMM_H_
