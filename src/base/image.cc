// The 8-bit operations of Image<unsigned char>. These are the CPU references the
// GPU image workloads are validated against, so each keeps its exact arithmetic:
// fixed-point luma weights with a shift of 15 (3735 blue weight for grey values
// and histograms, 3736 inside the colour equaliser), single-precision
// resampling with truncation, integer alpha blending.
#include "base/image.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/logging.h"

namespace {

using Image8 = Image<unsigned char>;

// Grey value used by histogram() and convert_grayscale(); the weights add up to
// exactly 32768, so white maps to 255.
inline int luma_3735(const unsigned char* p) {
  return (9798 * p[0] + 19235 * p[1] + 3735 * p[2]) >> 15;
}

// Stores a resampled or stretched value: 255 above 255, otherwise the value
// truncated toward zero with negatives (and NaN) giving 0.
inline unsigned char store_float(float v) {
  if (v > 255) return 255;
  if (v > 0) return static_cast<unsigned char>(static_cast<int>(v));
  return 0;
}

inline int clamp_index(int i, int size) { return i < 0 ? 0 : (i >= size ? size - 1 : i); }

inline unsigned char clamp_byte(int v) {
  return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// The Catmull-Rom cubic through p0..p3 at t, evaluated in this exact order.
inline float cubic(float p0, float p1, float p2, float p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * ((p3 - p0) * t3 + (p2 - p0) * t) + ((p1 - p2) * (1.5f * t3) + p1) +
         (2 * p2 + p0 - 2.5f * p1 - 0.5f * p3) * t2;
}

}  // namespace

template <>
Image8 Image8::bilinear(int new_width, int new_height) const {
  Image8 result(new_width, new_height, channels_, alignment_);
  const float sx = static_cast<float>(width_) / new_width;
  const float sy = static_cast<float>(height_) / new_height;
  for (int y = 0; y < new_height; ++y) {
    const float fy = y * sy;
    const int iy = static_cast<int>(fy);
    const float dy = fy - iy;
    const unsigned char* r0 = row(clamp_index(iy, height_));
    const unsigned char* r1 = row(clamp_index(iy + 1, height_));
    unsigned char* out = result.row(y);
    for (int x = 0; x < new_width; ++x) {
      const float fx = x * sx;
      const int ix = static_cast<int>(fx);
      const float dx = fx - ix;
      const int x0 = clamp_index(ix, width_) * channels_;
      const int x1 = clamp_index(ix + 1, width_) * channels_;
      for (int c = 0; c < channels_; ++c) {
        const float top = r0[x1 + c] * dx + r0[x0 + c] * (1 - dx);
        const float bottom = r1[x1 + c] * dx + r1[x0 + c] * (1 - dx);
        const float v = bottom * dy + top * (1 - dy);
        out[x * channels_ + c] = store_float(v);
      }
    }
  }
  return result;
}

template <>
Image8 Image8::bicubic(int new_width, int new_height) const {
  Image8 result(new_width, new_height, channels_, alignment_);
  const float sx = static_cast<float>(width_) / new_width;
  const float sy = static_cast<float>(height_) / new_height;
  for (int y = 0; y < new_height; ++y) {
    const float fy = y * sy;
    const int iy = static_cast<int>(fy);
    const float dy = fy - iy;
    const unsigned char* rows[4];
    for (int j = 0; j < 4; ++j) rows[j] = row(clamp_index(iy - 1 + j, height_));
    unsigned char* out = result.row(y);
    for (int x = 0; x < new_width; ++x) {
      const float fx = x * sx;
      const int ix = static_cast<int>(fx);
      const float dx = fx - ix;
      int cols[4];
      for (int i = 0; i < 4; ++i) cols[i] = clamp_index(ix - 1 + i, width_) * channels_;
      for (int c = 0; c < channels_; ++c) {
        float r[4];
        for (int j = 0; j < 4; ++j) {
          const unsigned char* p = rows[j] + c;
          r[j] = cubic(p[cols[0]], p[cols[1]], p[cols[2]], p[cols[3]], dx);
        }
        out[x * channels_ + c] = store_float(cubic(r[0], r[1], r[2], r[3], dy));
      }
    }
  }
  return result;
}

template <>
std::vector<int> Image8::histogram() const {
  std::vector<int> bins(256, 0);
  if (channels_ == 1) {
    for (int y = 0; y < height_; ++y) {
      const unsigned char* p = row(y);
      for (int x = 0; x < width_; ++x) ++bins[p[x]];
    }
  } else if (channels_ == 3 || channels_ == 4) {
    for (int y = 0; y < height_; ++y) {
      const unsigned char* p = row(y);
      for (int x = 0; x < width_; ++x) ++bins[luma_3735(p + x * channels_)];
    }
  } else {
    // Only a programming error passes another channel count.
    QM_LOG(kFatal) << "histogram received an image with channels_ == " << channels_;
    std::abort();
  }
  return bins;
}

template <>
Image8 Image8::histogram_equalize() const {
  Image8 g = convert_grayscale();
  const std::vector<int> h = g.histogram();
  int cdf[256];
  cdf[0] = h[0];
  for (int i = 1; i < 256; ++i) cdf[i] = cdf[i - 1] + h[i];
  const int cdf_max = cdf[255];
  // An image without pixels has nothing to map (and nothing to divide by).
  if (cdf_max == 0) return g;
  unsigned char map[256];
  for (int i = 0; i < 256; ++i) {
    map[i] = static_cast<unsigned char>(
        static_cast<int>(static_cast<float>(cdf[i]) * 255.0f / static_cast<float>(cdf_max)));
  }
  for (int y = 0; y < g.height_; ++y) {
    unsigned char* p = g.row(y);
    for (int x = 0; x < g.width_; ++x) p[x] = map[p[x]];
  }
  return g;
}

template <>
Image8 Image8::color_histogram_equalize() const {
  const std::vector<int> h = histogram();
  // Luma-0 pixels stay out of the cumulative counts.
  int cdf[256];
  cdf[0] = 0;
  for (int i = 1; i < 256; ++i) cdf[i] = cdf[i - 1] + h[i];
  // When every pixel has luma 0 (or there are none) all counts are 0 and every
  // pixel keeps Y' = 0; there is nothing to scale and no division by zero.
  if (cdf[255] != 0) {
    const float factor = 255.0f / static_cast<float>(cdf[255]);
    for (int i = 0; i < 256; ++i) cdf[i] = static_cast<int>(static_cast<float>(cdf[i]) * factor);
  }

  Image8 result(width_, height_, 3, alignment_);
  for (int y = 0; y < height_; ++y) {
    const unsigned char* src = row(y);
    unsigned char* dst = result.row(y);
    for (int x = 0; x < width_; ++x) {
      const unsigned char* p = src + x * channels_;
      // A 1-channel source reads as grey (R = G = B); histogram() has already
      // refused any count other than 1, 3 and 4.
      const int r = p[0];
      const int g = channels_ >= 3 ? p[1] : p[0];
      const int b = channels_ >= 3 ? p[2] : p[0];
      const unsigned luma = (9798u * r + 19235u * g + 3736u * b) >> 15;
      const int cb = (-5529 * r - 10855 * g + 16384 * b) >> 15;
      const int cr = (16384 * r - 13720 * g - 2664 * b) >> 15;
      const int yy = cdf[luma] * 32768;
      unsigned char* q = dst + x * 3;
      q[0] = clamp_byte((yy + 45941 * cr) >> 15);
      q[1] = clamp_byte((yy - 11277 * cb - 23401 * cr) >> 15);
      q[2] = clamp_byte((yy + 58065 * cb) >> 15);
    }
  }
  return result;
}

template <>
bool Image8::similar(const Image8& a, const Image8& b, int tolerance, float fraction) {
  if (a.width_ != b.width_ || a.height_ != b.height_) {
    QM_LOG(kInfo) << "Images have different dimensions";
    return false;
  }
  if (a.channels_ != b.channels_) {
    QM_LOG(kInfo) << "Images have different numbers of channels";
    return false;
  }
  int64_t diffs[256] = {};
  const int samples = a.width_ * a.channels_;
  for (int y = 0; y < a.height_; ++y) {
    const unsigned char* pa = a.row(y);
    const unsigned char* pb = b.row(y);
    for (int i = 0; i < samples; ++i) ++diffs[std::abs(pa[i] - pb[i])];
  }
  int64_t within = 0;
  for (int i = 0; i <= std::min(tolerance, 255); ++i) within += diffs[i];
  const int total = a.width_ * a.height_ * a.channels_;
  const int needed = static_cast<int>(static_cast<float>(total) * fraction);
  return within >= needed;
}

template <>
void Image8::composite(const Image8& other) {
  QM_ASSERT(other.channels() == 4);
  const int w = std::min(width_, other.width_);
  const int h = std::min(height_, other.height_);
  const int oc = other.channels_;
  const int other_row = other.width_ * oc;
  for (int y = 0; y < h; ++y) {
    unsigned char* dst = row(y);
    const unsigned char* src = other.row(y);
    // A misused overlay with fewer than 4 channels still takes its "fourth
    // sample" from the following pixel; a sample past the end of the overlay's
    // row reads as 0, which leaves this pixel unchanged.
    auto overlay = [&](int x, int c) -> int {
      const int i = x * oc + c;
      return i < other_row ? src[i] : 0;
    };
    for (int x = 0; x < w; ++x) {
      const int m = overlay(x, 3);
      unsigned char* p = dst + x * channels_;
      for (int c = 0; c < channels_; ++c) {
        p[c] = static_cast<unsigned char>((overlay(x, c) * m + p[c] * (255 - m)) / 255);
      }
    }
  }
}

template <>
void Image8::contrast(std::array<float, 3> low, std::array<float, 3> high) {
  // The image often comes from an input (a decoded photograph): a wrong channel
  // count is the caller's error to report, never a reason to end the process.
  if (channels_ != 3) {
    throw std::invalid_argument("contrast needs a 3-channel image, not " +
                                std::to_string(channels_) + " channels");
  }
  float offset[3];
  float factor[3];
  for (int c = 0; c < 3; ++c) {
    offset[c] = low[c] * 255;
    factor[c] = 1 / (high[c] - low[c]);
  }
  for (int y = 0; y < height_; ++y) {
    unsigned char* p = row(y);
    for (int x = 0; x < width_; ++x) {
      for (int c = 0; c < 3; ++c) {
        unsigned char& v = p[x * 3 + c];
        v = store_float((v - offset[c]) * factor[c]);
      }
    }
  }
}

template <>
Image<unsigned short> Image8::convert_16bit() const {
  QM_ASSERT(channels_ == 1);
  Image<unsigned short> result(width_, height_, 1, 32);
  for (int y = 0; y < height_; ++y) {
    const unsigned char* src = row(y);
    unsigned short* dst = result.row(y);
    for (int x = 0; x < width_; ++x) dst[x] = static_cast<unsigned short>(src[x] * 257);
  }
  return result;
}

template <>
Image8 Image8::convert_grayscale() const {
  if (channels_ == 1) return *this;
  Image8 result(width_, height_, 1, alignment_);
  for (int y = 0; y < height_; ++y) {
    const unsigned char* src = row(y);
    unsigned char* dst = result.row(y);
    if (channels_ >= 3) {
      for (int x = 0; x < width_; ++x) {
        const int v = luma_3735(src + x * channels_);
        dst[x] = static_cast<unsigned char>(v > 255 ? 255 : v);
      }
    } else {
      // Grey with alpha (or no samples at all): the grey sample is the value.
      for (int x = 0; x < width_; ++x) dst[x] = channels_ > 0 ? src[x * channels_] : 0;
    }
  }
  return result;
}

namespace {

// Shared body of convert_rgba() and convert_rgb(): colour sources keep their
// first three samples, grey sources (1 channel, or grey with alpha) replicate
// the grey sample; a 4-channel result keeps a grey-alpha source's alpha and is
// opaque (255) otherwise.
Image8 convert_colour(const Image8& src, int channels) {
  if (src.channels() == channels) return src;
  Image8 result(src.width(), src.height(), channels, src.alignment());
  const int sc = src.channels();
  for (int y = 0; y < src.height(); ++y) {
    const unsigned char* s = src.row(y);
    unsigned char* d = result.row(y);
    for (int x = 0; x < src.width(); ++x) {
      const unsigned char* p = s + x * sc;
      unsigned char* q = d + x * channels;
      if (sc >= 3) {
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
      } else {
        const unsigned char grey = sc > 0 ? p[0] : 0;
        q[0] = q[1] = q[2] = grey;
      }
      if (channels == 4) q[3] = sc == 2 ? p[1] : 255;
    }
  }
  return result;
}

}  // namespace

template <>
Image8 Image8::convert_rgba() const {
  return convert_colour(*this, 4);
}

template <>
Image8 Image8::convert_rgb() const {
  return convert_colour(*this, 3);
}
