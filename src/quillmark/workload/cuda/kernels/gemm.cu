// SGEMM: C += A x B for square row-major n x n matrices, one thread per element
// of C (x the column, y the row), as the CPU kernels compute it.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif

QM_KERNEL void sgemm(const float* A, const float* B, float* C, int n) {
  const int col = blockIdx.x * blockDim.x + threadIdx.x;
  const int row = blockIdx.y * blockDim.y + threadIdx.y;
  if (col >= n || row >= n) return;
  float sum = 0.0f;
  for (int k = 0; k < n; ++k) {
    sum = __fadd_rn(sum, __fmul_rn(A[(size_t)row * n + k], B[(size_t)k * n + col]));
  }
  C[(size_t)row * n + col] = __fadd_rn(C[(size_t)row * n + col], sum);
}
