// scenegen: renders the binary inputs of the Ray Tracing workload's scene at
// build time, from fixed seeds, so the archive carries no binary pictures and
// every build gets the same bytes. The scene itself is hand-written
// (assets/workload/raytrace.json); it names what this tool writes:
//
//   scenegen <output dir>
// writes, below <output dir>/workload/raytrace/:
//   tiles.png     960 x 600, the glazed tiles of the back wall above a wooden
//                 skirting board, lit from the upper left (the wall is shown
//                 unlit, as a texture)
//   globe.jpeg    512 x 256, an imaginary planet in equirectangular layout:
//                 oceans, continents, deserts and polar ice
//   hammered.png  256 x 128, the height map of a hammered-metal sphere: round
//                 dents of random size packed over a faint ripple
//   vase.mesh     a lathe-turned vase of 640 triangles as "v"/"f" text, with
//                 the comment, normal and texture-coordinate lines such files
//                 carry (the reader ignores them)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "base/image.h"
#include "base/jpeg_codec.h"
#include "base/png_codec.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
unsigned char byte(double v) { return static_cast<unsigned char>(std::lround(clamp01(v) * 255)); }

// Value noise on an integer lattice, hashed from the lattice point and a seed;
// wraps horizontally every `period` lattice cells when period > 0.
class Noise {
 public:
  explicit Noise(uint32_t seed, int period = 0) : seed_(seed), period_(period) {}

  double value(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = fade(x - fx), ty = fade(y - fy);
    const double a = lattice(ix, iy), b = lattice(ix + 1, iy);
    const double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
  }

  // Octaves in [0, 1], each at twice the frequency and half the weight.
  double fbm(double x, double y, int octaves) const {
    double sum = 0, weight = 0.5, total = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
      sum += weight * value(x * frequency, y * frequency);
      total += weight;
      weight *= 0.5;
      frequency *= 2;
    }
    return sum / total;
  }

 private:
  static double fade(double t) { return t * t * (3 - 2 * t); }
  double lattice(int x, int y) const {
    if (period_ > 0) x = ((x % period_) + period_) % period_;
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed_ * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777215.0;
  }
  uint32_t seed_;
  int period_;
};

void put(Image<unsigned char>* image, int x, int y, double r, double g, double b) {
  unsigned char* p = image->row(y) + x * 3;
  p[0] = byte(r);
  p[1] = byte(g);
  p[2] = byte(b);
}

Image<unsigned char> tiles() {
  constexpr int kW = 960, kH = 600, kTile = 60, kGrout = 3, kSkirting = 560;
  Image<unsigned char> image(kW, kH, 3, 32);
  std::mt19937 rng(1107u);
  std::uniform_real_distribution<double> jitter(-1, 1);
  const int columns = kW / kTile + 2, rows = kH / kTile + 2;
  std::vector<double> shade(columns * rows);
  for (double& s : shade) s = jitter(rng);
  const Noise grain(41u), wood(42u);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Light from the upper left fades towards the lower right.
      const double light = 0.78 + 0.3 * (1 - (x / double(kW)) * 0.6 - (y / double(kH)) * 0.5);
      if (y >= kSkirting) {
        const double t = (y - kSkirting) / double(kH - kSkirting);
        const double streak = wood.fbm(x * 0.01, y * 0.5, 4);
        const double lip = y < kSkirting + 4 ? 1.25 : 1.0;
        const double k = light * lip * (0.85 + 0.3 * streak) * (1 - 0.25 * t);
        put(&image, x, y, 0.42 * k, 0.26 * k, 0.15 * k);
        continue;
      }
      // Tiles are laid in a running bond: every other row shifted by half.
      const int row = y / kTile;
      const int xs = x + (row % 2 ? kTile / 2 : 0);
      const int column = xs / kTile;
      const int u = xs % kTile, v = y % kTile;
      const bool grout = u < kGrout || v < kGrout;
      if (grout) {
        const double g = 0.55 * light;
        put(&image, x, y, g, g * 0.97, g * 0.92);
        continue;
      }
      const double s = shade[row * columns + column];
      // A glazed tile: a little colour variation per tile, a bevelled edge and
      // a soft highlight towards the upper left.
      const double edge = std::min({u - kGrout, v - kGrout, kTile - 1 - u, kTile - 1 - v});
      const double bevel = edge < 4 ? 0.86 + 0.035 * edge : 1.0;
      const double hx = (u - 18.0) / kTile, hy = (v - 16.0) / kTile;
      const double highlight = 0.12 * std::exp(-(hx * hx + hy * hy) * 18);
      const double speck = 0.06 * (grain.fbm(x * 0.15, y * 0.15, 3) - 0.5);
      const double k = light * bevel;
      put(&image, x, y, (0.30 + 0.04 * s + speck) * k + highlight,
          (0.52 + 0.05 * s + speck) * k + highlight, (0.58 + 0.03 * s + speck) * k + highlight);
    }
  }
  return image;
}

Image<unsigned char> globe() {
  constexpr int kW = 512, kH = 256;
  Image<unsigned char> image(kW, kH, 3, 32);
  constexpr int kPeriod = 8;  // lattice cells around the equator at the base frequency
  const Noise land(20261213u, kPeriod), detail(77u, kPeriod * 8), moisture(5u, kPeriod * 2);
  for (int y = 0; y < kH; ++y) {
    const double latitude = (0.5 - (y + 0.5) / kH) * kPi;  // +pi/2 at the top row
    for (int x = 0; x < kW; ++x) {
      const double u = (x + 0.5) / kW;
      const double nx = u * kPeriod, ny = (y + 0.5) / kH * kPeriod / 2;
      double h = land.fbm(nx, ny, 6) - 0.5;
      // Less land near the poles, so the ice caps sit on sea.
      h -= 0.08 * std::pow(std::fabs(latitude) / (kPi / 2), 3);
      const double polar = std::fabs(latitude) / (kPi / 2);
      const double ice = polar > 0.8 + 0.06 * (detail.fbm(nx * 8, ny * 8, 3) - 0.5) ? 1 : 0;
      double r, g, b;
      if (ice > 0) {
        r = 0.92, g = 0.95, b = 0.98;
      } else if (h < 0) {
        const double depth = clamp01(-h * 6);
        r = 0.05 + 0.08 * (1 - depth);
        g = 0.20 + 0.25 * (1 - depth);
        b = 0.45 + 0.25 * (1 - depth);
      } else {
        const double wet = moisture.fbm(nx * 2, ny * 2, 4);
        const double dry = clamp01((0.5 - wet) * 3 + (0.35 - std::fabs(latitude)) * 0.8);
        const double height = clamp01(h * 5);
        r = 0.20 + 0.50 * dry + 0.25 * height;
        g = 0.42 + 0.18 * dry - 0.05 * height;
        b = 0.16 + 0.12 * dry + 0.20 * height;
        if (h < 0.012) r += 0.15, g += 0.12, b += 0.05;  // beaches
      }
      put(&image, x, y, r, g, b);
    }
  }
  return image;
}

Image<unsigned char> hammered() {
  constexpr int kW = 256, kH = 128;
  std::vector<double> height(kW * kH, 0.0);
  const Noise ripple(99u, 16);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      height[y * kW + x] = 0.5 + 0.08 * (ripple.fbm(x / 16.0, y / 16.0, 3) - 0.5);
    }
  }
  std::mt19937 rng(3141u);
  std::uniform_real_distribution<double> px(0, kW), py(0, kH), size(4, 9);
  for (int i = 0; i < 420; ++i) {
    const double cx = px(rng), cy = py(rng), radius = size(rng);
    for (int y = std::max(0, int(cy - radius)); y < std::min(kH, int(cy + radius) + 1); ++y) {
      for (int dx = int(-radius) - 1; dx <= int(radius) + 1; ++dx) {
        const int x = ((int(cx) + dx) % kW + kW) % kW;  // wraps around the sphere
        const double ddx = int(cx) + dx + 0.5 - cx, ddy = y + 0.5 - cy;
        const double d = std::sqrt(ddx * ddx + ddy * ddy) / radius;
        if (d >= 1) continue;
        // A smooth dent: deepest in the middle, meeting the surface flat.
        const double dent = 0.16 * (1 - d * d) * (1 - d * d);
        height[y * kW + x] = std::min(height[y * kW + x], 0.5 - dent + 0.02);
      }
    }
  }
  Image<unsigned char> image(kW, kH, 3, 32);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double h = height[y * kW + x];
      put(&image, x, y, h, h, h);
    }
  }
  return image;
}

// A vase turned on a lathe: a profile of radius against height, revolved.
std::string vase() {
  constexpr int kSegments = 32, kRings = 10;
  const double profile[kRings + 1][2] = {// {height, radius}
                                         {0, 22},  {6, 28},  {18, 36}, {32, 40}, {46, 37}, {58, 29},
                                         {68, 20}, {78, 15}, {88, 14}, {96, 17}, {102, 21}};
  std::ostringstream out;
  out.precision(9);
  out << "# Lathe-turned vase: " << kSegments << " segments, " << kRings << " rings.\n";
  out << "# Vertices ring by ring from the foot up; faces face outwards.\n\n";
  for (int i = 0; i <= kRings; ++i) {
    for (int j = 0; j < kSegments; ++j) {
      const double a = 2 * kPi * j / kSegments;
      out << "v " << profile[i][1] * std::cos(a) << " " << profile[i][0] << " "
          << profile[i][1] * std::sin(a) << "\n";
    }
  }
  for (int i = 0; i <= kRings; ++i) {
    for (int j = 0; j < kSegments; ++j) {
      out << "vt " << double(j) / kSegments << " " << double(i) / kRings << "\n";
    }
  }
  out << "vn 0 1 0\n\ng vase\n";
  auto index = [&](int i, int j) { return i * kSegments + (j % kSegments) + 1; };
  auto token = [&](int n) { return std::to_string(n) + "/" + std::to_string(n) + "/1"; };
  for (int i = 0; i < kRings; ++i) {
    for (int j = 0; j < kSegments; ++j) {
      const int a = index(i, j), b = index(i, j + 1), c = index(i + 1, j + 1), d = index(i + 1, j);
      // With y up and the angle growing from +x towards +z, (a, c, b) turns
      // the normal outwards.
      out << "f " << token(a) << " " << token(c) << " " << token(b) << "\n";
      out << "f " << token(a) << " " << token(d) << " " << token(c) << "\n";
    }
  }
  return out.str();
}

// Writes through a temporary file renamed into place, so an interrupted run
// never leaves a truncated output.
bool write_file(const std::filesystem::path& path, const void* data, size_t length) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(length));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

bool write_png(const Image<unsigned char>& image, const std::filesystem::path& path) {
  unsigned char* data = nullptr;
  size_t length = 0;
  PNGCodec::compress(image, &data, &length);
  base::AlignedArray<unsigned char> owned(data);
  return write_file(path, data, length);
}

bool write_jpeg(const Image<unsigned char>& image, const std::filesystem::path& path) {
  unsigned char* data = nullptr;
  size_t length = 0;
  JPEGCodec::compress(image, &data, &length, 92);
  base::AlignedArray<unsigned char> owned(data);
  return write_file(path, data, length);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: scenegen <output dir>\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "workload" / "raytrace";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "scenegen: cannot create " << dir << ": " << error.message() << "\n";
    return 1;
  }
  try {
    const std::string mesh = vase();
    const bool ok = write_png(tiles(), dir / "tiles.png") &&
                    write_jpeg(globe(), dir / "globe.jpeg") &&
                    write_png(hammered(), dir / "hammered.png") &&
                    write_file(dir / "vase.mesh", mesh.data(), mesh.size());
    if (!ok) {
      std::cerr << "scenegen: cannot write below " << dir << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "scenegen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
