// Gaussian Blur: the separable blur of a packed RGBA picture in two passes, with
// edges replicated. Each pass sums its taps in order in single precision, as the
// CPU blur does; the horizontal pass stores rounded bytes in the intermediate
// picture, the vertical one truncates like the CPU. Alpha becomes 255.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif

QM_KERNEL void convolve_1d_horizontal(const unsigned char* src, unsigned char* dst, int width,
                                      int height, const float* weights, int n) {
  const int x = blockIdx.x * blockDim.x + threadIdx.x;
  const int y = blockIdx.y * blockDim.y + threadIdx.y;
  if (x >= width || y >= height) return;
  const int r = n / 2;
  const unsigned char* row = src + (size_t)y * width * 4;
  float sum[3] = {0.0f, 0.0f, 0.0f};
  for (int t = 0; t < n; ++t) {
    int sx = x + t - r;
    sx = sx < 0 ? 0 : (sx >= width ? width - 1 : sx);
    for (int c = 0; c < 3; ++c)
      sum[c] = __fadd_rn(sum[c], __fmul_rn(weights[t], (float)row[sx * 4 + c]));
  }
  unsigned char* out = dst + ((size_t)y * width + x) * 4;
  for (int c = 0; c < 3; ++c) {
    const float v = rintf(sum[c]);
    out[c] = (unsigned char)(v <= 0.0f ? 0 : (v >= 255.0f ? 255 : (int)v));
  }
  out[3] = 255;
}

QM_KERNEL void convolve_1d_vertical(const unsigned char* src, unsigned char* dst, int width,
                                    int height, const float* weights, int n) {
  const int x = blockIdx.x * blockDim.x + threadIdx.x;
  const int y = blockIdx.y * blockDim.y + threadIdx.y;
  if (x >= width || y >= height) return;
  const int r = n / 2;
  float sum[3] = {0.0f, 0.0f, 0.0f};
  for (int t = 0; t < n; ++t) {
    int sy = y + t - r;
    sy = sy < 0 ? 0 : (sy >= height ? height - 1 : sy);
    const unsigned char* p = src + ((size_t)sy * width + x) * 4;
    for (int c = 0; c < 3; ++c) sum[c] = __fadd_rn(sum[c], __fmul_rn(weights[t], (float)p[c]));
  }
  unsigned char* out = dst + ((size_t)y * width + x) * 4;
  for (int c = 0; c < 3; ++c) {
    const float v = sum[c];
    out[c] = (unsigned char)(v <= 0.0f ? 0 : (v >= 255.0f ? 255 : (int)v));
  }
  out[3] = 255;
}
