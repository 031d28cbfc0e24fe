// Image<T>: geometry and ownership, and the exact arithmetic of the 8-bit
// operations that GPU results are validated against (luma weights, cumulative
// histograms, resampling, blending, stretching, conversions).
#include "base/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Image8 = Image<unsigned char>;

// An image whose pixel samples are given row by row (packed).
Image8 make_image(int width, int height, int channels, const std::vector<int>& samples,
                  int alignment = 32) {
  // Writes only the width * channels samples of each row; the padding up to the stride keeps what
  // the constructor left, which GeometryFollowsAlignment shows to be zero.
  Image8 image(width, height, channels, alignment);
  // Checks the literal against the geometry, so a miscounted list is reported here and not later
  // as a puzzling pixel difference; for example, 3x1 with 3 channels needs 9 samples.
  EXPECT_EQ(samples.size(), static_cast<size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y) {
    for (int i = 0; i < width * channels; ++i) {
      image.row(y)[i] = static_cast<unsigned char>(samples[y * width * channels + i]);
    }
  }
  return image;
}

// Seeded noise, so every run sees the same picture.
Image8 noise_image(int width, int height, int channels, int alignment, unsigned seed) {
  Image8 image(width, height, channels, alignment);
  // std::mt19937 gives the same sequence for a given seed on every platform, so each test can pick
  // its own seed and still get repeatable pictures.
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    // The cast keeps only the low 8 bits of each 32-bit draw, and padding is not written.
    for (int i = 0; i < width * channels; ++i) image.row(y)[i] = static_cast<unsigned char>(rng());
  }
  return image;
}

// Flattens only the width * channels samples of each row, so images of different stride or
// alignment compare equal when their pixels do.
std::vector<int> pixels(const Image8& image) {
  std::vector<int> out;
  for (int y = 0; y < image.height(); ++y) {
    for (int i = 0; i < image.width() * image.channels(); ++i) out.push_back(image.row(y)[i]);
  }
  return out;
}

TEST(ImageTest, GeometryFollowsAlignment) {
  struct Case {
    int width, channels, alignment, stride;
  } cases[] = {
      {10, 3, 1, 30},   {10, 3, 32, 32}, {11, 3, 32, 64}, {64, 1, 64, 64},
      {65, 1, 64, 128}, {7, 4, 16, 32},  {0, 3, 32, 0},
  };
  // The stride is width * channels rounded up to a multiple of the alignment: 10 * 3 = 30 stays 30
  // at alignment 1 and becomes 32 at 32, 11 * 3 = 33 becomes 64, 65 at 64 becomes 128, 7 * 4 = 28
  // at 16 becomes 32, and a zero width gives stride 0.
  for (const Case& c : cases) {
    Image8 image(c.width, 5, c.channels, c.alignment);
    EXPECT_EQ(image.stride(), c.stride) << c.width << "x" << c.channels << " @" << c.alignment;
    EXPECT_EQ(image.bytes(), static_cast<size_t>(c.stride) * 5);
    // Besides the stride, the address of the first sample must be a multiple of the alignment.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.data()) % c.alignment, 0u);
    // Padding is defined (zero), so whole-buffer copies and uploads are deterministic.
    for (int y = 0; y < 5; ++y) {
      for (int i = c.width * c.channels; i < c.stride; ++i) EXPECT_EQ(image.row(y)[i], 0);
    }
  }
  // For float the rounding also counts samples: 3 * 3 = 9 rounds up to 32, and the byte count is
  // 32 * 2 * sizeof(float) = 256.
  Image<float> f(3, 2, 3, 32);
  EXPECT_EQ(f.stride(), 32);  // samples, not bytes
  EXPECT_EQ(f.bytes(), 32 * 2 * sizeof(float));
}

TEST(ImageTest, CopyIsDeepAndMoveTransfers) {
  Image8 a = noise_image(9, 4, 3, 32, 1);
  // The pointer check comes first because the equality check alone would also pass for a shared
  // buffer.
  Image8 b = a;
  ASSERT_NE(a.data(), b.data());
  EXPECT_EQ(pixels(a), pixels(b));
  // The cast wraps 255 + 1 to 0, so the copy's sample differs in every case, and the original must
  // stay as it was.
  b.row(0)[0] = static_cast<unsigned char>(a.row(0)[0] + 1);
  EXPECT_NE(pixels(a), pixels(b));

  const unsigned char* block = a.data();
  // A move hands over the same block and leaves the source empty: null data, width 0 and stride 0.
  Image8 c = std::move(a);
  EXPECT_EQ(c.data(), block);
  EXPECT_EQ(a.data(), nullptr);
  EXPECT_EQ(a.width(), 0);
  EXPECT_EQ(a.stride(), 0);

  // reset changes the geometry in place: 2 * 4 = 8 samples round up to a 64-sample stride.
  c.reset(2, 2, 4, 64);
  EXPECT_EQ(c.channels(), 4);
  EXPECT_EQ(c.stride(), 64);
  // A negative dimension or an alignment of 0 is refused with std::invalid_argument.
  EXPECT_THROW(Image8(-1, 2, 3, 32), std::invalid_argument);
  EXPECT_THROW(Image8(2, 2, 3, 0), std::invalid_argument);
}

TEST(ImageTest, Maximum) {
  // maximum() is the full-scale sample value that the conversions below scale between.
  EXPECT_EQ(Image8::maximum(), 255);
  EXPECT_EQ(Image<unsigned short>::maximum(), 65535);
  EXPECT_EQ(Image<float>::maximum(), 1.0f);
}

TEST(ImageTest, SimilarCountsSamplesWithinTolerance) {
  const Image8 a = noise_image(100, 100, 3, 32, 7);
  Image8 b = a;
  // similar passes when at least the given fraction of samples differ by no more than the
  // tolerance, so identical images pass even with tolerance 0.
  EXPECT_TRUE(Image8::similar(a, b, 0, 1.0f));

  // One sample off by 11: outside tolerance 10 for that sample only.
  b.row(50)[120] =
      static_cast<unsigned char>(a.row(50)[120] < 128 ? a.row(50)[120] + 11 : a.row(50)[120] - 11);
  // 100 * 100 * 3 = 30000 samples with one outside the tolerance gives 29999 / 30000, short of the
  // full 1.0 asked for.
  EXPECT_FALSE(Image8::similar(a, b, 10, 1.0f));
  // The same ratio, about 0.99997, is above 0.98.
  EXPECT_TRUE(Image8::similar(a, b, 10, 0.98f));
  // A difference equal to the tolerance counts as within it.
  EXPECT_TRUE(Image8::similar(a, b, 11, 1.0f));
  EXPECT_TRUE(Image8::similar(a, b, 1000, 1.0f));

  // A negative tolerance counts nothing: only a needed count of 0 passes.
  EXPECT_TRUE(Image8::similar(a, a, -1, 0.0f));
  EXPECT_FALSE(Image8::similar(a, a, -1, 0.5f));
}

TEST(ImageTest, SimilarComparesPixelsNotPadding) {
  const Image8 packed = noise_image(13, 7, 3, 1, 3);
  Image8 padded(13, 7, 3, 64);
  for (int y = 0; y < 7; ++y) {
    for (int i = 0; i < 13 * 3; ++i) padded.row(y)[i] = packed.row(y)[i];
    // Fills the padding with a nonzero byte, so any comparison that reads past width * channels
    // would fail.
    for (int i = 13 * 3; i < padded.stride(); ++i) padded.row(y)[i] = 0xAB;
  }
  EXPECT_TRUE(Image8::similar(packed, padded, 0, 1.0f));
}

TEST(ImageTest, SimilarRefusesDifferentGeometry) {
  const Image8 a(4, 4, 3, 32);
  // Both refusals are reported on standard error, which is captured so that both messages can be
  // checked.
  testing::internal::CaptureStderr();
  // Even the widest tolerance with a needed fraction of 0 fails, so a geometry mismatch is refused
  // before any counting.
  EXPECT_FALSE(Image8::similar(a, Image8(5, 4, 3, 32), 255, 0.0f));
  EXPECT_FALSE(Image8::similar(a, Image8(4, 4, 4, 32), 255, 0.0f));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Images have different dimensions"), std::string::npos) << log;
  EXPECT_NE(log.find("Images have different numbers of channels"), std::string::npos) << log;
}

TEST(ImageTest, HistogramAndGrayscaleUseThe3735Weights) {
  const Image8 rgb = make_image(3, 1, 3, {255, 255, 255, 10, 20, 30, 0, 0, 0});
  // The histogram has 256 bins of luma, with one count per pixel.
  const std::vector<int> h = rgb.histogram();
  ASSERT_EQ(h.size(), 256u);
  // (9798 * 10 + 19235 * 20 + 3735 * 30) >> 15 = 594730 >> 15 = 18
  EXPECT_EQ(h[255], 1);
  EXPECT_EQ(h[18], 1);
  EXPECT_EQ(h[0], 1);
  EXPECT_EQ(pixels(rgb.convert_grayscale()), (std::vector<int>{255, 18, 0}));

  // Alpha takes no part.
  const Image8 rgba = make_image(2, 1, 4, {255, 255, 255, 0, 10, 20, 30, 255});
  EXPECT_EQ(rgba.histogram()[255], 1);
  EXPECT_EQ(pixels(rgba.convert_grayscale()), (std::vector<int>{255, 18}));

  // A single-channel image is counted by its own sample, with no weighting.
  const Image8 grey = make_image(4, 1, 1, {7, 7, 9, 255});
  const std::vector<int> g = grey.histogram();
  EXPECT_EQ(g[7], 2);
  EXPECT_EQ(g[9], 1);
  EXPECT_EQ(g[255], 1);
}

TEST(ImageTest, GrayscaleOfOneChannelCopiesWholeRows) {
  Image8 grey = noise_image(5, 3, 1, 32, 11);
  // Index 20 is past the 5 samples of the row, inside the padding of the 32-sample stride.
  grey.row(1)[20] = 99;  // padding travels with a whole-buffer copy
  const Image8 copy = grey.convert_grayscale();
  EXPECT_EQ(copy.stride(), grey.stride());
  EXPECT_EQ(copy.row(1)[20], 99);
  EXPECT_EQ(pixels(copy), pixels(grey));
}

TEST(ImageDeathTest, HistogramRefusesTwoChannels) {
  const Image8 image(2, 2, 2, 32);
  // Two channels is neither grey nor colour, and histogram() stops the process with a message
  // naming the count, hence a death test.
  EXPECT_DEATH(image.histogram(), "histogram received an image with channels_ == 2");
}

TEST(ImageTest, HistogramEqualize) {
  // Grey values 0, 0, 1, 2: cdf 2, 3, 4 of 4 -> 127, 191, 255 (truncated).
  const Image8 grey = make_image(4, 1, 1, {0, 0, 1, 2});
  const Image8 eq = grey.histogram_equalize();
  // The equalized result is grey, one sample per pixel.
  EXPECT_EQ(eq.channels(), 1);
  EXPECT_EQ(pixels(eq), (std::vector<int>{127, 127, 191, 255}));

  // An all-black image maps every pixel to 255 (cdf[0] = cdf_max).
  const Image8 black = make_image(2, 1, 3, {0, 0, 0, 0, 0, 0});
  // Three-channel pixels are equalized through their luma, so two pixels give two output samples.
  EXPECT_EQ(pixels(black.histogram_equalize()), (std::vector<int>{255, 255}));
}

TEST(ImageTest, ColorHistogramEqualizeLeavesLumaZeroOutOfTheCounts) {
  // Luma (3735 weights) of the six pixels: 0, 0, 100, 76, 49, 0. Bin 0 is left
  // out, so the cumulative counts are 1 at 49, 2 at 76, 3 at 100; factor
  // 255 / 3 = 85 maps 49 -> 85, 76 -> 170, 100 -> 255 and luma 0 -> 0.
  // Red (255, 0, 0): Y 76, Cb (-5529 * 255) >> 15 = -44, Cr (16384 * 255) >> 15
  // = 127; R' = (170 * 32768 + 45941 * 127) >> 15 = 348 -> 255,
  // G' = (170 * 32768 + 11277 * 44 - 23401 * 127) >> 15 = 94,
  // B' = (170 * 32768 - 58065 * 44) >> 15 = 92.
  // (0, 0, 1): Y 0, Cr -1 by the arithmetic shift, all channels clamp to 0.
  const Image8 src =
      make_image(6, 1, 3, {0, 0, 0, 0, 0, 0, 100, 100, 100, 255, 0, 0, 10, 40, 200, 0, 0, 1});
  const Image8 eq = src.color_histogram_equalize();
  EXPECT_EQ(eq.channels(), 3);
  // The result keeps the source's alignment.
  EXPECT_EQ(eq.alignment(), src.alignment());
  EXPECT_EQ(pixels(eq),
            (std::vector<int>{0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 94, 92, 44, 76, 235, 0, 0, 0}));

  // A 4-channel source gives the same 3-channel result.
  std::vector<int> rgba;
  const std::vector<int> rgb = pixels(src);
  for (size_t i = 0; i < rgb.size(); i += 3) {
    // Appends an alpha of 17 to every pixel; the alpha takes no part, so the result must match the
    // 3-channel one.
    rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 17});
  }
  EXPECT_EQ(pixels(make_image(6, 1, 4, rgba).color_histogram_equalize()), pixels(eq));
}

TEST(ImageTest, ColorHistogramEqualizeOfBlackImageIsBlack) {
  // Every luma is 0 and bin 0 is left out, so nothing is counted, and the result must still come
  // back all black.
  const Image8 black = make_image(3, 2, 3, std::vector<int>(18, 0));
  EXPECT_EQ(pixels(black.color_histogram_equalize()), std::vector<int>(18, 0));
  // A 0x0 source gives an empty result.
  const Image8 empty(0, 0, 3, 32);
  EXPECT_EQ(empty.color_histogram_equalize().width(), 0);
}

TEST(ImageTest, ResamplingToTheSameSizeIsTheIdentity) {
  // Each channel count uses its own seed, and both filters must give back every sample when the
  // size does not change.
  for (int channels : {1, 3, 4}) {
    const Image8 src = noise_image(17, 9, channels, 32, 5 + channels);
    EXPECT_EQ(pixels(src.bilinear(17, 9)), pixels(src)) << channels;
    EXPECT_EQ(pixels(src.bicubic(17, 9)), pixels(src)) << channels;
  }
}

TEST(ImageTest, BilinearWeightsAndClamping) {
  // Up: sx = 0.5; x = 1 lies half-way between 0 and 100, x = 2 and 3 clamp to
  // the last column.
  const Image8 up = make_image(2, 1, 1, {0, 100}).bilinear(4, 1);
  EXPECT_EQ(pixels(up), (std::vector<int>{0, 50, 100, 100}));
  // Down: sx = 2 picks columns 0 and 2 exactly.
  const Image8 down = make_image(4, 1, 1, {0, 100, 200, 250}).bilinear(2, 1);
  EXPECT_EQ(pixels(down), (std::vector<int>{0, 200}));
  // Vertical: fy = 0.5 between rows 10 and 31 -> 20.5, truncated.
  const Image8 tall = make_image(1, 2, 1, {10, 31}).bilinear(1, 4);
  EXPECT_EQ(pixels(tall), (std::vector<int>{10, 20, 31, 31}));
}

TEST(ImageTest, BicubicOvershootIsClamped) {
  // Catmull-Rom overshoots next to a step; stored values clamp to 0..255.
  const Image8 step = make_image(4, 1, 1, {0, 0, 255, 255});
  // Going from 4 to 8 columns places output x at source x / 2, so out[3] samples 1.5 and out[1]
  // samples 0.5.
  const std::vector<int> out = pixels(step.bicubic(8, 1));
  // t = 0.5 between 0 and 255 with neighbours 0 and 255: exactly 127.5 -> 127.
  EXPECT_EQ(out[3], 127);
  // t = 0.5 between samples 0 and 0 next to the step: -0.0625 * 255 -> 0.
  EXPECT_EQ(out[1], 0);
  // out[6] falls exactly on source column 3, which holds 255.
  EXPECT_EQ(out[6], 255);
}

TEST(ImageTest, Convert16Bit) {
  // The source is packed (alignment 1), yet the 16-bit result has alignment 32, so its 3 samples
  // round up to a 32-sample stride.
  const Image8 grey = make_image(3, 1, 1, {0, 128, 255}, 1);
  const Image<unsigned short> wide = grey.convert_16bit();
  EXPECT_EQ(wide.alignment(), 32);
  EXPECT_EQ(wide.stride(), 32);
  EXPECT_EQ(wide.row(0)[0], 0);
  // The conversion scales by 257, so 255 maps exactly to 65535 and 128 to 32896.
  EXPECT_EQ(wide.row(0)[1], 32896);
  EXPECT_EQ(wide.row(0)[2], 65535);

  // A 3-channel source is not refused: a soft assertion is logged, which is captured here, and the
  // conversion still returns an image.
  testing::internal::CaptureStderr();
  const Image<unsigned short> from_rgb = make_image(2, 1, 3, {1, 2, 3, 4, 5, 6}).convert_16bit();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Assert failed: channels_ == 1. "), std::string::npos) << log;
  EXPECT_EQ(from_rgb.row(0)[1], 2 * 257);  // the first width samples of the row
}

TEST(ImageTest, FloatAndShortConversions) {
  const Image8 src = make_image(3, 1, 1, {0, 51, 255});
  // The factor 0.003921569f is about 1 / 255; the result keeps the source's alignment.
  const Image<float> f = src.convert<float>();
  EXPECT_EQ(f.row(0)[0], 0.0f);
  EXPECT_EQ(f.row(0)[1], 51 * 0.003921569f);
  EXPECT_EQ(f.row(0)[2], 1.0f);
  EXPECT_EQ(f.alignment(), src.alignment());
  // Going back to 8 bits restores the original samples.
  EXPECT_EQ(pixels(f.convert<unsigned char>()), (std::vector<int>{0, 51, 255}));

  Image<float> odd(4, 1, 1, 16);
  odd.row(0)[0] = 0.5f;   // 127.5 -> 127
  odd.row(0)[1] = 2.0f;   // clamped
  odd.row(0)[2] = -1.0f;  // clamped
  odd.row(0)[3] = 0.999f;
  // For the last sample, 0.999 * 255 = 254.745 truncates to 254.
  EXPECT_EQ(pixels(odd.convert<unsigned char>()), (std::vector<int>{127, 255, 0, 254}));

  Image<unsigned short> s(2, 1, 1, 32);
  s.row(0)[0] = 0x1234;
  s.row(0)[1] = 0xFFFF;
  // The 16-to-8-bit conversion keeps the high byte, so 0x1234 becomes 0x12.
  EXPECT_EQ(pixels(s.convert<unsigned char>()), (std::vector<int>{0x12, 0xFF}));
}

TEST(ImageTest, Contrast) {
  struct Case {
    float low, high;
    int in, out;
  } cases[] = {
      {0.0f, 1.0f, 0, 0},     {0.0f, 1.0f, 127, 127}, {0.0f, 1.0f, 255, 255},
      {0.5f, 1.0f, 127, 0},   {0.5f, 1.0f, 255, 255}, {0.5f, 1.0f, 200, 145},
      {0.0f, 0.5f, 128, 255}, {0.2f, 0.2f, 0, 0},  // empty range: no NaN, no crash
  };
  // low and high are fractions of 255 for each channel; samples map linearly from low * 255..high
  // * 255 onto 0..255 and then clamp. With 0.5..1, 200 gives (200 - 127.5) / 127.5 * 255 = 145 and
  // 127 gives 0; with 0..0.5, 128 clamps to 255.
  for (const Case& c : cases) {
    Image8 image = make_image(1, 1, 3, {c.in, c.in, c.in});
    image.contrast({c.low, c.low, c.low}, {c.high, c.high, c.high});
    EXPECT_EQ(pixels(image), (std::vector<int>{c.out, c.out, c.out}))
        << c.low << ".." << c.high << " of " << c.in;
  }
  // Each channel has its own range.
  Image8 image = make_image(1, 1, 3, {200, 200, 200});
  // Red keeps 0..1 (200), green uses 0.5..1 (145) and blue uses 0..0.5 (clamped to 255).
  image.contrast({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.5f});
  EXPECT_EQ(pixels(image), (std::vector<int>{200, 145, 255}));
}

TEST(ImageTest, ContrastRefusesOtherChannelCountsWithoutTouchingThem) {
  for (int channels : {1, 4}) {
    std::vector<int> samples(2 * channels, 77);
    Image8 image = make_image(2, 1, channels, samples);
    // Only three-channel images are accepted, and the throw must come before any sample changes,
    // which the next line checks.
    EXPECT_THROW(image.contrast({0.5f, 0.5f, 0.5f}, {1, 1, 1}), std::invalid_argument)
        << channels << " channels";
    EXPECT_EQ(pixels(image), samples);
  }
}

TEST(ImageTest, Composite) {
  // Each overlay pixel blends onto the base pixel at the same position by its alpha: 255 replaces
  // it, 0 keeps it, and base pixels past the overlay's width stay untouched.
  Image8 base = make_image(3, 1, 3, {100, 100, 100, 100, 100, 100, 100, 100, 100});
  const Image8 overlay =
      make_image(2, 1, 4, {200, 10, 0, 255, /**/ 200, 10, 0, 0});  // narrower than base
  base.composite(overlay);
  EXPECT_EQ(pixels(base), (std::vector<int>{200, 10, 0, 100, 100, 100, 100, 100, 100}));

  // alpha 128: (200 * 128 + 100 * 127) / 255 = 150; the alpha of a 4-channel
  // image is blended too: (128 * 128 + 40 * 127) / 255 = 84.
  Image8 rgba = make_image(1, 1, 4, {100, 100, 100, 40});
  rgba.composite(make_image(1, 1, 4, {200, 0, 255, 128}));
  // Green is (0 * 128 + 100 * 127) / 255 = 49 and blue is (255 * 128 + 100 * 127) / 255 = 177,
  // both truncated.
  EXPECT_EQ(pixels(rgba), (std::vector<int>{150, 49, 177, 84}));
}

TEST(ImageTest, CompositeWithThreeChannelOverlayWarnsAndStaysInside) {
  Image8 base = make_image(2, 1, 3, {100, 100, 100, 100, 100, 100});
  // The "alpha" of the first pixel is the next pixel's red (255); the last
  // pixel has none inside the row and is left unchanged.
  const Image8 overlay = make_image(2, 1, 3, {7, 8, 9, 255, 0, 0}, 1);
  // The soft assertion goes to standard error, which is captured, and the blend still runs.
  testing::internal::CaptureStderr();
  base.composite(overlay);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Assert failed: other.channels() == 4. "), std::string::npos) << log;
  EXPECT_EQ(pixels(base), (std::vector<int>{7, 8, 9, 100, 100, 100}));
}

TEST(ImageTest, RgbAndRgbaConversions) {
  const Image8 grey = make_image(2, 1, 1, {5, 6});
  // A grey sample is copied into red, green and blue; convert_rgba adds an alpha of 255.
  EXPECT_EQ(pixels(grey.convert_rgb()), (std::vector<int>{5, 5, 5, 6, 6, 6}));
  EXPECT_EQ(pixels(grey.convert_rgba()), (std::vector<int>{5, 5, 5, 255, 6, 6, 6, 255}));

  const Image8 rgb = make_image(2, 1, 3, {1, 2, 3, 4, 5, 6}, 1);
  const Image8 rgba = rgb.convert_rgba();
  // The packed alignment carries over: 2 pixels * 4 samples give an 8-sample stride.
  EXPECT_EQ(rgba.alignment(), 1);
  EXPECT_EQ(rgba.stride(), 8);
  EXPECT_EQ(pixels(rgba), (std::vector<int>{1, 2, 3, 255, 4, 5, 6, 255}));
  // Dropping alpha gives back the RGB source, and converting to the layout already held returns
  // the same pixels.
  EXPECT_EQ(pixels(rgba.convert_rgb()), pixels(rgb));
  EXPECT_EQ(pixels(rgb.convert_rgb()), pixels(rgb));
  EXPECT_EQ(pixels(rgba.convert_rgba()), pixels(rgba));
}

TEST(ImageTest, VectorConversions) {
  const Image8 src = noise_image(5, 3, 3, 64, 21);
  std::vector<unsigned char> packed;
  // The vector gets width * height * channels samples with no padding: 5 * 3 * 3 = 45.
  convert_image_to_vector(&src, &packed);
  ASSERT_EQ(packed.size(), 5u * 3 * 3);
  // Index 15 = 5 * 3 is the first sample of row 1.
  EXPECT_EQ(packed[15], src.row(1)[0]);  // row 1 follows row 0 without padding

  Image8 back = noise_image(2, 2, 1, 1, 1);
  // The target's old 2x2 single-channel geometry is replaced by 5x3 with 3 channels at alignment
  // 32, so 15 samples round up to a 32-sample stride.
  convert_vector_to_image(&packed, 5, 3, 3, &back);
  EXPECT_EQ(back.alignment(), 32);
  EXPECT_EQ(back.stride(), 32);
  EXPECT_EQ(pixels(back), pixels(src));

  Image<unsigned short> wide(3, 2, 1, 32);
  for (int i = 0; i < 3; ++i) wide.row(1)[i] = static_cast<unsigned short>(1000 * i);
  std::vector<unsigned short> shorts;
  // 16-bit images flatten the same way, and index 5 is row 1, sample 2, which holds 1000 * 2.
  convert_image_to_vector(&wide, &shorts);
  ASSERT_EQ(shorts.size(), 6u);
  EXPECT_EQ(shorts[5], 2000);

  // With 44 samples for a 45-sample image, the conversion throws std::out_of_range.
  packed.pop_back();
  EXPECT_THROW(convert_vector_to_image(&packed, 5, 3, 3, &back), std::out_of_range);
}

}  // namespace
