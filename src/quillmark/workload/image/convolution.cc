// The convolution filters. The separable blur keeps each source row's horizontal
// pass in a ring of float rows, so every row is filtered horizontally once and
// the vertical pass only combines ring rows; both passes run across contiguous
// samples, which lets the SIMD variants work on several samples at once while
// each sample still sums its taps in order (the GPU kernels do the same, which is
// what keeps their results comparable with ours bit for bit).
#include "quillmark/workload/image/convolution.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/cpu_features.h"
#include "base/logging.h"

namespace quillmark {
namespace convolution_internal {
namespace {

// Clamps a float sum to a byte as bytes_of does for finite sums: above 255 gives 255, zero or less
// gives 0, and values between are truncated, so 254.9 becomes 254 and 0.7 becomes 0.
inline unsigned char to_byte(float v) {
  if (v > 255.0f) return 255;
  if (v <= 0.0f) return 0;
  return static_cast<unsigned char>(static_cast<int>(v));
}

// Samples are interleaved RGB, so tap t of sample i reads the same channel t pixels further right,
// in[i + 3t]. The caller's padded row starts r pixels left of the image, which puts the centre tap
// on the filtered pixel.
void horizontal_portable(const float* in, const float* k, int taps, float* out, int n) {
  for (int i = 0; i < n; ++i) {
    float sum = 0.0f;
    for (int t = 0; t < taps; ++t) sum += k[t] * in[i + 3 * t];
    out[i] = sum;
  }
}

// rows[t] is the horizontally filtered row for tap t; output sample i sums column i of every ring
// row in tap order.
void vertical_portable(const float* const* rows, const float* k, int taps, unsigned char* out,
                       int n) {
  for (int i = 0; i < n; ++i) {
    float sum = 0.0f;
    for (int t = 0; t < taps; ++t) sum += k[t] * rows[t][i];
    out[i] = to_byte(sum);
  }
}

#if defined(__SSE2__)
// SSE2 is part of the x86-64 baseline, so these need no run-time check.
void horizontal_sse2(const float* in, const float* k, int taps, float* out, int n) {
  int i = 0;
  // Sixteen samples per step in four accumulators, each lane adding its taps in order with a
  // separate multiply and add, so every lane matches horizontal_portable. The samples left after
  // the last full block go to the portable loop with both pointers advanced by i.
  for (; i + 16 <= n; i += 16) {
    __m128 a0 = _mm_setzero_ps(), a1 = _mm_setzero_ps();
    __m128 a2 = _mm_setzero_ps(), a3 = _mm_setzero_ps();
    const float* p = in + i;
    for (int t = 0; t < taps; ++t, p += 3) {
      const __m128 w = _mm_set1_ps(k[t]);
      a0 = _mm_add_ps(a0, _mm_mul_ps(w, _mm_loadu_ps(p)));
      a1 = _mm_add_ps(a1, _mm_mul_ps(w, _mm_loadu_ps(p + 4)));
      a2 = _mm_add_ps(a2, _mm_mul_ps(w, _mm_loadu_ps(p + 8)));
      a3 = _mm_add_ps(a3, _mm_mul_ps(w, _mm_loadu_ps(p + 12)));
    }
    _mm_storeu_ps(out + i, a0);
    _mm_storeu_ps(out + i + 4, a1);
    _mm_storeu_ps(out + i + 8, a2);
    _mm_storeu_ps(out + i + 12, a3);
  }
  horizontal_portable(in + i, k, taps, out + i, n - i);
}

// After clamping to 0..255 every value fits, so the two saturating packs change none of them and
// keep the 16 lanes in sample order.
inline __m128i bytes_of(__m128 a0, __m128 a1, __m128 a2, __m128 a3) {
  const __m128 hi = _mm_set1_ps(255.0f);
  const __m128 lo = _mm_setzero_ps();
  const __m128i i0 = _mm_cvttps_epi32(_mm_max_ps(_mm_min_ps(a0, hi), lo));
  const __m128i i1 = _mm_cvttps_epi32(_mm_max_ps(_mm_min_ps(a1, hi), lo));
  const __m128i i2 = _mm_cvttps_epi32(_mm_max_ps(_mm_min_ps(a2, hi), lo));
  const __m128i i3 = _mm_cvttps_epi32(_mm_max_ps(_mm_min_ps(a3, hi), lo));
  return _mm_packus_epi16(_mm_packs_epi32(i0, i1), _mm_packs_epi32(i2, i3));
}

void vertical_sse2(const float* const* rows, const float* k, int taps, unsigned char* out, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128 a0 = _mm_setzero_ps(), a1 = _mm_setzero_ps();
    __m128 a2 = _mm_setzero_ps(), a3 = _mm_setzero_ps();
    for (int t = 0; t < taps; ++t) {
      const __m128 w = _mm_set1_ps(k[t]);
      const float* p = rows[t] + i;
      a0 = _mm_add_ps(a0, _mm_mul_ps(w, _mm_loadu_ps(p)));
      a1 = _mm_add_ps(a1, _mm_mul_ps(w, _mm_loadu_ps(p + 4)));
      a2 = _mm_add_ps(a2, _mm_mul_ps(w, _mm_loadu_ps(p + 8)));
      a3 = _mm_add_ps(a3, _mm_mul_ps(w, _mm_loadu_ps(p + 12)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes_of(a0, a1, a2, a3));
  }
  // The last samples, fewer than 16, are done one at a time exactly as vertical_portable does
  // them.
  for (; i < n; ++i) {
    float sum = 0.0f;
    for (int t = 0; t < taps; ++t) sum += k[t] * rows[t][i];
    out[i] = to_byte(sum);
  }
}
#endif

// Refuses what the filters cannot read safely. The message texts are those of
// the assertions the GPU references document.
bool acceptable_source(const Image<unsigned char>& src, const Image<unsigned char>& dst) {
  // Both checks guard the layout the filters assume: 3 interleaved channels, and destination rows
  // with the source's stride, which convolve_2d relies on when it copies src.bytes() into dst in
  // one memcpy.
  if (src.channels() != 3) {
    QM_ASSERT(src.channels() == 3);
    return false;
  }
  if (dst.stride() != src.stride()) {
    QM_ASSERT(dst.stride() == src.stride());
    return false;
  }
  return true;
}

}  // namespace

// The tables are function-local statics, so the returned reference stays valid. On x86, AVX is
// picked at run time when base::is_avx_available reports it, otherwise SSE2; portable_only
// overrides both.
const SeparableKernels& separable_kernels(bool portable_only) {
  static const SeparableKernels portable = {&horizontal_portable, &vertical_portable};
#if defined(__x86_64__) || defined(__i386__)
  static const SeparableKernels sse2 = {&horizontal_sse2, &vertical_sse2};
  static const SeparableKernels avx = {&horizontal_avx, &vertical_avx};
  if (portable_only) return portable;
  if (base::is_avx_available()) return avx;
  return sse2;
#else
  (void)portable_only;
  return portable;
#endif
}

Image<unsigned char> gaussian_blur_image(const Image<unsigned char>& src, float sigma,
                                         const SeparableKernels& kernels) {
  const std::vector<float> k = gaussian_kernel(sigma);  // refuses a bad sigma first
  if (src.channels() != 3) {
    QM_ASSERT(src.channels() == 3);
    return Image<unsigned char>();
  }
  Image<unsigned char> dst(src.width(), src.height(), 3, src.alignment());
  if (!acceptable_source(src, dst)) return Image<unsigned char>();
  const int width = src.width();
  const int height = src.height();
  // An empty image returns here, before buffers are sized from it and before height - 1 could
  // clamp a row index to -1.
  if (width == 0 || height == 0) return dst;

  // taps is always odd, 2r + 1: sigma 1 gives 9 taps and r = 4.
  const int taps = static_cast<int>(k.size());
  const int r = taps / 2;
  const int samples = width * 3;

  // One source row converted to floats with r replicated pixels on either side,
  // and the ring of horizontally filtered rows (slot t feeds tap t).
  base::AlignedArray<float> padded(base::alloc<float>(static_cast<size_t>(width + 2 * r) * 3, 32));
  base::AlignedArray<float> ring_block(base::alloc<float>(static_cast<size_t>(samples) * taps, 32));
  if (!padded || !ring_block) throw std::bad_alloc();
  std::vector<float*> ring(taps);
  for (int t = 0; t < taps; ++t) ring[t] = ring_block.get() + static_cast<size_t>(samples) * t;

  float* p = padded.get();
  // Walks the height + 2r rows from -r to height + r - 1, clamping each to the image, so edge rows
  // repeat r times: height 3 with r 1 reads rows 0, 0, 1, 2, 2. count is how many rows have been
  // filtered.
  for (int yy = -r, count = 0; yy < height + r; ++yy, ++count) {
    const int sy = std::min(std::max(yy, 0), height - 1);
    const unsigned char* row = src.row(sy);
    for (int x = -r; x < width + r; ++x) {
      const int sx = std::min(std::max(x, 0), width - 1);
      float* q = p + static_cast<size_t>(x + r) * 3;
      q[0] = row[sx * 3];
      q[1] = row[sx * 3 + 1];
      q[2] = row[sx * 3 + 2];
    }
    // The first 2r rows fill slots 0 to 2r - 1 and output nothing. Afterwards each new row goes to
    // the last slot, so the slots hold source rows yy - 2r .. yy and the vertical pass writes the
    // centre one, yy - r; with r 4 output row 0 appears at yy 4.
    const int slot = count < 2 * r ? count : taps - 1;
    kernels.horizontal(p, k.data(), taps, ring[slot], samples);
    if (count < 2 * r) continue;
    kernels.vertical(ring.data(), k.data(), taps, dst.row(yy - r), samples);
    // Rotating left by one moves the oldest row's buffer to the last slot, where the next
    // horizontal pass overwrites it; without it the window would not slide.
    std::rotate(ring.begin(), ring.begin() + 1, ring.end());
  }
  return dst;
}

Image<unsigned char> convolve_2d(const Image<unsigned char>& src, const float* kernel,
                                 int kernel_width, int kernel_height, float divisor) {
  if (src.channels() != 3) {
    QM_ASSERT(src.channels() == 3);
    return Image<unsigned char>();
  }
  Image<unsigned char> dst(src.width(), src.height(), 3, src.alignment());
  if (!acceptable_source(src, dst)) return Image<unsigned char>();
  const int width = src.width();
  const int height = src.height();
  const int a = kernel_width / 2;
  const int b = kernel_height / 2;
  if (width < kernel_width || height < kernel_height) {
    std::memcpy(dst.data(), src.data(), src.bytes());
    return dst;
  }
  // With divisor 256 the reciprocal is exact; for other divisors it is rounded once and every sum
  // is multiplied by that value.
  const float scale = 1.0f / divisor;
  const int samples = width * 3;
  for (int y = 0; y < height; ++y) {
    const unsigned char* in = src.row(y);
    unsigned char* out = dst.row(y);
    // The first and last b rows are copied whole: the 5 x 5 blur on a 10-row image copies rows 0,
    // 1, 8 and 9.
    if (y < b || y >= height - b) {
      std::memcpy(out, in, samples);
      continue;
    }
    std::memcpy(out, in, static_cast<size_t>(a) * 3);
    std::memcpy(out + (width - a) * 3, in + (width - a) * 3, static_cast<size_t>(a) * 3);
    for (int x = a; x < width - a; ++x) {
      for (int c = 0; c < 3; ++c) {
        float s = 0.0f;
        for (int kk = 0; kk < kernel_height; ++kk) {
          // line points at channel c of the window's leftmost pixel in kernel row kk, and stepping
          // by 3 stays on that channel; sums run row by row, left to right.
          const unsigned char* line = src.row(y - b + kk) + (x - a) * 3 + c;
          const float* w = kernel + kk * kernel_width;
          for (int l = 0; l < kernel_width; ++l) s += line[l * 3] * w[l];
        }
        // Sharpen's negative weights can give sums below 0 or above 255; to_byte clamps them.
        out[x * 3 + c] = to_byte(s * scale);
      }
    }
  }
  return dst;
}

}  // namespace convolution_internal

// sigma 1 gives ceil(3.7) = 4.
int gaussian_kernel_radius(float sigma) { return static_cast<int>(std::ceil(sigma * 3.7f)); }

std::vector<float> gaussian_kernel(float sigma) {
  // Sigma often comes from an input (the Camera workload reads it from its filter
  // file): a value the blur cannot take is an error its caller reports, never a
  // reason to stop the process. NaN fails both comparisons.
  if (!(sigma > 0.0f && sigma <= kMaxGaussianSigma)) {
    throw std::invalid_argument("Gaussian sigma " + std::to_string(sigma) + " is not within (0, " +
                                std::to_string(kMaxGaussianSigma) + "]");
  }
  const int r = gaussian_kernel_radius(sigma);
  std::vector<float> weights(2 * r + 1);
  // The scale cancels in the normalisation; it is kept so the intermediate
  // weights are those of the Gaussian density.
  const double scale = 1.0 / std::sqrt(static_cast<double>(6.2831855f) * sigma);
  const float two_sigma_squared = sigma * sigma * 2.0f;
  float total = 0.0f;
  for (int i = -r; i <= r; ++i) {
    // The exponent -(i x i) / (2 sigma x sigma) is formed in float; sigma 1 and i 4 give -8.
    const float e = static_cast<float>(-(i * i)) / two_sigma_squared;
    const float w = static_cast<float>(std::exp(static_cast<double>(e)) * scale);
    weights[i + r] = w;
    total += w;
  }
  // The float sum is taken from offset -r upward, and dividing by it makes the weights add to 1
  // within rounding.
  for (float& w : weights) w /= total;
  return weights;
}

Image<unsigned char> gaussian_blur_image(const Image<unsigned char>& src, float sigma) {
  return convolution_internal::gaussian_blur_image(src, sigma,
                                                   convolution_internal::separable_kernels());
}

Image<unsigned char> lens_blur_image(const Image<unsigned char>& colour,
                                     const Image<unsigned char>& depth, int focus, int strength) {
  if (depth.width() != colour.width() || depth.height() != colour.height() ||
      depth.channels() < 1 || colour.channels() < 3) {
    QM_ASSERT(depth.width() == colour.width() && depth.height() == colour.height() &&
              depth.channels() >= 1 && colour.channels() >= 3);
    return Image<unsigned char>();
  }
  const int width = colour.width();
  const int height = colour.height();
  const int channels = colour.channels();
  const int depth_channels = depth.channels();
  Image<unsigned char> out(width, height, channels, colour.alignment());
  for (int y = 0; y < height; ++y) {
    const unsigned char* depth_row = depth.row(y);
    const unsigned char* colour_row = colour.row(y);
    unsigned char* out_row = out.row(y);
    for (int x = 0; x < width; ++x) {
      const int d = depth_row[x * depth_channels];
      // Strength 20, depth 255 and focus 0 give 20 x 255 / 510 = 10, up to a 21 x 21 window; depth
      // equal to focus gives radius 0, which copies the pixel's first three channels.
      const int radius = strength * std::abs(d - focus) / 510;
      // The window is clipped at the borders rather than padded, so border pixels average fewer
      // samples; m below counts them and is at least 1.
      const int y0 = std::max(0, y - radius), y1 = std::min(height - 1, y + radius);
      const int x0 = std::max(0, x - radius), x1 = std::min(width - 1, x + radius);
      unsigned s0 = 0, s1 = 0, s2 = 0;
      for (int wy = y0; wy <= y1; ++wy) {
        const unsigned char* q = colour.row(wy) + x0 * channels;
        for (int wx = x0; wx <= x1; ++wx, q += channels) {
          s0 += q[0];
          s1 += q[1];
          s2 += q[2];
        }
      }
      const unsigned m = static_cast<unsigned>((y1 - y0 + 1) * (x1 - x0 + 1));
      unsigned char* o = out_row + x * channels;
      o[0] = static_cast<unsigned char>(s0 / m);
      o[1] = static_cast<unsigned char>(s1 / m);
      o[2] = static_cast<unsigned char>(s2 / m);
      for (int c = 3; c < channels; ++c) o[c] = colour_row[x * channels + c];
    }
  }
  return out;
}

Image<unsigned char> blur_image(const Image<unsigned char>& src) {
  // The row 1 4 6 4 1 multiplied by itself; the weights add to 256, the divisor.
  static const float kBlur[25] = {1,  4, 6, 4,  1,  4,  16, 24, 16, 4, 6, 24, 36,
                                  24, 6, 4, 16, 24, 16, 4,  1,  4,  6, 4, 1};
  return convolution_internal::convolve_2d(src, kBlur, 5, 5, 256.0f);
}

Image<unsigned char> sharpen_image(const Image<unsigned char>& src) {
  // The weights add to 1, so flat areas keep their value.
  static const float kSharpen[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
  return convolution_internal::convolve_2d(src, kSharpen, 3, 3, 1.0f);
}

}  // namespace quillmark
