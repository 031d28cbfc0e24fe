// SGEMM: C = A x B for square row-major matrices of order n, one thread per
// element of C in 16 x 16 threadgroups. Each threadgroup walks the k dimension
// in 16 x 16 tiles of A and B held in threadgroup memory; threads outside the
// matrix still load zeros and take part in the barriers.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}

#define TILE 16

kernel void sgemm(device const float* a {{buffer(0)}}, device const float* b {{buffer(1)}},
                  device float* c {{buffer(2)}},
                  device const int* order {{buffer(3)}}{{gid2}}{{lid2}}) {
  {{gid2_init}}
  {{lid2_init}}
  threadgroup float tile_a[TILE][TILE];
  threadgroup float tile_b[TILE][TILE];
  const int n = order[0];
  const int row = (int)gid.y;
  const int col = (int)gid.x;
  float sum = 0.0f;
  for (int k0 = 0; k0 < n; k0 += TILE) {
    const int ka = k0 + (int)lid.x;
    const int kb = k0 + (int)lid.y;
    tile_a[lid.y][lid.x] = (row < n && ka < n) ? a[(size_t)row * n + ka] : 0.0f;
    tile_b[lid.y][lid.x] = (kb < n && col < n) ? b[(size_t)kb * n + col] : 0.0f;
    BARRIER();
    for (int k = 0; k < TILE; ++k) sum += tile_a[lid.y][k] * tile_b[k][lid.x];
    BARRIER();
  }
  if (row < n && col < n) c[(size_t)row * n + col] = sum;
}
