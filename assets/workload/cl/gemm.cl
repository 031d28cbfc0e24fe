// Single-precision matrix product of square row-major n x n matrices against the
// transposed second operand: C[i][j] = sum over k of A[i][k] * B[j][k], for the
// work-item (i, j). Work-groups are 16 x 16 and stage 16 x 16 tiles of A and B in
// local memory; work-items past n (a padded range) only help with the tiles.
#define TILE 16

__kernel void sgemm(__global const float* A, __global const float* B, __global float* C, int n) {
  __local float a_tile[TILE][TILE + 1];
  __local float b_tile[TILE][TILE + 1];
  const int i = get_global_id(0);
  const int j = get_global_id(1);
  const int li = get_local_id(0);
  const int lj = get_local_id(1);
  const int i0 = get_group_id(0) * TILE;
  const int j0 = get_group_id(1) * TILE;
  float sum = 0.0f;
  for (int k0 = 0; k0 < n; k0 += TILE) {
    // Work-item (li, lj) loads element k0 + lj of row i0 + li of A and of row j0 + li of B.
    const int k = k0 + lj;
    a_tile[li][lj] = (i0 + li < n && k < n) ? A[(size_t)(i0 + li) * n + k] : 0.0f;
    b_tile[li][lj] = (j0 + li < n && k < n) ? B[(size_t)(j0 + li) * n + k] : 0.0f;
    barrier(CLK_LOCAL_MEM_FENCE);
    for (int kk = 0; kk < TILE; ++kk) sum += a_tile[li][kk] * b_tile[lj][kk];
    barrier(CLK_LOCAL_MEM_FENCE);
  }
  if (i < n && j < n) C[(size_t)i * n + j] = sum;
}
