// imagegen: renders the photographs of the image workloads at build time, from a
// fixed seed, so the archive carries no binary pictures and every build gets the
// same bytes. The scene is a landscape under a sky: clouds and a sun glow,
// distant snow-capped mountains, wooded hills, a meadow in perspective with rocks
// and a lake that mirrors the sky, and conifers standing on it. Its textures are
// value-noise sums over many octaves (detail at several scales, thinned with
// distance so far ground does not alias), the edges are antialiased and a little
// sensor noise is added. Each pixel's distance also gives the depth picture of
// the Depth of Field workload (255 nearest, 0 the sky), so the blur follows the
// scene: the trees stand near the focus value 128.
//
//   imagegen <output dir>
// writes, below <output dir>/workload/:
//   image-workloads-1.0x.jpeg   1920 x 1080, the Sobel/Grayscale/Histogram input
//   image-workloads-0.5x.jpeg   960 x 540, the same picture halved (box filter)
//   depth-workloads-colour.jpeg 1920 x 1080, a second view of the landscape
//   depth-workloads-depth.jpeg  1920 x 1080, its depth, one grey channel
//   raw-workload.png            1920 x 1080, the second view as an 8-bit RGGB
//                               sensor mosaic, one grey channel
//   hdr-exposure-{0,1,2}.jpeg   1280 x 720, a third view with the sun in the
//                               frame, exposed for 1/4, 1 and 4 time units
//                               through the HDR workload's response curve, the
//                               first and last moved by a few pixels
//   hdr-parameters.json         the exposure pictures' names and times
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "base/image.h"
#include "base/jpeg_codec.h"
#include "base/png_codec.h"
#include "quillmark/workload/image/hdr_response.h"
#include "quillmark/workload/image/raw_pipeline.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Colour {
  float r, g, b;
};

Colour mix(const Colour& a, const Colour& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour scale(const Colour& a, float s) { return {a.r * s, a.g * s, a.b * s}; }

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

// Value noise on an integer lattice, hashed from the lattice point and a seed.
class Noise {
 public:
  explicit Noise(uint32_t seed) : seed_(seed) {}

  float value(float x, float y) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    const float tx = fade(x - fx), ty = fade(y - fy);
    const float a = lattice(ix, iy), b = lattice(ix + 1, iy);
    const float c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
  }

  // Octaves of value noise in [0, 1], halving in weight and doubling in
  // frequency; octaves whose wavelength is below two footprints are left out.
  float fbm(float x, float y, int octaves, float footprint = 0.0f) const {
    float sum = 0.0f, weight = 0.5f, total = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
      const float wavelength = 1.0f / frequency;
      if (wavelength < 2.0f * footprint) break;
      // Fade an octave in over one footprint doubling so the cut is not visible.
      const float keep = footprint > 0.0f ? clamp01(wavelength / (2.0f * footprint) - 1.0f) : 1.0f;
      sum += weight * keep * value(x * frequency + i * 17.3f, y * frequency - i * 9.1f);
      total += weight * keep;
      weight *= 0.5f;
      frequency *= 2.0f;
    }
    return total > 0.0f ? sum / total : 0.5f;
  }

  // Ridged octaves for mountain crests: sharp peaks, rounded valleys.
  float ridged(float x, int octaves) const {
    float sum = 0.0f, weight = 0.5f, total = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
      const float n = 1.0f - std::fabs(value(x * frequency, 3.7f * i) * 2.0f - 1.0f);
      sum += weight * n * n;
      total += weight;
      weight *= 0.5f;
      frequency *= 2.0f;
    }
    return sum / total;
  }

 private:
  static float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
  float lattice(int32_t x, int32_t y) const {
    // A full avalanche finaliser: weaker mixes leave visible streaks along rows.
    uint32_t h = static_cast<uint32_t>(x) * 0x27d4eb2du + static_cast<uint32_t>(y) * 0x165667b1u +
                 seed_ * 0x9e3779b9u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / 16777216.0f;
  }
  uint32_t seed_;
};

// One rendered view: linear colour (0..255 floats) and depth code per pixel.
struct Frame {
  int width, height;
  std::vector<Colour> colour;
  std::vector<float> depth;  // 0 (sky) .. 255 (nearest)
  Frame(int w, int h) : width(w), height(h), colour(w * h), depth(w * h) {}
};

// The parameters that make one view differ from another.
struct View {
  uint32_t seed;
  float horizon;  // row of the horizon, as a fraction of the height
  float sun_x;    // sun position, scene units from the left
  float sun_y;
  float lake_threshold;  // higher: less water
  int trees;
};

constexpr float kCameraHeight = 0.44f;  // ground distance 1 at the bottom row (horizon 0.56)
constexpr float kFarDistance = 220.0f;

// Distance to depth code: logarithmic, 255 at distance 1 and 0 at kFarDistance.
float depth_code(float z) {
  return 255.0f * clamp01(1.0f - std::log(std::max(z, 1.0f)) / std::log(kFarDistance));
}

void render(const View& view, Frame* frame) {
  const Noise noise(view.seed);
  const Noise detail(view.seed * 7u + 3u);
  std::mt19937 rng(view.seed);
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  const float offset = uniform(rng) * 100.0f;

  const int w = frame->width, h = frame->height;
  const float unit = static_cast<float>(h);  // pixels per scene unit
  const float px = 1.0f / unit;
  const float aspect = static_cast<float>(w) / h;
  const float horizon = view.horizon;
  const Colour zenith{38, 82, 160}, horizon_sky{188, 205, 222}, haze{176, 192, 208};
  const Colour sun_glow{255, 236, 200};

  auto sky = [&](float sx, float sy) {
    Colour c = mix(zenith, horizon_sky, std::pow(clamp01(sy / horizon), 0.8f));
    const float d = std::hypot(sx - view.sun_x, (sy - view.sun_y) * 1.2f);
    c = mix(c, sun_glow, 0.85f * std::exp(-d * 9.0f));
    // Clouds: stretched noise, thicker high up, shaded darker underneath.
    const float n = noise.fbm(sx * 2.2f + offset, sy * 7.0f, 8);
    const float cover = smoothstep(0.52f, 0.72f, n) * smoothstep(horizon, horizon * 0.35f, sy);
    const float shade = 0.72f + 0.28f * detail.fbm(sx * 9.0f, sy * 18.0f, 6);
    return mix(c, scale(Colour{246, 246, 250}, shade), cover);
  };
  auto mountain_crest = [&](float sx) {
    return horizon - 0.09f - 0.2f * noise.ridged(sx * 1.8f + offset, 9);
  };
  auto hill_crest = [&](float sx) {
    return horizon - 0.015f - 0.085f * noise.fbm(sx * 3.0f - offset, 1.5f, 8);
  };
  auto mountain = [&](float sx, float sy, float crest) {
    const float t = detail.fbm(sx * 24.0f, sy * 30.0f, 7);
    Colour rock = mix(Colour{92, 96, 110}, Colour{150, 146, 150}, t);
    // Snow settles high up and on the lit faces.
    const float snow_line = crest + 0.025f + 0.05f * noise.fbm(sx * 12.0f, 4.0f, 6);
    const float snow =
        smoothstep(snow_line + 0.01f, snow_line - 0.01f, sy) * smoothstep(0.35f, 0.6f, t);
    rock = mix(rock, Colour{236, 240, 248}, snow);
    return mix(rock, haze, 0.55f);
  };
  auto hills = [&](float sx, float sy) {
    const float t = noise.fbm(sx * 40.0f, sy * 60.0f, 7);
    const float canopy = detail.fbm(sx * 140.0f, sy * 160.0f, 4);
    Colour c = mix(Colour{34, 62, 30}, Colour{86, 108, 52}, t);
    c = scale(c, 0.75f + 0.45f * canopy);
    return mix(c, haze, 0.3f);
  };

  // Background layers and the ground, one pixel at a time.
  for (int y = 0; y < h; ++y) {
    const float sy = (y + 0.5f) * px;
    for (int x = 0; x < w; ++x) {
      const float sx = (x + 0.5f) * px;
      Colour c;
      float z;
      if (sy < horizon) {
        const float mc = mountain_crest(sx), hc = hill_crest(sx);
        // Coverage of each crest within this pixel, for smooth silhouettes.
        const float in_mountain = clamp01((sy - mc) * unit + 0.5f);
        const float in_hill = clamp01((sy - hc) * unit + 0.5f);
        c = sky(sx, sy);
        z = kFarDistance;
        if (in_mountain > 0.0f) {
          c = mix(c, mountain(sx, sy, mc), in_mountain);
          if (in_mountain > 0.5f) z = 150.0f;
        }
        if (in_hill > 0.0f) {
          c = mix(c, hills(sx, sy), in_hill);
          if (in_hill > 0.5f) z = 70.0f - 20.0f * clamp01((sy - hc) / (horizon - hc + 1e-4f));
        }
      } else {
        // The ground plane in perspective: distance from the row, lateral
        // position from the column, and a footprint that thins the octaves.
        const float below = std::max(sy - horizon, 0.5f * px);
        z = std::min(kCameraHeight / below, 60.0f);
        const float u = (sx - aspect * 0.5f) * z / kCameraHeight;
        const float footprint = z * z / (kCameraHeight * unit);
        const float v = z;
        const float field = noise.fbm(u * 0.15f + offset, v * 0.15f, 9, footprint * 0.15f);
        const float fine = detail.fbm(u * 6.0f, v * 6.0f, 8, footprint * 6.0f);
        Colour grass = mix(Colour{62, 98, 34}, Colour{142, 150, 62}, field);
        grass =
            mix(grass, Colour{118, 96, 64}, smoothstep(0.62f, 0.7f, field) * 0.8f);  // bare soil
        c = scale(grass, 0.7f + 0.6f * fine);
        // Blades: upright streaks in screen space, strongest close to the camera
        // where single blades are several pixels tall.
        const float near = smoothstep(0.12f, 0.4f, sy - horizon);
        const float blades = detail.fbm(sx * 260.0f, sy * 30.0f, 3, px * 260.0f) - 0.5f;
        c = scale(c, 1.0f + near * 0.9f * blades);
        // Rocks: islands of a separate noise, lit from the sun side.
        const float stone = detail.fbm(u * 1.3f - offset, v * 1.3f, 8, footprint * 1.3f);
        const float rock = smoothstep(0.68f, 0.71f, stone);
        if (rock > 0.0f) {
          const float light =
              0.6f + 0.8f * (detail.fbm(u * 9.0f, v * 9.0f, 6, footprint * 9.0f) - 0.3f);
          c = mix(c, scale(Colour{128, 124, 118}, light), rock);
        }
        // The lake mirrors the sky above the horizon, rippled and darkened.
        const float water = noise.fbm(u * 0.05f - offset, v * 0.05f + 3.0f, 6, footprint * 0.05f);
        const float lake = smoothstep(view.lake_threshold, view.lake_threshold + 0.02f, water) *
                           smoothstep(4.0f, 7.0f, z);
        if (lake > 0.0f) {
          const float ripple =
              (detail.fbm(u * 3.0f, v * 24.0f, 5, footprint * 3.0f) - 0.5f) * 0.02f;
          const float mirror = std::max(horizon - (sy - horizon) + ripple, 0.0f);
          c = mix(c, scale(sky(sx, mirror), 0.78f), lake);
        }
        c = mix(c, haze, 1.0f - std::exp(-z / 45.0f));
      }
      frame->colour[y * w + x] = c;
      frame->depth[y * w + x] = depth_code(z);
    }
  }

  // Conifers on the ground, far ones first so near ones cover them.
  struct Tree {
    float x, base, height;
  };
  std::vector<Tree> trees;
  for (int i = 0; i < view.trees; ++i) {
    const float base = horizon + 0.012f + 0.09f * uniform(rng) * uniform(rng);
    const float z = kCameraHeight / (base - horizon);
    trees.push_back(
        {uniform(rng) * aspect, base, (2.2f + 2.5f * uniform(rng)) * kCameraHeight / z});
  }
  std::sort(trees.begin(), trees.end(),
            [](const Tree& a, const Tree& b) { return a.base < b.base; });
  for (const Tree& tree : trees) {
    const float z = kCameraHeight / (tree.base - horizon);
    const float code = depth_code(z);
    const float half_width = tree.height * 0.23f;
    const int x0 = std::max(0, static_cast<int>((tree.x - half_width) * unit) - 2);
    const int x1 = std::min(w - 1, static_cast<int>((tree.x + half_width) * unit) + 2);
    const int y0 = std::max(0, static_cast<int>((tree.base - tree.height) * unit) - 2);
    const int y1 = std::min(h - 1, static_cast<int>(tree.base * unit) + 1);
    for (int y = y0; y <= y1; ++y) {
      const float sy = (y + 0.5f) * px;
      const float along = (sy - (tree.base - tree.height)) / tree.height;  // 0 top .. 1 base
      for (int x = x0; x <= x1; ++x) {
        const float sx = (x + 0.5f) * px;
        // Layered branches: the width saws with height, ragged by noise.
        const float tiers = 0.75f + 0.25f * (std::fmod(along * 7.0f, 1.0f));
        const float ragged = 0.8f + 0.4f * detail.value(sx * 900.0f, sy * 900.0f);
        float width = half_width * std::min(along, 0.92f) * tiers * ragged;
        float inside = clamp01((width - std::fabs(sx - tree.x)) * unit + 0.5f);
        Colour c = mix(Colour{18, 40, 22}, Colour{48, 78, 40},
                       clamp01(0.5f - (sx - tree.x) / (2 * half_width)));
        c = scale(c, 0.7f + 0.6f * detail.fbm(sx * 300.0f, sy * 300.0f, 4));
        // The trunk below the lowest branches.
        if (along > 0.92f) {
          width = half_width * 0.08f;
          inside = clamp01((width - std::fabs(sx - tree.x)) * unit + 0.5f);
          c = Colour{70, 50, 34};
        }
        inside *=
            clamp01((tree.base - sy) * unit + 0.5f) * clamp01(along * tree.height * unit + 0.5f);
        if (inside <= 0.0f) continue;
        Colour& dst = frame->colour[y * w + x];
        dst = mix(dst, mix(c, haze, 1.0f - std::exp(-z / 45.0f)), inside);
        if (inside > 0.5f) frame->depth[y * w + x] = code;
      }
    }
  }
}

// Quantises a frame into an 8-bit RGB image, with a little seeded sensor noise.
Image<unsigned char> to_image(const Frame& frame, uint32_t seed) {
  Image<unsigned char> image(frame.width, frame.height, 3, 32);
  std::mt19937 rng(seed);
  std::normal_distribution<float> grain(0.0f, 1.6f);
  for (int y = 0; y < frame.height; ++y) {
    unsigned char* row = image.row(y);
    for (int x = 0; x < frame.width; ++x) {
      const Colour& c = frame.colour[y * frame.width + x];
      const float n = grain(rng);
      const float v[3] = {c.r + n, c.g + n, c.b + n * 1.2f};
      for (int k = 0; k < 3; ++k) {
        row[x * 3 + k] =
            static_cast<unsigned char>(std::lround(std::min(std::max(v[k], 0.0f), 255.0f)));
      }
    }
  }
  return image;
}

Image<unsigned char> depth_image(const Frame& frame) {
  Image<unsigned char> image(frame.width, frame.height, 1, 32);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      image.row(y)[x] = static_cast<unsigned char>(std::lround(frame.depth[y * frame.width + x]));
    }
  }
  return image;
}

// Halves an image with a 2 x 2 box filter (rounded).
Image<unsigned char> halve(const Image<unsigned char>& src) {
  const int c = src.channels();
  Image<unsigned char> dst(src.width() / 2, src.height() / 2, c, 32);
  for (int y = 0; y < dst.height(); ++y) {
    const unsigned char* a = src.row(2 * y);
    const unsigned char* b = src.row(2 * y + 1);
    unsigned char* out = dst.row(y);
    for (int x = 0; x < dst.width() * c; ++x) {
      const int i = (x / c) * 2 * c + x % c;
      out[x] = static_cast<unsigned char>((a[i] + a[i + c] + b[i] + b[i + c] + 2) / 4);
    }
  }
  return dst;
}

// The 8-bit Bayer mosaic (RGGB) a sensor would record of the frame, so that the
// RAW workload's development (raw_pipeline.h) gives the frame's colours back:
// each colour runs the transfer curve, the colour matrix and the white balance
// backwards, and the site's channel is kept, with a little seeded read noise.
Image<unsigned char> bayer_mosaic(const Frame& frame, uint32_t seed) {
  namespace raw = quillmark::raw;
  // The inverse of the colour matrix, in double precision.
  double m[3][3], inverse[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i][j] = raw::kColourMatrix[i][j];
  }
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
      inverse[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
    }
  }
  const double balance[3] = {raw::kWhiteBalanceRed, raw::kWhiteBalanceGreen,
                             raw::kWhiteBalanceBlue};
  auto linear = [](float encoded) {
    const double e = clamp01(encoded / 255.0f);
    if (e < raw::kLinearSlope * raw::kLinearLimit) return e / raw::kLinearSlope;
    return std::pow((e + raw::kCurveOffset) / raw::kCurveScale, 2.2);
  };
  Image<unsigned char> mosaic(frame.width, frame.height, 1, 32);
  std::mt19937 rng(seed);
  std::normal_distribution<double> noise(0.0, 0.7);
  for (int y = 0; y < frame.height; ++y) {
    unsigned char* row = mosaic.row(y);
    for (int x = 0; x < frame.width; ++x) {
      const Colour& c = frame.colour[y * frame.width + x];
      const double v[3] = {linear(c.r), linear(c.g), linear(c.b)};
      // Red at even rows and columns, blue at odd ones, green between.
      const int channel = (y % 2) + (x % 2);
      double camera = 0;
      for (int k = 0; k < 3; ++k) camera += inverse[channel][k] * v[k];
      camera = std::min(std::max(camera, 0.0), 1.0);
      const double level = camera / balance[channel] / 257.0 + noise(rng);
      row[x] = static_cast<unsigned char>(std::lround(std::min(std::max(level, 0.0), 255.0)));
    }
  }
  return mosaic;
}

// The HDR series: the frame's colours taken as a radiance map (the encoded
// colours made linear, scaled, with a bright sun added) and exposed for each
// time through the inverse of the workload's response curve. Exposure i is the
// width x height window at (margin + shift_x[i], margin + shift_y[i]) of the
// frame, so the alignment has the shifts to find.
struct Exposure {
  float time;
  int shift_x, shift_y;
};

Image<unsigned char> expose(const Frame& frame, const View& view, const Exposure& exposure,
                            int width, int height, int margin, uint32_t seed) {
  const std::vector<float> response = quillmark::hdr_response::camera_response();
  const float unit = static_cast<float>(frame.height);
  const float sun_x = view.sun_x * unit, sun_y = view.sun_y * unit;
  const double log_time = std::log(exposure.time);
  Image<unsigned char> image(width, height, 3, 32);
  std::mt19937 rng(seed);
  std::normal_distribution<double> noise(0.0, 0.8);
  for (int y = 0; y < height; ++y) {
    const int fy = y + margin + exposure.shift_y;
    unsigned char* row = image.row(y);
    for (int x = 0; x < width; ++x) {
      const int fx = x + margin + exposure.shift_x;
      const Colour& c = frame.colour[fy * frame.width + fx];
      // The sun: a small hot core in a wide glow, white-yellow.
      const float d = std::hypot(fx - sun_x, fy - sun_y) / unit;
      const double sun = 420.0 * std::exp(-d * d * 2500.0) + 30.0 * std::exp(-d * 14.0);
      const double sun_tint[3] = {1.0, 0.93, 0.78};
      const float channel_values[3] = {c.r, c.g, c.b};
      const double grain = noise(rng);
      for (int k = 0; k < 3; ++k) {
        const double linear = std::pow(clamp01(channel_values[k] / 255.0f), 2.2);
        const double radiance = 60.0 * linear + sun * sun_tint[k];
        const double target = std::log(std::max(radiance, 1e-6)) + log_time;
        // The level whose response is nearest below, refined linearly between
        // levels, then a little noise and rounding.
        const float* g = response.data() + 256 * k;
        double level;
        if (target <= g[0]) {
          level = 0;
        } else if (target >= g[255]) {
          level = 255;
        } else {
          int z = 0;
          while (g[z + 1] < target) ++z;
          level = z + (target - g[z]) / (g[z + 1] - g[z]);
        }
        level += grain * (k == 2 ? 1.2 : 1.0);
        row[x * 3 + k] =
            static_cast<unsigned char>(std::lround(std::min(std::max(level, 0.0), 255.0)));
      }
    }
  }
  return image;
}

bool write_jpeg(const Image<unsigned char>& image, int quality, const std::filesystem::path& path) {
  unsigned char* bytes = nullptr;
  size_t length = 0;
  JPEGCodec::compress(image, &bytes, &length, quality);
  base::AlignedArray<unsigned char> owned(bytes);
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
    if (!out) return false;
  }
  // Renamed into place so an interrupted run never leaves a truncated picture.
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

// Writes bytes to path through a temporary file renamed into place, so an
// interrupted run never leaves a truncated file.
bool write_bytes(const unsigned char* bytes, size_t length, const std::filesystem::path& path) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

bool write_png(const Image<unsigned char>& image, const std::filesystem::path& path) {
  unsigned char* bytes = nullptr;
  size_t length = 0;
  PNGCodec::compress(image, &bytes, &length);
  base::AlignedArray<unsigned char> owned(bytes);
  return write_bytes(bytes, length, path);
}

bool write_text(const std::string& text, const std::filesystem::path& path) {
  return write_bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(), path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: imagegen <output dir>\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "workload";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "imagegen: cannot create " << dir << ": " << error.message() << "\n";
    return 1;
  }
  try {
    const View main_view{20240611u, 0.56f, 1.32f, 0.16f, 0.64f, 70};
    Frame frame(kWidth, kHeight);
    render(main_view, &frame);
    const Image<unsigned char> full = to_image(frame, 1u);
    const View depth_view{7770001u, 0.54f, 0.35f, 0.12f, 0.62f, 55};
    Frame depth_frame(kWidth, kHeight);
    render(depth_view, &depth_frame);
    const struct {
      Image<unsigned char> image;
      int quality;
      const char* name;
    } outputs[] = {
        {full, 92, "image-workloads-1.0x.jpeg"},
        {halve(full), 92, "image-workloads-0.5x.jpeg"},
        {to_image(depth_frame, 2u), 92, "depth-workloads-colour.jpeg"},
        {depth_image(depth_frame), 95, "depth-workloads-depth.jpeg"},
    };
    for (const auto& output : outputs) {
      if (!write_jpeg(output.image, output.quality, dir / output.name)) {
        std::cerr << "imagegen: cannot write " << (dir / output.name) << "\n";
        return 1;
      }
    }

    if (!write_png(bayer_mosaic(depth_frame, 3u), dir / "raw-workload.png")) {
      std::cerr << "imagegen: cannot write " << (dir / "raw-workload.png") << "\n";
      return 1;
    }

    constexpr int kHDRWidth = 1280, kHDRHeight = 720, kHDRMargin = 16;
    const View hdr_view{5150423u, 0.6f, 0.95f, 0.3f, 0.6f, 40};
    Frame hdr_frame(kHDRWidth + 2 * kHDRMargin, kHDRHeight + 2 * kHDRMargin);
    render(hdr_view, &hdr_frame);
    const Exposure exposures[] = {{0.25f, 6, -4}, {1.0f, 0, 0}, {4.0f, -5, 3}};
    std::string json = "{\n  \"asset_ids\": [";
    std::string times = "  \"exposures\": [";
    for (int i = 0; i < 3; ++i) {
      const std::string name = "hdr-exposure-" + std::to_string(i) + ".jpeg";
      const Image<unsigned char> picture =
          expose(hdr_frame, hdr_view, exposures[i], kHDRWidth, kHDRHeight, kHDRMargin, 10u + i);
      if (!write_jpeg(picture, 92, dir / name)) {
        std::cerr << "imagegen: cannot write " << (dir / name) << "\n";
        return 1;
      }
      json += std::string(i ? ", " : "") + "\"workload/" + name + "\"";
      char time[32];
      std::snprintf(time, sizeof time, "%g", exposures[i].time);
      times += std::string(i ? ", " : "") + time;
    }
    json += "],\n" + times + "]\n}\n";
    if (!write_text(json, dir / "hdr-parameters.json")) {
      std::cerr << "imagegen: cannot write " << (dir / "hdr-parameters.json") << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "imagegen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
