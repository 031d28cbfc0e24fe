// RAW: develops a 16-bit RGGB Bayer mosaic (red at even row and column, blue at
// odd ones) into RGBA bytes and sharpens them. raw_process handles one 2 x 2
// quad per thread: border quads use their own four samples, interior quads
// interpolate from their neighbours; every pixel then goes through white
// balance, the colour matrix and the transfer curve. raw_quantize applies the
// five-point sharpen 5 c - left - up - right - down, copying the outermost rows
// and columns. The constants and the order of every operation are those of the
// CPU pipeline; the explicit round-to-nearest operations keep the compiler from
// fusing multiply-adds.
#ifndef QM_KERNEL
#define QM_KERNEL extern "C" __global__
#endif

#define QM_WHITE_BALANCE_RED 3.6850706e-05f
#define QM_WHITE_BALANCE_GREEN 1.5259022e-05f
#define QM_WHITE_BALANCE_BLUE 2.0826323e-05f
#define QM_LINEAR_LIMIT 0.018f
#define QM_LINEAR_SLOPE 4.5f
#define QM_CURVE_SCALE 1.099f
#define QM_CURVE_OFFSET 0.099f

__device__ static float clamp_unit(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Entry i of the gamma table: (i / 1023)^(1 / 2.2) to six decimal places.
__device__ static float gamma_entry(int i) {
  const float v = powf((float)i / 1023.0f, 1.0f / 2.2f);
  return rintf(__fmul_rn(v, 1.0e6f)) / 1.0e6f;
}

__device__ static float transfer(float v) {
  if (v < QM_LINEAR_LIMIT) return __fmul_rn(QM_LINEAR_SLOPE, v);
  return __fsub_rn(__fmul_rn(QM_CURVE_SCALE, gamma_entry((int)__fmul_rn(v, 1023.0f))),
                   QM_CURVE_OFFSET);
}

__device__ static void develop(unsigned char* out, float r, float g, float b) {
  const float matrix[9] = {1.88612f,   -1.041856f, 0.155736f,  -0.217037f, 1.670174f,
                           -0.453136f, 0.02f,      -0.502375f, 1.482375f};
  const float rb = clamp_unit(__fmul_rn(r, QM_WHITE_BALANCE_RED));
  const float gb = clamp_unit(__fmul_rn(g, QM_WHITE_BALANCE_GREEN));
  const float bb = clamp_unit(__fmul_rn(b, QM_WHITE_BALANCE_BLUE));
  for (int c = 0; c < 3; ++c) {
    const float mixed = clamp_unit(
        __fadd_rn(__fadd_rn(__fmul_rn(matrix[3 * c], rb), __fmul_rn(matrix[3 * c + 1], gb)),
                  __fmul_rn(matrix[3 * c + 2], bb)));
    out[c] = (unsigned char)(int)__fmul_rn(transfer(mixed), 255.0f);
  }
  out[3] = 255;
}

__device__ static float half_of(int sum) { return (float)(int)__fmul_rn((float)sum, 0.5f); }
__device__ static float quarter_of(int sum) { return (float)(int)__fmul_rn((float)sum, 0.25f); }

QM_KERNEL void raw_process(const unsigned short* raw, unsigned char* processed, int width,
                           int height) {
  const int x = 2 * (int)(blockIdx.x * blockDim.x + threadIdx.x);
  const int y = 2 * (int)(blockIdx.y * blockDim.y + threadIdx.y);
  if (x >= width || y >= height) return;
  const unsigned short* r0 = raw + (size_t)y * width;
  const unsigned short* r1 = r0 + width;
  unsigned char* upper = processed + ((size_t)y * width + x) * 4;
  unsigned char* lower = upper + (size_t)width * 4;
  if (x == 0 || y == 0 || x == width - 2 || y == height - 2) {
    const float r = r0[x], g1 = r0[x + 1], g2 = r1[x], b = r1[x + 1];
    develop(upper, r, g1, b);
    develop(upper + 4, r, g1, b);
    develop(lower, r, g2, b);
    develop(lower + 4, r, g2, b);
    return;
  }
  const unsigned short* up = r0 - width;
  const unsigned short* r2 = r1 + width;
  develop(upper, r0[x], quarter_of(r0[x - 1] + up[x] + r0[x + 1] + r1[x]),
          quarter_of(up[x + 1] + up[x - 1] + r1[x - 1] + r1[x + 1]));
  develop(upper + 4, half_of(r0[x + 2] + r0[x]), r0[x + 1], half_of(r1[x + 1] + up[x + 1]));
  develop(lower, half_of(r2[x] + r0[x]), r1[x], half_of(r1[x + 1] + r1[x - 1]));
  develop(lower + 4, quarter_of(r0[x + 2] + r0[x] + r2[x] + r2[x + 2]),
          quarter_of(r1[x] + r0[x + 1] + r1[x + 2] + r2[x + 1]), r1[x + 1]);
}

QM_KERNEL void raw_quantize(const unsigned char* processed, unsigned char* dst, int width,
                            int height) {
  const int x = blockIdx.x * blockDim.x + threadIdx.x;
  const int y = blockIdx.y * blockDim.y + threadIdx.y;
  if (x >= width || y >= height) return;
  const size_t i = ((size_t)y * width + x) * 4;
  if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
    for (int c = 0; c < 4; ++c) dst[i + c] = processed[i + c];
    return;
  }
  const size_t row = (size_t)width * 4;
  for (int c = 0; c < 4; ++c) {
    const int v = 5 * processed[i + c] - processed[i + c - 4] - processed[i + c - row] -
                  processed[i + c + 4] - processed[i + c + row];
    dst[i + c] = (unsigned char)(v < 0 ? 0 : (v > 255 ? 255 : v));
  }
}
