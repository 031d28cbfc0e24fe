// Tests of the Sobel filter: output geometry, the zero border, saturation at a
// step, the grey weights, and images too small to have an interior.
#include "quillmark/workload/image/sobel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quillmark {
namespace {

Image<unsigned char> filled(int width, int height, int channels, unsigned char value) {
  Image<unsigned char> image(width, height, channels, 32);
  for (int y = 0; y < height; ++y) std::fill_n(image.row(y), width * channels, value);
  return image;
}

void expect_all(const Image<unsigned char>& image, int value) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ASSERT_EQ(image.row(y)[x], value) << "at " << x << "," << y;
    }
  }
}

TEST(SobelTest, OutputIsOneChannelWithThirtyTwoByteRows) {
  const Image<unsigned char> src = filled(45, 7, 4, 3);
  Image<unsigned char> dst = filled(100, 100, 3, 1);  // replaced, not reused
  sobel(&src, &dst);
  EXPECT_EQ(dst.width(), 45);
  EXPECT_EQ(dst.height(), 7);
  EXPECT_EQ(dst.channels(), 1);
  EXPECT_EQ(dst.alignment(), 32);
  EXPECT_EQ(dst.stride(), 64);
}

TEST(SobelTest, UniformImagesGiveZero) {
  for (int value : {0, 1, 128, 255}) {
    const Image<unsigned char> src = filled(19, 13, 3, static_cast<unsigned char>(value));
    Image<unsigned char> dst;
    sobel(&src, &dst);
    expect_all(dst, 0);
  }
}

TEST(SobelTest, StepSaturatesBesideTheEdgeAndBorderIsZero) {
  // Black columns 0..7, white from column 8: |a| = 4 x 255 at columns 7 and 8.
  for (bool vertical_edge : {true, false}) {
    Image<unsigned char> src = filled(16, 16, 3, 0);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if ((vertical_edge ? x : y) >= 8) std::fill_n(src.row(y) + x * 3, 3, 255);
      }
    }
    Image<unsigned char> dst;
    sobel(&src, &dst);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const bool border = x == 0 || y == 0 || x == 15 || y == 15;
        const int along = vertical_edge ? x : y;
        const int expected = !border && (along == 7 || along == 8) ? 255 : 0;
        EXPECT_EQ(dst.row(y)[x], expected) << "at " << x << "," << y;
      }
    }
  }
}

TEST(SobelTest, InteriorIsSumOfAbsoluteGradients) {
  // Grey ramp 1..9 (R = G = B = v gives grey v): a = 16 - 24, b = 8 - 32, so 32.
  Image<unsigned char> src(3, 3, 3, 32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) std::fill_n(src.row(y) + x * 3, 3, 1 + y * 3 + x);
  }
  Image<unsigned char> dst;
  sobel(&src, &dst);
  EXPECT_EQ(dst.row(1)[1], 32);
  EXPECT_EQ(dst.row(0)[1], 0);
}

TEST(SobelTest, GreyWeights) {
  EXPECT_EQ(sobel_grey(0, 0, 255), 29);
  EXPECT_EQ(sobel_grey(255, 255, 255), 255);
  EXPECT_EQ(sobel_grey(255, 0, 0), 76);
  EXPECT_EQ(sobel_grey(0, 255, 0), 149);
  // Pure blue agrees with convert_grayscale's 3735 weight.
  EXPECT_EQ(filled(1, 1, 3, 0).convert_grayscale().row(0)[0], 0);
  Image<unsigned char> blue = filled(1, 1, 3, 0);
  blue.row(0)[2] = 255;
  EXPECT_EQ(blue.convert_grayscale().row(0)[0], 29);
}

// (1, 13, 255) is 37 with the blue weight 3736 and 36 with 3735; the GPU Sobel
// checks depend on the filter using 3736.
TEST(SobelTest, BlueWeightIs3736InsideTheFilter) {
  EXPECT_EQ(sobel_grey(1, 13, 255), 37);
  Image<unsigned char> src = filled(3, 3, 3, 0);
  for (int y = 0; y < 3; ++y) {
    for (int x = 1; x < 3; ++x) {
      unsigned char* p = src.row(y) + x * 3;
      p[0] = 1;
      p[1] = 13;
      p[2] = 255;
    }
  }
  Image<unsigned char> dst;
  sobel(&src, &dst);
  // Black left column, coloured middle and right: |a| = (1 + 2 + 1) x 37, b = 0.
  EXPECT_EQ(dst.row(1)[1], 4 * 37);
}

TEST(SobelTest, TooSmallForAnInteriorGivesZerosOfTheImageSize) {
  const struct { int width, height; } cases[] = {{2, 10}, {10, 2}, {1, 1}, {3, 1}, {40, 0}, {0, 5}};
  for (const auto& c : cases) {
    Image<unsigned char> src(c.width, c.height, 3, 32);
    for (int y = 0; y < c.height; ++y) std::fill_n(src.row(y), c.width * 3, 200);
    if (c.width > 0 && c.height > 0) src.row(0)[0] = 0;  // an edge that has no interior
    Image<unsigned char> dst;
    sobel(&src, &dst);
    EXPECT_EQ(dst.width(), c.width);
    EXPECT_EQ(dst.height(), c.height);
    EXPECT_EQ(dst.bytes(), static_cast<size_t>(dst.stride()) * c.height);
    expect_all(dst, 0);
  }
}

TEST(SobelTest, RefusesSourcesWithoutColour) {
  const Image<unsigned char> src = filled(8, 8, 1, 10);
  Image<unsigned char> dst = filled(4, 4, 1, 1);
  testing::internal::CaptureStderr();
  sobel(&src, &dst);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(dst.data(), nullptr);
  EXPECT_NE(log.find("Assert failed: "), std::string::npos);
}

}  // namespace
}  // namespace quillmark
