// Tests of the convolution filters: the Gaussian weights, the separable blur's
// edge replication, truncation and SIMD variants (checked against a direct
// per-pixel evaluation of the same sums), the lens blur's windows, and the fixed
// 2-D kernels with their untouched borders.
#include "quillmark/workload/image/convolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

#include "base/cpu_features.h"

namespace quillmark {
namespace {

Image<unsigned char> random_image(int width, int height, int channels, int alignment,
                                  unsigned seed) {
  Image<unsigned char> image(width, height, channels, alignment);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    for (int i = 0; i < width * channels; ++i) image.row(y)[i] = static_cast<unsigned char>(rng());
  }
  return image;
}

Image<unsigned char> filled(int width, int height, int channels, unsigned char value) {
  Image<unsigned char> image(width, height, channels, 32);
  for (int y = 0; y < height; ++y) std::fill_n(image.row(y), width * channels, value);
  return image;
}

unsigned char truncate_to_byte(float v) {
  if (v > 255.0f) return 255;
  if (v <= 0.0f) return 0;
  return static_cast<unsigned char>(static_cast<int>(v));
}

// The blur evaluated directly: for every output sample, the vertical sum over the
// horizontal sums of the clamped source rows, both in tap order.
Image<unsigned char> direct_blur(const Image<unsigned char>& src, float sigma) {
  const std::vector<float> k = gaussian_kernel(sigma);
  const int taps = static_cast<int>(k.size());
  const int r = taps / 2;
  const int w = src.width(), h = src.height();
  auto clamp = [](int v, int hi) { return std::min(std::max(v, 0), hi); };
  Image<unsigned char> out(w, h, 3, src.alignment());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c) {
        float v = 0.0f;
        for (int t = 0; t < taps; ++t) {
          const unsigned char* row = src.row(clamp(y - r + t, h - 1));
          float hsum = 0.0f;
          for (int u = 0; u < taps; ++u) hsum += k[u] * row[clamp(x - r + u, w - 1) * 3 + c];
          v += k[t] * hsum;
        }
        out.row(y)[x * 3 + c] = truncate_to_byte(v);
      }
    }
  }
  return out;
}

void expect_same_samples(const Image<unsigned char>& a, const Image<unsigned char>& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  ASSERT_EQ(a.channels(), b.channels());
  for (int y = 0; y < a.height(); ++y) {
    for (int i = 0; i < a.width() * a.channels(); ++i) {
      ASSERT_EQ(a.row(y)[i], b.row(y)[i]) << "row " << y << " sample " << i;
    }
  }
}

TEST(GaussianKernelTest, SigmaOneMatchesTheNormalDensity) {
  EXPECT_EQ(gaussian_kernel_radius(1.0f), 4);
  const std::vector<float> k = gaussian_kernel(1.0f);
  ASSERT_EQ(k.size(), 9u);
  const float expected[5] = {0.3989435f, 0.2419714f, 0.0539911f, 0.0044319f, 0.0001338f};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_NEAR(k[4 + i], expected[i], 2e-7) << "offset " << i;
    EXPECT_EQ(k[4 + i], k[4 - i]) << "offset " << i;
  }
  float total = 0.0f;
  for (float w : k) total += w;
  EXPECT_NEAR(total, 1.0f, 1e-6);
}

TEST(GaussianKernelTest, RadiusIsCeilingOfThreePointSevenSigma) {
  struct Case {
    float sigma;
    int radius;
  } cases[] = {{0.1f, 1}, {0.5f, 2}, {1.0f, 4}, {1.5f, 6}, {2.0f, 8}, {3.0f, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(gaussian_kernel_radius(c.sigma), c.radius) << "sigma " << c.sigma;
    EXPECT_EQ(gaussian_kernel(c.sigma).size(), static_cast<size_t>(2 * c.radius + 1));
  }
}

TEST(GaussianKernelTest, SigmaOutsideTheAcceptedRangeIsAnError) {
  // Sigma may come from an input file: refusing it must not stop the process.
  const float refused[] = {0.0f, -0.0f, -1.0f, std::nanf(""), INFINITY, kMaxGaussianSigma * 1.01f,
                           1e30f};
  const Image<unsigned char> src = random_image(6, 5, 3, 32, 9);
  for (float sigma : refused) {
    EXPECT_THROW(gaussian_kernel(sigma), std::invalid_argument) << "sigma " << sigma;
    EXPECT_THROW(gaussian_blur_image(src, sigma), std::invalid_argument) << "sigma " << sigma;
  }
  EXPECT_EQ(gaussian_kernel(kMaxGaussianSigma).size(), 2u * 948 + 1);
}

TEST(GaussianBlurTest, MatchesDirectEvaluationForEveryVariant) {
  // Widths chosen so that the vector loops, their tails and the scalar path all
  // run; one image is narrower and lower than the kernel.
  const struct {
    int width, height, alignment;
    float sigma;
  } cases[] = {{37, 23, 32, 1.0f},
               {64, 9, 1, 1.0f},
               {3, 2, 4, 1.0f},
               {29, 31, 32, 0.6f},
               {50, 40, 64, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " sigma " << c.sigma);
    const Image<unsigned char> src = random_image(c.width, c.height, 3, c.alignment, 7);
    const Image<unsigned char> expected = direct_blur(src, c.sigma);
    const Image<unsigned char> actual = gaussian_blur_image(src, c.sigma);
    EXPECT_EQ(actual.alignment(), src.alignment());
    EXPECT_EQ(actual.stride(), src.stride());
    expect_same_samples(actual, expected);
    expect_same_samples(convolution_internal::gaussian_blur_image(
                            src, c.sigma, convolution_internal::separable_kernels(true)),
                        expected);
    // The SSE2 loops, which a machine with AVX never picks on its own.
    base::ScopedDisableCPUFeatures no_avx(base::kCPUFeatureAVX | base::kCPUFeatureAVX2 |
                                          base::kCPUFeatureAVX512F);
    const convolution_internal::SeparableKernels& sse2 = convolution_internal::separable_kernels();
    ASSERT_NE(&sse2, &convolution_internal::separable_kernels(true));
    expect_same_samples(convolution_internal::gaussian_blur_image(src, c.sigma, sse2), expected);
  }
}

TEST(GaussianBlurTest, UniformImageStaysUniformUpToTruncation) {
  for (int value : {0, 1, 100, 200, 255}) {
    const Image<unsigned char> blurred = gaussian_blur_image(filled(41, 17, 3, value), 1.0f);
    for (int y = 0; y < blurred.height(); ++y) {
      for (int i = 0; i < blurred.width() * 3; ++i) {
        const int v = blurred.row(y)[i];
        ASSERT_TRUE(v == value || v == value - 1) << value << " became " << v;
      }
    }
  }
}

TEST(GaussianBlurTest, EdgesReplicateTheBorderSamples) {
  // A bright first column (and, in the second image, a bright first row) on black.
  // Replicated edges weigh the bright samples with the taps 0 .. r (about 0.70);
  // zero padding or an untouched border would give 0.40 x 200 or 200.
  const std::vector<float> k = gaussian_kernel(1.0f);
  float inner = 0.0f;
  for (int t = 0; t <= 4; ++t) inner += k[t];
  const int expected = static_cast<int>(200 * inner);
  for (bool column : {true, false}) {
    Image<unsigned char> src = filled(20, 20, 3, 0);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        if ((column && x == 0) || (!column && y == 0)) std::fill_n(src.row(y) + x * 3, 3, 200);
      }
    }
    const Image<unsigned char> blurred = gaussian_blur_image(src, 1.0f);
    for (int i = 0; i < 20; ++i) {
      const int v = column ? blurred.row(i)[0] : blurred.row(0)[i * 3];
      EXPECT_NEAR(v, expected, 1) << (column ? "row " : "column ") << i;
    }
  }
}

TEST(GaussianBlurTest, RefusesImagesWithoutThreeChannels) {
  for (int channels : {1, 4}) {
    testing::internal::CaptureStderr();
    const Image<unsigned char> out = gaussian_blur_image(filled(8, 8, channels, 9), 1.0f);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.data(), nullptr);
    EXPECT_NE(log.find("Assert failed: src.channels() == 3. "), std::string::npos) << log;
  }
}

// The mean of the colour window of radius r around (x, y), shrunk at the borders.
std::vector<int> window_mean(const Image<unsigned char>& colour, int x, int y, int r) {
  int sums[3] = {0, 0, 0}, count = 0;
  for (int wy = std::max(0, y - r); wy <= std::min(colour.height() - 1, y + r); ++wy) {
    for (int wx = std::max(0, x - r); wx <= std::min(colour.width() - 1, x + r); ++wx) {
      for (int c = 0; c < 3; ++c) sums[c] += colour.row(wy)[wx * colour.channels() + c];
      ++count;
    }
  }
  return {sums[0] / count, sums[1] / count, sums[2] / count};
}

TEST(LensBlurTest, DepthAtFocusCopiesThePixel) {
  const Image<unsigned char> colour = random_image(33, 21, 3, 32, 3);
  const Image<unsigned char> depth = filled(33, 21, 1, 128);
  const Image<unsigned char> out = lens_blur_image(colour, depth, 128, 31);
  EXPECT_EQ(out.alignment(), colour.alignment());
  expect_same_samples(out, colour);
}

TEST(LensBlurTest, RadiusFollowsDistanceFromFocus) {
  // radius = 31 x |d - 128| / 510, truncated; checked at the centre, next to an
  // edge and in a corner, where the window shrinks instead of being padded.
  const struct {
    int depth;
    int radius;
  } cases[] = {{128, 0}, {144, 0}, {145, 1}, {111, 1}, {95, 2}, {0, 7}, {255, 7}};
  const Image<unsigned char> colour = random_image(40, 30, 3, 32, 11);
  for (const auto& c : cases) {
    const Image<unsigned char> depth = filled(40, 30, 3, static_cast<unsigned char>(c.depth));
    const Image<unsigned char> out = lens_blur_image(colour, depth, 128, 31);
    for (const auto& p : {std::make_pair(20, 15), std::make_pair(0, 12), std::make_pair(39, 29),
                          std::make_pair(3, 0)}) {
      const std::vector<int> expected = window_mean(colour, p.first, p.second, c.radius);
      for (int ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(out.row(p.second)[p.first * 3 + ch], expected[ch])
            << "depth " << c.depth << " at " << p.first << "," << p.second;
      }
    }
  }
}

TEST(LensBlurTest, ReadsOnlyTheFirstDepthChannelAndKeepsAlpha) {
  Image<unsigned char> colour = random_image(16, 16, 4, 32, 5);
  Image<unsigned char> depth(16, 16, 3, 32);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      depth.row(y)[x * 3] = 128;    // in focus ...
      depth.row(y)[x * 3 + 1] = 0;  // ... whatever the other channels say
      depth.row(y)[x * 3 + 2] = 255;
    }
  }
  expect_same_samples(lens_blur_image(colour, depth, 128, 31), colour);
  const Image<unsigned char> far = lens_blur_image(colour, filled(16, 16, 1, 0), 128, 31);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) EXPECT_EQ(far.row(y)[x * 4 + 3], colour.row(y)[x * 4 + 3]);
  }
}

TEST(LensBlurTest, RefusesDepthOfAnotherSize) {
  testing::internal::CaptureStderr();
  const Image<unsigned char> out =
      lens_blur_image(filled(16, 16, 3, 1), filled(8, 16, 1, 0), 128, 31);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.data(), nullptr);
  EXPECT_NE(log.find("Assert failed: "), std::string::npos);
}

TEST(Convolve2DTest, BordersStayAndUniformInteriorsAreExact) {
  const Image<unsigned char> src = random_image(12, 10, 3, 32, 21);
  const struct {
    Image<unsigned char> (*filter)(const Image<unsigned char>&);
    int half;
  } filters[] = {{&blur_image, 2}, {&sharpen_image, 1}};
  for (const auto& f : filters) {
    const Image<unsigned char> out = f.filter(src);
    ASSERT_EQ(out.stride(), src.stride());
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 12; ++x) {
        const bool border = y < f.half || y >= 10 - f.half || x < f.half || x >= 12 - f.half;
        if (!border) continue;
        for (int c = 0; c < 3; ++c) EXPECT_EQ(out.row(y)[x * 3 + c], src.row(y)[x * 3 + c]);
      }
    }
    // The blur's weights sum to its divisor and the sharpen weights to 1.
    const Image<unsigned char> flat = f.filter(filled(12, 10, 3, 77));
    for (int y = 0; y < 10; ++y) {
      for (int i = 0; i < 36; ++i) EXPECT_EQ(flat.row(y)[i], 77);
    }
  }
}

TEST(Convolve2DTest, SharpenSaturatesAndTruncates) {
  // A bright dot on grey: the dot gets 5 x 200 - 4 x 50 = 800 (saturates), its
  // neighbours 5 x 50 - 200 - 3 x 50 = -100 (clamps to 0).
  Image<unsigned char> src = filled(7, 7, 3, 50);
  std::fill_n(src.row(3) + 9, 3, 200);
  const Image<unsigned char> out = sharpen_image(src);
  EXPECT_EQ(out.row(3)[9], 255);
  EXPECT_EQ(out.row(2)[9], 0);
  EXPECT_EQ(out.row(3)[6], 0);
  EXPECT_EQ(out.row(1)[3], 50);
  // The binomial blur of the same dot: 50 + 150 x 36 / 256 = 71.09 -> 71.
  EXPECT_EQ(blur_image(src).row(3)[9], 71);
}

TEST(Convolve2DTest, RefusesImagesWithoutThreeChannels) {
  testing::internal::CaptureStderr();
  const Image<unsigned char> out = blur_image(filled(8, 8, 1, 9));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.data(), nullptr);
  EXPECT_NE(log.find("Assert failed: src.channels() == 3. "), std::string::npos);
}

}  // namespace
}  // namespace quillmark
