// The RAW development pipeline. The demosaic writes every pixel of a temporary
// RGBA image through process_pixel (border quads from their own samples, interior
// quads interpolated without bounds checks); the sharpen then reads that image
// into the output. All colour arithmetic is single precision in the written
// order, so compilers must not reassociate it (no -ffast-math here).
#include "quillmark/workload/image/raw_pipeline.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace quillmark {
namespace {

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

struct Lookup {
  float values[raw::kLookupSize];
  Lookup() {
    // Each entry is the six-decimal text of the power, read back as a float, so
    // the table holds exactly what a written-out table of literals would.
    for (int i = 0; i < raw::kLookupSize; ++i) {
      char text[32];
      std::snprintf(text, sizeof text, "%.6f", std::pow(i / 1023.0, 1.0 / 2.2));
      values[i] = std::strtof(text, nullptr);
    }
  }
};

float transfer(float v, const float* table) {
  if (v < raw::kLinearLimit) return raw::kLinearSlope * v;
  return raw::kCurveScale * table[static_cast<int>(v * 1023.0f)] - raw::kCurveOffset;
}

// The mean of an integer sum of two or four samples, as the pipeline takes it.
float half(int sum) { return static_cast<float>(static_cast<int>(static_cast<float>(sum) * 0.5f)); }
float quarter(int sum) {
  return static_cast<float>(static_cast<int>(static_cast<float>(sum) * 0.25f));
}

// Develops the quad at (x, y) from its own samples: the upper pixels from
// (R, G1, B), the lower ones from (R, G2, B).
void border_quad(const Image<unsigned short>& raw, Image<unsigned char>* rgba, int x, int y) {
  const unsigned short* top = raw.row(y) + x;
  const unsigned short* bottom = raw.row(y + 1) + x;
  const float r = top[0], g1 = top[1], g2 = bottom[0], b = bottom[1];
  unsigned char* upper = rgba->row(y) + 4 * x;
  unsigned char* lower = rgba->row(y + 1) + 4 * x;
  process_pixel(upper, r, g1, b);
  process_pixel(upper + 4, r, g1, b);
  process_pixel(lower, r, g2, b);
  process_pixel(lower + 4, r, g2, b);
}

// Develops the interior quad at (x, y): 2 <= x <= width - 4, 2 <= y <= height - 4.
void interior_quad(const Image<unsigned short>& raw, Image<unsigned char>* rgba, int x, int y) {
  const unsigned short* up = raw.row(y - 1);
  const unsigned short* r0 = raw.row(y);
  const unsigned short* r1 = raw.row(y + 1);
  const unsigned short* r2 = raw.row(y + 2);
  unsigned char* upper = rgba->row(y) + 4 * x;
  unsigned char* lower = rgba->row(y + 1) + 4 * x;

  // Red site (y, x).
  process_pixel(upper, r0[x], quarter(r0[x - 1] + up[x] + r0[x + 1] + r1[x]),
                quarter(up[x + 1] + up[x - 1] + r1[x - 1] + r1[x + 1]));
  // Green site (y, x + 1).
  process_pixel(upper + 4, half(r0[x + 2] + r0[x]), r0[x + 1], half(r1[x + 1] + up[x + 1]));
  // Green site (y + 1, x).
  process_pixel(lower, half(r2[x] + r0[x]), r1[x], half(r1[x + 1] + r1[x - 1]));
  // Blue site (y + 1, x + 1).
  process_pixel(lower + 4, quarter(r0[x + 2] + r0[x] + r2[x] + r2[x + 2]),
                quarter(r1[x] + r0[x + 1] + r1[x + 2] + r2[x + 1]), r1[x + 1]);
}

void demosaic(const Image<unsigned short>& raw, Image<unsigned char>* rgba) {
  const int width = raw.width();
  const int height = raw.height();
  for (int y = 0; y < height; y += 2) {
    const bool border_row = y == 0 || y == height - 2;
    if (border_row) {
      for (int x = 0; x < width; x += 2) border_quad(raw, rgba, x, y);
      continue;
    }
    border_quad(raw, rgba, 0, y);
    for (int x = 2; x <= width - 4; x += 2) interior_quad(raw, rgba, x, y);
    border_quad(raw, rgba, width - 2, y);
  }
}

unsigned char sharpen(int c, int left, int up, int right, int down) {
  const int v = 5 * c - left - up - right - down;
  return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

void sharpen_into(const Image<unsigned char>& rgba, Image<unsigned char>* out) {
  const int width = rgba.width();
  const int height = rgba.height();
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  std::memcpy(out->row(0), rgba.row(0), row_bytes);
  std::memcpy(out->row(height - 1), rgba.row(height - 1), row_bytes);
  for (int y = 1; y < height - 1; ++y) {
    const unsigned char* above = rgba.row(y - 1);
    const unsigned char* in = rgba.row(y);
    const unsigned char* below = rgba.row(y + 1);
    unsigned char* dst = out->row(y);
    std::memcpy(dst, in, 4);
    std::memcpy(dst + row_bytes - 4, in + row_bytes - 4, 4);
    for (size_t i = 4; i + 4 < row_bytes; ++i) {
      dst[i] = sharpen(in[i], in[i - 4], above[i], in[i + 4], below[i]);
    }
  }
}

}  // namespace

const float* powf_lookup() {
  static const Lookup lookup;
  return lookup.values;
}

void process_pixel(unsigned char* out, float r, float g, float b) {
  const float rb = clamp01(r * raw::kWhiteBalanceRed);
  const float gb = clamp01(g * raw::kWhiteBalanceGreen);
  const float bb = clamp01(b * raw::kWhiteBalanceBlue);
  const float* table = powf_lookup();
  for (int c = 0; c < 3; ++c) {
    const float* m = raw::kColourMatrix[c];
    const float mixed = clamp01((m[0] * rb + m[1] * gb) + m[2] * bb);
    out[c] = static_cast<unsigned char>(static_cast<int>(transfer(mixed, table) * 255.0f));
  }
  out[3] = 255;
}

Image<unsigned char> process_raw(const Image<unsigned short>& raw) {
  const int width = raw.width();
  const int height = raw.height();
  if (raw.channels() != 1 || width < 2 || height < 2 || width % 2 != 0 || height % 2 != 0) {
    throw std::invalid_argument(
        "RAW mosaic must be one channel with even width and height of at "
        "least 2, not " +
        std::to_string(width) + "x" + std::to_string(height) + "x" +
        std::to_string(raw.channels()));
  }
  Image<unsigned char> rgba(width, height, 4, 32);
  demosaic(raw, &rgba);
  Image<unsigned char> out(width, height, 4, 32);
  sharpen_into(rgba, &out);
  return out;
}

}  // namespace quillmark
