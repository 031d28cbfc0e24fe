// RAW: develops a 16-bit RGGB Bayer mosaic (red at even row and column, blue at
// odd ones) into RGBA and sharpens it. raw_process handles one 2 x 2 quad per
// thread: border quads use their own four samples, interior quads interpolate
// from their neighbours; every pixel then goes through white balance, the
// colour matrix and the transfer curve. raw_quantize applies the five-point
// sharpen 5 c - left - up - right - down, copying the outermost rows and
// columns. The constants and the order of every operation are those of the CPU
// pipeline, so contraction into fused multiply-adds stays off. The mosaic is a
// normalised 16-bit texture and the other two normalised 8-bit ones: samples
// are turned back into their integer values before any arithmetic.
{{>workload/metal/prelude.metal}}
{{>workload/metal/upload.metal}}
{{#opencl}}
#pragma OPENCL FP_CONTRACT OFF
{{/}}

#define WHITE_BALANCE_RED 3.6850706e-05f
#define WHITE_BALANCE_GREEN 1.5259022e-05f
#define WHITE_BALANCE_BLUE 2.0826323e-05f
#define LINEAR_LIMIT 0.018f
#define LINEAR_SLOPE 4.5f
#define CURVE_SCALE 1.099f
#define CURVE_OFFSET 0.099f

constant float kColourMatrix[9] = {1.88612f,  -1.041856f, 0.155736f, -0.217037f, 1.670174f,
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

// One developed pixel as normalised channels of its 8-bit values.
float4 develop(float r, float g, float b) {
  const float rb = clamp(r * WHITE_BALANCE_RED, 0.0f, 1.0f);
  const float gb = clamp(g * WHITE_BALANCE_GREEN, 0.0f, 1.0f);
  const float bb = clamp(b * WHITE_BALANCE_BLUE, 0.0f, 1.0f);
  float out[3];
  for (int c = 0; c < 3; ++c) {
    const float mixed = clamp(
        (kColourMatrix[3 * c] * rb + kColourMatrix[3 * c + 1] * gb) + kColourMatrix[3 * c + 2] * bb,
        0.0f, 1.0f);
    out[c] = (float)(int)(transfer(mixed) * 255.0f) / 255.0f;
  }
  return MAKE(float4, out[0], out[1], out[2], 1.0f);
}

float half_of(int sum) { return (float)(int)((float)sum * 0.5f); }
float quarter_of(int sum) { return (float)(int)((float)sum * 0.25f); }

// The integer sample of the mosaic at (x, y).
#define RAW(px, py) ((int)rint(SAMPLE(float, raw, edge, (px), (py)).x * 65535.0f))

kernel void raw_process(TEXTURE_S(float) raw {{texture(0)}},
                        TEXTURE_W(float) processed {{texture(1)}},
                        SAMPLER edge {{sampler(0)}}{{gid2}}) {
  {{gid2_init}}
  const int x = 2 * (int)gid.x;
  const int y = 2 * (int)gid.y;
  const int width = (int)TEX_WIDTH(raw);
  const int height = (int)TEX_HEIGHT(raw);
  if (x >= width || y >= height) return;
  if (x == 0 || y == 0 || x == width - 2 || y == height - 2) {
    const float r = RAW(x, y), g1 = RAW(x + 1, y), g2 = RAW(x, y + 1), b = RAW(x + 1, y + 1);
    WRITE(float, processed, x, y, develop(r, g1, b));
    WRITE(float, processed, x + 1, y, develop(r, g1, b));
    WRITE(float, processed, x, y + 1, develop(r, g2, b));
    WRITE(float, processed, x + 1, y + 1, develop(r, g2, b));
    return;
  }
  WRITE(float, processed, x, y,
        develop(RAW(x, y), quarter_of(RAW(x - 1, y) + RAW(x, y - 1) + RAW(x + 1, y) + RAW(x, y + 1)),
                quarter_of(RAW(x + 1, y - 1) + RAW(x - 1, y - 1) + RAW(x - 1, y + 1) +
                           RAW(x + 1, y + 1))));
  WRITE(float, processed, x + 1, y,
        develop(half_of(RAW(x + 2, y) + RAW(x, y)), RAW(x + 1, y),
                half_of(RAW(x + 1, y + 1) + RAW(x + 1, y - 1))));
  WRITE(float, processed, x, y + 1,
        develop(half_of(RAW(x, y + 2) + RAW(x, y)), RAW(x, y + 1),
                half_of(RAW(x + 1, y + 1) + RAW(x - 1, y + 1))));
  WRITE(float, processed, x + 1, y + 1,
        develop(quarter_of(RAW(x + 2, y) + RAW(x, y) + RAW(x, y + 2) + RAW(x + 2, y + 2)),
                quarter_of(RAW(x, y + 1) + RAW(x + 1, y) + RAW(x + 2, y + 1) + RAW(x + 1, y + 2)),
                RAW(x + 1, y + 1)));
}

// The integer channels of the developed picture at (x, y).
#define PIXEL(px, py) CONVERT(int4, rint(SAMPLE(float, processed, edge, (px), (py)) * 255.0f))

kernel void raw_quantize(TEXTURE_S(float) processed {{texture(0)}},
                         TEXTURE_W(float) output {{texture(1)}},
                         SAMPLER edge {{sampler(0)}}{{gid2}}) {
  {{gid2_init}}
  const int x = (int)gid.x;
  const int y = (int)gid.y;
  const int width = (int)TEX_WIDTH(output);
  const int height = (int)TEX_HEIGHT(output);
  if (x >= width || y >= height) return;
  const int4 c = PIXEL(x, y);
  int4 v = c;
  if (x != 0 && y != 0 && x != width - 1 && y != height - 1) {
    v = 5 * c - PIXEL(x - 1, y) - PIXEL(x, y - 1) - PIXEL(x + 1, y) - PIXEL(x, y + 1);
  }
  WRITE(float, output, x, y, CONVERT(float4, clamp(v, 0, 255)) / 255.0f);
}
