// RAW: develops a 16-bit RGGB Bayer mosaic (red at even row and column, blue at
// odd ones) into RGBA bytes and sharpens them. raw_process handles one 2 x 2
// quad per work-item: border quads use their own four samples, interior quads
// interpolate from their neighbours; every pixel then goes through white
// balance, the colour matrix and the transfer curve. raw_quantize applies the
// five-point sharpen 5 c - left - up - right - down, copying the outermost rows
// and columns. The constants and the order of every operation are those of the
// CPU pipeline, so contraction into fused multiply-adds stays off.
#pragma OPENCL FP_CONTRACT OFF

#define WHITE_BALANCE_RED 3.6850706e-05f
#define WHITE_BALANCE_GREEN 1.5259022e-05f
#define WHITE_BALANCE_BLUE 2.0826323e-05f
#define LINEAR_LIMIT 0.018f
#define LINEAR_SLOPE 4.5f
#define CURVE_SCALE 1.099f
#define CURVE_OFFSET 0.099f

__constant float kColourMatrix[9] = {1.88612f,  -1.041856f, 0.155736f, -0.217037f, 1.670174f,
                                     -0.453136f, 0.02f,      -0.502375f, 1.482375f};

// Entry i of the gamma table: (i / 1023)^(1 / 2.2) to six decimal places.
float gamma_entry(int i) {
  const float v = powr((float)i / 1023.0f, 1.0f / 2.2f);
  return rint(v * 1.0e6f) / 1.0e6f;
}

float transfer(float v) {
  if (v < LINEAR_LIMIT) return LINEAR_SLOPE * v;
  return CURVE_SCALE * gamma_entry((int)(v * 1023.0f)) - CURVE_OFFSET;
}

void develop(__global uchar* out, float r, float g, float b) {
  const float rb = clamp(r * WHITE_BALANCE_RED, 0.0f, 1.0f);
  const float gb = clamp(g * WHITE_BALANCE_GREEN, 0.0f, 1.0f);
  const float bb = clamp(b * WHITE_BALANCE_BLUE, 0.0f, 1.0f);
  for (int c = 0; c < 3; ++c) {
    const float mixed = clamp(
        (kColourMatrix[3 * c] * rb + kColourMatrix[3 * c + 1] * gb) + kColourMatrix[3 * c + 2] * bb,
        0.0f, 1.0f);
    out[c] = (uchar)(int)(transfer(mixed) * 255.0f);
  }
  out[3] = 255;
}

float half_of(int sum) { return (float)(int)((float)sum * 0.5f); }
float quarter_of(int sum) { return (float)(int)((float)sum * 0.25f); }

__kernel void raw_process(__global const ushort* raw, __global uchar* processed, int width,
                          int height) {
  const int x = 2 * (int)get_global_id(0);
  const int y = 2 * (int)get_global_id(1);
  if (x >= width || y >= height) return;
  __global const ushort* r0 = raw + (size_t)y * width;
  __global const ushort* r1 = r0 + width;
  __global uchar* upper = processed + ((size_t)y * width + x) * 4;
  __global uchar* lower = upper + (size_t)width * 4;
  if (x == 0 || y == 0 || x == width - 2 || y == height - 2) {
    const float r = r0[x], g1 = r0[x + 1], g2 = r1[x], b = r1[x + 1];
    develop(upper, r, g1, b);
    develop(upper + 4, r, g1, b);
    develop(lower, r, g2, b);
    develop(lower + 4, r, g2, b);
    return;
  }
  __global const ushort* up = r0 - width;
  __global const ushort* r2 = r1 + width;
  develop(upper, r0[x], quarter_of(r0[x - 1] + up[x] + r0[x + 1] + r1[x]),
          quarter_of(up[x + 1] + up[x - 1] + r1[x - 1] + r1[x + 1]));
  develop(upper + 4, half_of(r0[x + 2] + r0[x]), r0[x + 1], half_of(r1[x + 1] + up[x + 1]));
  develop(lower, half_of(r2[x] + r0[x]), r1[x], half_of(r1[x + 1] + r1[x - 1]));
  develop(lower + 4, quarter_of(r0[x + 2] + r0[x] + r2[x] + r2[x + 2]),
          quarter_of(r1[x] + r0[x + 1] + r1[x + 2] + r2[x + 1]), r1[x + 1]);
}

__kernel void raw_quantize(__global const uchar* processed, __global uchar* output, int width,
                           int height) {
  const int x = get_global_id(0);
  const int y = get_global_id(1);
  if (x >= width || y >= height) return;
  const size_t i = ((size_t)y * width + x) * 4;
  if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
    for (int c = 0; c < 4; ++c) output[i + c] = processed[i + c];
    return;
  }
  const size_t row = (size_t)width * 4;
  for (int c = 0; c < 4; ++c) {
    const int v = 5 * processed[i + c] - processed[i + c - 4] - processed[i + c - row] -
                  processed[i + c + 4] - processed[i + c + row];
    output[i + c] = (uchar)clamp(v, 0, 255);
  }
}
