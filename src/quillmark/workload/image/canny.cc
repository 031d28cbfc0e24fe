// The Canny detector. The blur keeps a grey row padded with one replicated
// sample on each side and three rows of horizontal sums, converting each source
// row once; the later stages walk the worker's GradientPoint array, whose states
// make every pixel enter the hysteresis queue at most once.
#include "quillmark/workload/image/canny.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace quillmark {
namespace {

// Pixel offsets of compass codes 0 to 7 (y down), plus index 8 for no direction, which gives (0,
// 0). For example, code 1 is (1, -1): one right and one up.
constexpr int kXOffset[9] = {1, 1, 0, -1, -1, -1, 0, 1, 0};
constexpr int kYOffset[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
constexpr int kDirectionTable[16] = {1, 7, 3, 5, 2, 6, 2, 6, 0, 0, 4, 4, 0, 0, 4, 4};
constexpr float kTan67_5 = 2.4142137f;
constexpr float kTan22_5 = 0.41421357f;

// The weights sum to 32768, so the shift by 15 maps white (255, 255, 255) to exactly 255.
int grey_3735(const unsigned char* p) { return (9798 * p[0] + 19235 * p[1] + 3735 * p[2]) >> 15; }

// grey_3735 reads three samples per pixel, so fewer than three channels are rejected before any
// row is read.
void require_colour(const Image<unsigned char>* src, const char* what) {
  if (src->channels() < 3) {
    throw std::invalid_argument(std::string(what) + ": the picture needs 3 or more channels, not " +
                                std::to_string(src->channels()));
  }
}

// Grey row y of src into padded[1 .. width], with padded[0] and padded[width + 1]
// replicating the first and last samples; then the horizontal 3-sums into sums.
void horizontal_sums(const Image<unsigned char>* src, int y, std::vector<int>* padded, int* sums) {
  const int width = src->width();
  const int channels = src->channels();
  const unsigned char* in = src->row(y);
  int* g = padded->data();
  // Reads the first three samples at a stride of channels, so any further channels are ignored.
  for (int x = 0; x < width; ++x) g[x + 1] = grey_3735(in + x * channels);
  // Edge replication: for width 1, g[0] = g[1] = g[2], so sums[0] = 3 * g[1]. padded must hold
  // width + 2 ints and sums must hold width ints.
  g[0] = g[1];
  g[width + 1] = g[width];
  for (int x = 0; x < width; ++x) sums[x] = g[x] + g[x + 1] + g[x + 2];
}

// Clamps to the byte range; for example, a magnitude of 300 writes 255.
void write_point(const GradientPoint& p, unsigned char* out) {
  *out = static_cast<unsigned char>(p.magnitude > 255 ? 255 : (p.magnitude < 0 ? 0 : p.magnitude));
}

}  // namespace

// Any code outside 0 to 8 is read as 8, which gives offset 0.
int GradientPoint::x_offset(int d) { return kXOffset[d >= 0 && d <= 8 ? d : 8]; }
int GradientPoint::y_offset(int d) { return kYOffset[d >= 0 && d <= 8 ? d : 8]; }
int GradientPoint::rotate_by_90(int d) { return d >= 0 && d < 8 ? (d + 2) % 8 : kNoDirection; }

int GradientPoint::direction_from_gradient(int a, int b) {
  // Sign bits: 1 for a < 0, 2 for b < 0. Traced example: a = 5, b = -1 gives index 2; the ratio 5
  // exceeds 2.414, so 4 is added, making 6; kDirectionTable[6] is 2. Because a ratio cannot be
  // both above kTan67_5 and below kTan22_5, at most one of 4 and 8 is added.
  int index = (a < 0 ? 1 : 0) + (b < 0 ? 2 : 0);
  // The ratio is taken without dividing by zero: a / 0 counts as infinite and
  // 0 / 0 (not a number) passes neither test, as the float quotient would.
  if (b == 0) {
    if (a != 0) index += 4;
  } else {
    const float ratio = std::abs(static_cast<float>(a) / static_cast<float>(b));
    if (ratio > kTan67_5) index += 4;
    if (ratio < kTan22_5) index += 8;
  }
  return kDirectionTable[index];
}

void grayscale_blur(const Image<unsigned char>* src, Image<unsigned char>* dst) {
  require_colour(src, "grayscale_blur");
  const int width = src->width();
  const int height = src->height();
  // dst is reset before the empty check, so an empty source still leaves dst resized to src's
  // size.
  dst->reset(width, height, 1, 32);
  if (width == 0 || height == 0) return;
  std::vector<int> padded(static_cast<size_t>(width) + 2);
  // Rows of sums for y - 1, y and y + 1, rotated as y advances.
  std::vector<int> storage(static_cast<size_t>(width) * 3);
  int* above = storage.data();
  int* middle = above + width;
  int* below = middle + width;
  horizontal_sums(src, 0, &padded, middle);
  std::memcpy(above, middle, sizeof(int) * width);
  for (int y = 0; y < height; ++y) {
    if (y + 1 < height) {
      horizontal_sums(src, y + 1, &padded, below);
    } else {
      std::memcpy(below, middle, sizeof(int) * width);
    }
    unsigned char* out = dst->row(y);
    for (int x = 0; x < width; ++x) {
      // Nine grey values sum to at most 2295, so after the truncating division by 9 the result
      // fits in a byte.
      out[x] = static_cast<unsigned char>((above[x] + middle[x] + below[x]) / 9);
    }
    // Rotating the three pointers instead of copying rows means each source row is converted to
    // grey once.
    int* reused = above;
    above = middle;
    middle = below;
    below = reused;
  }
}

void canny_gradients(const Image<unsigned char>& blurred, GradientPoint* points) {
  const int width = blurred.width();
  const int height = blurred.height();
  // The outermost rows and columns are skipped and keep magnitude 0. With fewer than 3 rows or
  // columns, no point is written at all.
  for (int y = 1; y < height - 1; ++y) {
    const unsigned char* t = blurred.row(y - 1);
    const unsigned char* m = blurred.row(y);
    const unsigned char* b = blurred.row(y + 1);
    GradientPoint* row = points + static_cast<size_t>(y) * width;
    for (int x = 1; x < width - 1; ++x) {
      const int ga = (t[x - 1] + 2 * m[x - 1] + b[x - 1]) - (t[x + 1] + 2 * m[x + 1] + b[x + 1]);
      const int gb = (t[x - 1] + 2 * t[x] + t[x + 1]) - (b[x - 1] + 2 * b[x] + b[x + 1]);
      const int magnitude = std::abs(ga) + std::abs(gb);
      row[x].magnitude = magnitude;
      // Only points that canny_suppress will examine get a direction; the rest keep kNoDirection.
      if (magnitude >= kCannyLowThreshold) {
        row[x].direction = static_cast<int8_t>(GradientPoint::direction_from_gradient(ga, gb));
      }
    }
  }
}

void canny_suppress(GradientPoint* points, int width, int height) {
  for (int y = 1; y < height - 1; ++y) {
    for (int x = 1; x < width - 1; ++x) {
      GradientPoint& p = points[static_cast<size_t>(y) * width + x];
      const int m = p.magnitude;
      if (m < kCannyLowThreshold) continue;
      // Compares against the neighbours at the rotated code's offset and at its opposite. Offsets
      // are -1 to 1 and the loops are interior only, so both indices stay in the array. A point
      // with no direction rotates to 8, its offset is (0, 0), and it compares against itself, so
      // it is never marked.
      const int across = GradientPoint::rotate_by_90(p.direction);
      const int dx = GradientPoint::x_offset(across);
      const int dy = GradientPoint::y_offset(across);
      const int forward = points[static_cast<size_t>(y + dy) * width + (x + dx)].magnitude;
      const int backward = points[static_cast<size_t>(y - dy) * width + (x - dx)].magnitude;
      // The test is strict, so on a plateau of equal magnitudes neither point is marked.
      if (forward < m && backward < m) {
        p.state = m >= kCannyHighThreshold ? GradientPoint::kStrong : GradientPoint::kWeak;
      }
    }
  }
}

void canny_hysteresis(GradientPoint* points, int width, int height, Image<unsigned char>* dst) {
  dst->reset(width, height, 1, 32);
  // Zeroes width bytes of each row, so every pixel that hysteresis does not write reads 0.
  for (int y = 0; y < height; ++y) std::memset(dst->row(y), 0, width);
  // A first-in first-out queue of pixel indices; every pixel enters it once at
  // most, as its state leaves kStrong or kWeak when it is queued.
  std::vector<size_t> queue;
  queue.reserve(8);
  const size_t count = static_cast<size_t>(width) * height;
  // Strong seeds enter in row-major order. A seed is set to kWritten before it is queued, so a
  // later neighbour scan cannot queue it again.
  for (size_t i = 0; i < count; ++i) {
    if (points[i].state != GradientPoint::kStrong) continue;
    points[i].state = GradientPoint::kWritten;
    write_point(points[i], dst->row(static_cast<int>(i / width)) + i % width);
    queue.push_back(i);
  }
  // The loop reads by head index instead of popping, because the queue grows during the loop.
  // push_back may reallocate, but only queue[head] is read in each pass.
  for (size_t head = 0; head < queue.size(); ++head) {
    const int x = static_cast<int>(queue[head] % width);
    const int y = static_cast<int>(queue[head] / width);
    for (int d = 0; d < 8; ++d) {
      const int nx = x + kXOffset[d];
      const int ny = y + kYOffset[d];
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      GradientPoint& n = points[static_cast<size_t>(ny) * width + nx];
      // Only kWeak neighbours are followed. Strong points are already kWritten, and kUntouched
      // points stop the walk.
      if (n.state != GradientPoint::kWeak) continue;
      n.state = GradientPoint::kWritten;
      write_point(n, dst->row(ny) + nx);
      queue.push_back(static_cast<size_t>(ny) * width + nx);
    }
  }
}

// points must be in the reset state before each call: gradients leave border entries as they are,
// and kWritten states persist. CannyWorkload::reset restores them. The later stages use src's
// size, which equals blurred's because grayscale_blur sizes its output from src.
void canny(const Image<unsigned char>* src, GradientPoint* points, Image<unsigned char>* dst) {
  Image<unsigned char> blurred;
  grayscale_blur(src, &blurred);
  canny_gradients(blurred, points);
  canny_suppress(points, src->width(), src->height());
  canny_hysteresis(points, src->width(), src->height(), dst);
}

// Unlike grayscale_blur, this uses channel 0 rather than the grey mix, and copies the border
// pixels rather than clamping rows and columns.
void blur_reference(const Image<unsigned char>* src, Image<unsigned char>* dst) {
  const int width = src->width();
  const int height = src->height();
  const int channels = src->channels();
  // at reads sample 0 of each pixel, so a picture with no channels is rejected.
  if (channels < 1) throw std::invalid_argument("blur_reference: the picture has no channels");
  dst->reset(width, height, 1, 32);
  auto at = [&](int x, int y) { return static_cast<int>(src->row(y)[x * channels]); };
  for (int y = 0; y < height; ++y) {
    unsigned char* out = dst->row(y);
    for (int x = 0; x < width; ++x) {
      if (x == 0 || y == 0 || x == width - 1 || y == height - 1) {
        out[x] = static_cast<unsigned char>(at(x, y));
        continue;
      }
      int sum = 0;
      for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) sum += at(x + i, y + j);
      }
      out[x] = static_cast<unsigned char>(sum / 9);
    }
  }
}

}  // namespace quillmark
