// cameragen: renders the Camera workload's photograph and the two overlays its
// filter composites, at build time and from fixed seeds, so the archive carries
// no binary pictures and every build gets the same bytes.
//
// The photograph is a harbour mouth late in the afternoon: a warm sky with
// drifting clouds and a low sun, a headland with a striped lighthouse, sailing
// boats on a sea whose waves shrink toward the horizon and glitter under the
// sun, and a sandy beach in the foreground with a wet band and a foam line.
// Textures are value-noise sums; edges are antialiased and a little sensor noise
// is added. The overlays are photo-sized RGBA pictures: a warm light leak
// spreading from one corner and one edge, and a vignette with film dust.
//
//   cameragen <output dir>
// writes, below <output dir>/workload/:
//   camera-workload.jpeg             2048 x 1536, RGB, quality 92
//   camera-overlay-light-leak.png    2048 x 1536, RGBA
//   camera-overlay-vignette.png      2048 x 1536, RGBA
#include <algorithm>
#include <cmath>
#include <cstdint>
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

namespace {

constexpr int kWidth = 2048;
constexpr int kHeight = 1536;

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
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
  }

  // Octaves in [0, 1], halving in weight and doubling in frequency.
  float fbm(float x, float y, int octaves) const {
    float sum = 0.0f, weight = 0.5f, total = 0.0f, frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
      sum += weight * value(x * frequency + i * 17.3f, y * frequency - i * 9.1f);
      total += weight;
      weight *= 0.5f;
      frequency *= 2.0f;
    }
    return sum / total;
  }

 private:
  static float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
  float lattice(int32_t x, int32_t y) const {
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

// Scene layout, in units of the picture height (x runs to the aspect ratio).
constexpr float kHorizon = 0.47f;
constexpr float kShore = 0.74f;  // where the sand begins, at the middle column
constexpr float kSunX = 0.95f, kSunY = 0.30f;

struct Boat {
  float x, waterline, size;
  Colour hull;
};

// The photograph, one pixel at a time, then the boats and the lighthouse.
std::vector<Colour> render_photo(uint32_t seed) {
  const Noise noise(seed), detail(seed * 5u + 11u);
  const int w = kWidth, h = kHeight;
  const float unit = static_cast<float>(h), px = 1.0f / unit;
  std::vector<Colour> out(static_cast<size_t>(w) * h);
  const Colour zenith{52, 92, 158}, low_sky{246, 196, 150}, sun{255, 244, 214};
  const Colour deep_sea{22, 58, 82}, near_sea{38, 96, 104}, sand{214, 188, 146};

  auto headland = [&](float sx) {
    // A rounded ridge on the left that falls into the sea.
    const float ridge = 0.075f * smoothstep(0.95f, 0.15f, sx) +
                        0.02f * noise.fbm(sx * 6.0f, 2.0f, 6) * smoothstep(1.0f, 0.3f, sx);
    return kHorizon - ridge + 0.004f;
  };
  auto shore_line = [&](float sx) {
    return kShore + 0.02f * (noise.fbm(sx * 2.5f, 7.0f, 5) - 0.5f);
  };

  for (int y = 0; y < h; ++y) {
    const float sy = (y + 0.5f) * px;
    for (int x = 0; x < w; ++x) {
      const float sx = (x + 0.5f) * px;
      Colour c;
      const float shore = shore_line(sx);
      if (sy < kHorizon) {
        c = mix(zenith, low_sky, std::pow(clamp01(sy / kHorizon), 1.6f));
        const float d = std::hypot(sx - kSunX, sy - kSunY);
        c = mix(c, sun, clamp01(0.9f * std::exp(-d * 7.0f)));
        c = mix(c, Colour{255, 252, 240}, smoothstep(0.03f, 0.026f, d));  // the disk
        const float n = noise.fbm(sx * 1.6f + 3.0f, sy * 6.0f, 8);
        const float cover = smoothstep(0.5f, 0.7f, n) * smoothstep(0.02f, 0.2f, sy);
        const float lit = clamp01(1.0f - d * 1.4f);
        const Colour cloud = mix(Colour{150, 128, 140}, Colour{255, 222, 190},
                                 0.4f * detail.fbm(sx * 8.0f, sy * 20.0f, 5) + 0.6f * lit);
        c = mix(c, cloud, cover * 0.9f);
        const float land = clamp01((sy - headland(sx)) * unit + 0.5f);
        if (land > 0.0f) {
          const float t = detail.fbm(sx * 50.0f, sy * 70.0f, 6);
          Colour ground = mix(Colour{58, 70, 52}, Colour{112, 108, 74}, t);
          ground = mix(ground, Colour{170, 150, 150}, 0.35f);  // haze
          c = mix(c, ground, land);
        }
      } else if (sy < shore) {
        // Sea: distance grows toward the horizon, waves shrink and flatten.
        const float below = std::max(sy - kHorizon, 0.5f * px);
        const float z = 0.3f / below;
        const float u = (sx - 0.66f) * z;
        const float waves = noise.fbm(u * 1.2f, z * 2.5f, 7);
        const float ripples = detail.fbm(u * 9.0f, z * 20.0f, 4);
        c = mix(near_sea, deep_sea, smoothstep(0.0f, 0.22f, kHorizon + 0.22f - sy));
        c = mix(c, Colour{220, 190, 170}, 0.35f * std::exp(-below * 30.0f));  // sky sheen
        c = scale(c, 0.8f + 0.35f * waves + 0.15f * (ripples - 0.5f));
        // Glitter below the sun, broken by the waves.
        const float column = std::exp(-std::pow((sx - kSunX) / (0.03f + below * 0.6f), 2.0f));
        const float sparkle = smoothstep(0.55f, 0.8f, ripples * 0.6f + waves * 0.5f);
        c = mix(c, Colour{255, 236, 200}, clamp01(column * sparkle * 1.2f));
        // Foam where the waves break on the sand.
        const float foam = smoothstep(0.012f, 0.0f, shore - sy) *
                           smoothstep(0.35f, 0.65f, detail.fbm(sx * 40.0f, sy * 90.0f, 5));
        c = mix(c, Colour{238, 240, 236}, foam);
      } else {
        const float grain = detail.fbm(sx * 300.0f, sy * 300.0f, 3);
        const float dunes = noise.fbm(sx * 4.0f, sy * 9.0f, 6);
        c = scale(sand, 0.82f + 0.25f * dunes + 0.12f * (grain - 0.5f));
        const float wet = smoothstep(0.05f, 0.0f, sy - shore);
        c = mix(c, Colour{136, 118, 92}, wet * 0.8f);
      }
      // The headland's edge against the sea below the horizon.
      if (sy >= kHorizon && sx < 0.75f) {
        const float foot = kHorizon + 0.012f * smoothstep(0.75f, 0.1f, sx);
        const float land = clamp01((foot - sy) * unit + 0.5f);
        c = mix(c, Colour{70, 74, 60}, land);
      }
      out[static_cast<size_t>(y) * w + x] = c;
    }
  }

  // Boats: a hull on the water and a sail above it, far ones small.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  std::vector<Boat> boats;
  for (int i = 0; i < 5; ++i) {
    const float waterline = kHorizon + 0.02f + 0.15f * uniform(rng) * uniform(rng);
    boats.push_back({0.3f + uniform(rng) * 0.95f, waterline, (waterline - kHorizon) * 0.9f,
                     mix(Colour{150, 40, 36}, Colour{40, 50, 90}, uniform(rng))});
  }
  std::sort(boats.begin(), boats.end(),
            [](const Boat& a, const Boat& b) { return a.waterline < b.waterline; });
  for (const Boat& boat : boats) {
    const int x0 = std::max(0, static_cast<int>((boat.x - boat.size) * unit));
    const int x1 = std::min(w - 1, static_cast<int>((boat.x + boat.size) * unit));
    const int y0 = std::max(0, static_cast<int>((boat.waterline - boat.size * 2.2f) * unit));
    const int y1 = std::min(h - 1, static_cast<int>((boat.waterline + boat.size * 0.1f) * unit));
    for (int y = y0; y <= y1; ++y) {
      const float sy = (y + 0.5f) * px;
      for (int x = x0; x <= x1; ++x) {
        const float sx = (x + 0.5f) * px;
        const float dx = (sx - boat.x) / boat.size, dy = (boat.waterline - sy) / boat.size;
        // Hull: a trapezoid between the waterline and 0.25 above it.
        float hull = 0.0f;
        if (dy > -0.1f && dy < 0.25f) {
          const float half = 0.55f + dy * 0.8f;
          hull = clamp01((half - std::fabs(dx)) * boat.size * unit + 0.5f) *
                 clamp01((0.25f - dy) * boat.size * unit + 0.5f) *
                 clamp01((dy + 0.1f) * boat.size * unit + 0.5f);
        }
        // Sail: a triangle from the mast at dx = 0.05 back toward the stern.
        float sail = 0.0f;
        if (dy > 0.3f && dy < 2.1f && dx < 0.05f) {
          const float reach = 0.6f * (2.1f - dy) / 1.8f;
          sail = clamp01((dx - (0.05f - reach)) * boat.size * unit + 0.5f) *
                 clamp01((0.05f - dx) * boat.size * unit + 0.5f);
        }
        Colour& dst = out[static_cast<size_t>(y) * w + x];
        const float lit = 0.75f + 0.25f * clamp01(1.0f - dx);
        dst = mix(dst, scale(Colour{246, 238, 224}, lit), sail);
        dst = mix(dst, boat.hull, hull);
      }
    }
  }

  // The lighthouse on the headland: a tapering tower in red and white bands.
  const float base_x = 0.24f, base_y = headland(0.24f) + 0.01f, tower = 0.16f;
  for (int y = static_cast<int>((base_y - tower - 0.03f) * unit); y <= base_y * unit; ++y) {
    const float sy = (y + 0.5f) * px;
    const float along = (base_y - sy) / tower;  // 0 at the foot, 1 at the lamp
    for (int x = static_cast<int>((base_x - 0.03f) * unit); x <= (base_x + 0.03f) * unit; ++x) {
      const float sx = (x + 0.5f) * px;
      const float half = along <= 1.0f ? 0.016f - 0.006f * along : 0.012f;
      float inside = clamp01((half - std::fabs(sx - base_x)) * unit + 0.5f) *
                     clamp01((base_y - sy) * unit + 0.5f) *
                     clamp01((tower + 0.025f - (base_y - sy)) * unit + 0.5f);
      if (inside <= 0.0f) continue;
      Colour c = std::fmod(along * 5.0f, 1.0f) < 0.5f ? Colour{236, 232, 226} : Colour{176, 44, 40};
      if (along > 1.0f) c = along > 1.1f ? Colour{40, 40, 44} : Colour{255, 236, 160};
      const float shade = 0.65f + 0.35f * clamp01(0.5f + (sx - base_x) / (2.0f * half));
      Colour& dst = out[static_cast<size_t>(y) * w + x];
      dst = mix(dst, scale(c, shade), inside);
    }
  }
  return out;
}

Image<unsigned char> to_photo(const std::vector<Colour>& colour, uint32_t seed) {
  Image<unsigned char> image(kWidth, kHeight, 3, 32);
  std::mt19937 rng(seed);
  std::normal_distribution<float> grain(0.0f, 1.8f);
  for (int y = 0; y < kHeight; ++y) {
    unsigned char* row = image.row(y);
    for (int x = 0; x < kWidth; ++x) {
      const Colour& c = colour[static_cast<size_t>(y) * kWidth + x];
      const float n = grain(rng);
      const float v[3] = {c.r + n, c.g + n, c.b + n * 1.3f};
      for (int k = 0; k < 3; ++k) {
        row[x * 3 + k] =
            static_cast<unsigned char>(std::lround(std::min(std::max(v[k], 0.0f), 255.0f)));
      }
    }
  }
  return image;
}

void put(Image<unsigned char>* image, int x, int y, const Colour& c, float alpha) {
  unsigned char* p = image->row(y) + x * 4;
  const float v[4] = {c.r, c.g, c.b, alpha * 255.0f};
  for (int k = 0; k < 4; ++k) {
    p[k] = static_cast<unsigned char>(std::lround(std::min(std::max(v[k], 0.0f), 255.0f)));
  }
}

// Warm light leaking in at the top right and along the left edge.
Image<unsigned char> light_leak(uint32_t seed) {
  const Noise noise(seed);
  Image<unsigned char> image(kWidth, kHeight, 4, 32);
  const float unit = static_cast<float>(kHeight), aspect = static_cast<float>(kWidth) / kHeight;
  for (int y = 0; y < kHeight; ++y) {
    const float sy = (y + 0.5f) / unit;
    for (int x = 0; x < kWidth; ++x) {
      const float sx = (x + 0.5f) / unit;
      const float corner = std::exp(-std::hypot(sx - aspect, sy * 1.3f) * 2.6f);
      const float edge = std::exp(-sx * 9.0f) * (0.6f + 0.4f * noise.fbm(sy * 3.0f, 0.5f, 4));
      const float flicker = 0.85f + 0.3f * noise.fbm(sx * 2.0f, sy * 2.0f, 5);
      const float alpha = clamp01((0.62f * corner + 0.45f * edge) * flicker);
      const Colour hue = mix(Colour{255, 96, 40}, Colour{255, 60, 140}, clamp01(sy + 0.3f * edge));
      put(&image, x, y, mix(hue, Colour{255, 210, 120}, corner * 0.6f), alpha);
    }
  }
  return image;
}

// Darkened corners and a scatter of dark dust specks and light scratches.
Image<unsigned char> vignette(uint32_t seed) {
  const Noise noise(seed);
  Image<unsigned char> image(kWidth, kHeight, 4, 32);
  const float cx = kWidth * 0.5f, cy = kHeight * 0.5f;
  const float reach = std::hypot(cx, cy);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const float r = std::hypot(x + 0.5f - cx, (y + 0.5f - cy) * 1.15f) / reach;
      const float dark = smoothstep(0.55f, 1.05f, r) * 0.85f;
      put(&image, x, y, Colour{12, 8, 6}, dark);
    }
  }
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  for (int i = 0; i < 260; ++i) {
    const float x0 = uniform(rng) * kWidth, y0 = uniform(rng) * kHeight;
    const float radius = 0.8f + 3.5f * uniform(rng) * uniform(rng);
    const bool scratch = i % 9 == 0;
    const float length = scratch ? 40.0f + 160.0f * uniform(rng) : 0.0f;
    const float slant = (uniform(rng) - 0.5f) * 0.3f;
    const int xa = std::max(0, static_cast<int>(x0 - radius - 2 - std::fabs(slant) * length));
    const int xb =
        std::min(kWidth - 1, static_cast<int>(x0 + radius + 2 + std::fabs(slant) * length));
    const int ya = std::max(0, static_cast<int>(y0 - radius - 2));
    const int yb = std::min(kHeight - 1, static_cast<int>(y0 + radius + 2 + length));
    for (int y = ya; y <= yb; ++y) {
      for (int x = xa; x <= xb; ++x) {
        const float t = length > 0.0f ? clamp01((y - y0) / length) : 0.0f;
        const float d =
            std::hypot(x + 0.5f - (x0 + slant * t * length), y + 0.5f - (y0 + t * length));
        const float speck =
            clamp01(radius - d + 0.5f) * (0.5f + 0.5f * noise.value(x * 0.3f, y * 0.3f));
        if (speck <= 0.0f) continue;
        unsigned char* p = image.row(y) + x * 4;
        const float a = p[3] / 255.0f;
        const Colour c = scratch ? Colour{235, 230, 220} : Colour{20, 16, 12};
        const float alpha = std::max(a, speck * (scratch ? 0.5f : 0.8f));
        put(&image, x, y, mix(Colour{p[0] * 1.0f, p[1] * 1.0f, p[2] * 1.0f}, c, speck), alpha);
      }
    }
  }
  return image;
}

bool write_file(const unsigned char* bytes, size_t length, const std::filesystem::path& path) {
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

bool write_jpeg(const Image<unsigned char>& image, int quality, const std::filesystem::path& path) {
  unsigned char* bytes = nullptr;
  size_t length = 0;
  JPEGCodec::compress(image, &bytes, &length, quality);
  base::AlignedArray<unsigned char> owned(bytes);
  return write_file(bytes, length, path);
}

bool write_png(const Image<unsigned char>& image, const std::filesystem::path& path) {
  unsigned char* bytes = nullptr;
  size_t length = 0;
  PNGCodec::compress(image, &bytes, &length);
  base::AlignedArray<unsigned char> owned(bytes);
  return write_file(bytes, length, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cameragen <output dir>\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "workload";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "cameragen: cannot create " << dir << ": " << error.message() << "\n";
    return 1;
  }
  try {
    const bool ok =
        write_jpeg(to_photo(render_photo(26061u), 3u), 92, dir / "camera-workload.jpeg") &&
        write_png(light_leak(4242u), dir / "camera-overlay-light-leak.png") &&
        write_png(vignette(9001u), dir / "camera-overlay-vignette.png");
    if (!ok) {
      std::cerr << "cameragen: cannot write below " << dir << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "cameragen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
