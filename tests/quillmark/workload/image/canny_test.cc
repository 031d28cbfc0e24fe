// Tests of the Canny detector and workload: the blur and gradients on small
// hand-made pictures, the thresholds and the hysteresis on gradient arrays set
// up directly (so magnitudes such as 11, 12 and 34 are exact), and the workload's
// output against the detector run on the decoded input.
#include "quillmark/workload/image/canny.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/jpeg_codec.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/image/canny_workload.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

// A 3-channel picture whose grey value is grey(x, y) at every pixel.
template <typename F>
Image<unsigned char> grey_picture(int width, int height, F grey) {
  Image<unsigned char> image(width, height, 3, 32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char* p = image.row(y) + 3 * x;
      p[0] = p[1] = p[2] = static_cast<unsigned char>(grey(x, y));
    }
  }
  return image;
}

TEST(CannyTest, DirectionTableAndOffsets) {
  // The code runs along the edge: a mostly horizontal gradient (|a / b| above
  // tan 67.5) gives a vertical edge, code 2 or 6; the suppression then looks a
  // quarter turn on, across the edge.
  const struct {
    int a, b, code;
  } cases[] = {
      {10, 1, 2},   {-10, 1, 6},  {10, -1, 2}, {1, 10, 0}, {1, -10, 4}, {-1, 10, 0}, {5, 5, 1},
      {-5, 5, 7},   {5, -5, 3},   {-5, -5, 5}, {7, 0, 2},  {-7, 0, 6},  // b = 0: an infinite ratio
      {0, 0, 1},                   // 0 / 0 passes neither ratio test
      {13, 5, 2},   {12, 5, 1},    // 2.6 and 2.4 against tan 67.5 = 2.4142137
      {41, 100, 0}, {42, 100, 1},  // 0.41 and 0.42 against tan 22.5 = 0.41421357
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GradientPoint::direction_from_gradient(c.a, c.b), c.code) << c.a << ", " << c.b;
  }
  const int x[] = {1, 1, 0, -1, -1, -1, 0, 1, 0};
  const int y[] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
  for (int d = 0; d <= 8; ++d) {
    EXPECT_EQ(GradientPoint::x_offset(d), x[d]) << d;
    EXPECT_EQ(GradientPoint::y_offset(d), y[d]) << d;
    EXPECT_EQ(GradientPoint::rotate_by_90(d), d == 8 ? 8 : (d + 2) % 8) << d;
  }
}

TEST(CannyTest, GrayscaleBlurClampsAtTheBorders) {
  // One bright pixel in a corner and one inside.
  Image<unsigned char> src = grey_picture(
      5, 4, [](int x, int y) { return (x == 0 && y == 0) ? 90 : ((x == 2 && y == 2) ? 180 : 0); });
  Image<unsigned char> blurred;
  grayscale_blur(&src, &blurred);
  ASSERT_EQ(blurred.channels(), 1);
  EXPECT_EQ(blurred.stride(), 32);
  // The grey weights sum to 32768, so grey values are 90 and 180. The corner
  // counts four times in its own window (rows and columns clamped): 360 / 9;
  // twice in its neighbour's: 180 / 9. (1, 1) sees both bright pixels once.
  EXPECT_EQ(blurred.row(0)[0], 40);
  EXPECT_EQ(blurred.row(0)[1], 20);
  EXPECT_EQ(blurred.row(1)[1], 30);
  EXPECT_EQ(blurred.row(2)[2], 20);
  EXPECT_EQ(blurred.row(3)[3], 20);  // the clamped last row repeats row 3 (dark)
  EXPECT_EQ(blurred.row(3)[4], 0);
  EXPECT_EQ(blurred.row(0)[4], 0);
  // The plain mean copies the border and averages only the inside.
  Image<unsigned char> reference;
  blur_reference(&src, &reference);
  EXPECT_EQ(reference.row(0)[0], 90);
  EXPECT_EQ(reference.row(1)[1], (90 + 180) / 9);

  Image<unsigned char> grey(4, 4, 1, 32);
  EXPECT_THROW(grayscale_blur(&grey, &blurred), std::invalid_argument);
}

// A width x height array with the given interior points set to magnitude m and
// direction d; everything else in the reset state.
struct Points {
  int width, height;
  std::vector<GradientPoint> p;
  Points(int w, int h) : width(w), height(h), p(static_cast<size_t>(w) * h) {}
  GradientPoint& at(int x, int y) { return p[static_cast<size_t>(y) * width + x]; }
  void set(int x, int y, int magnitude, int direction) {
    at(x, y).magnitude = magnitude;
    at(x, y).direction = static_cast<int8_t>(direction);
  }
  Image<unsigned char> detect() {
    canny_suppress(p.data(), width, height);
    Image<unsigned char> out;
    canny_hysteresis(p.data(), width, height, &out);
    return out;
  }
};

TEST(CannyTest, ThresholdsTwelveAndThirtyFour) {
  const struct {
    int magnitude;
    int state;   // after suppression
    int output;  // an isolated point: only strong ones are written
  } cases[] = {{11, GradientPoint::kUntouched, 0}, {12, GradientPoint::kWeak, 0},
               {33, GradientPoint::kWeak, 0},      {34, GradientPoint::kStrong, 34},
               {255, GradientPoint::kStrong, 255}, {300, GradientPoint::kStrong, 255}};
  for (const auto& c : cases) {
    Points points(5, 5);
    points.set(2, 2, c.magnitude, 0);  // across the edge: up and down
    points.set(2, 1, c.magnitude - 1, 0);
    canny_suppress(points.p.data(), 5, 5);
    EXPECT_EQ(points.at(2, 2).state, c.state) << c.magnitude;
    Image<unsigned char> out;
    canny_hysteresis(points.p.data(), 5, 5, &out);
    EXPECT_EQ(out.row(2)[2], c.output) << c.magnitude;
    EXPECT_EQ(out.row(1)[2], 0) << c.magnitude;
  }
}

TEST(CannyTest, SuppressionNeedsStrictlyLargerThanBothNeighbours) {
  Points points(5, 5);
  // Direction 2 (gradient up) looks across at left and right.
  points.set(2, 2, 40, 2);
  points.set(1, 2, 40, 2);  // equal on the left: (2, 2) is not a maximum
  points.set(2, 1, 90, 2);  // along the edge: not compared
  canny_suppress(points.p.data(), 5, 5);
  EXPECT_EQ(points.at(2, 2).state, GradientPoint::kUntouched);
  EXPECT_EQ(points.at(1, 2).state, GradientPoint::kUntouched);  // (2, 2) equals it too
  EXPECT_EQ(points.at(2, 1).state, GradientPoint::kStrong);
}

TEST(CannyTest, WeakRidgeSurvivesOnlyWhenItTouchesAStrongPixel) {
  // A diagonal ridge of weak points, each a maximum: direction 2 compares a
  // point with its left and right neighbours, which are empty.
  for (int strong_at : {-1, 2, 7}) {
    Points points(12, 12);
    for (int i = 2; i <= 9; ++i) points.set(i, 11 - i, i == strong_at ? 50 : 20, 2);
    const Image<unsigned char> out = points.detect();
    for (int i = 2; i <= 9; ++i) {
      const int want = strong_at < 0 ? 0 : (i == strong_at ? 50 : 20);
      EXPECT_EQ(out.row(11 - i)[i], want) << "strong at " << strong_at << ", point " << i;
    }
  }
  // A gap of one untouched pixel breaks the chain.
  Points points(12, 5);
  points.set(2, 2, 50, 2);
  points.set(3, 2, 20, 6);
  points.set(5, 2, 20, 6);
  const Image<unsigned char> out = points.detect();
  EXPECT_EQ(out.row(2)[2], 50);
  EXPECT_EQ(out.row(2)[3], 0);  // next to a strong pixel but not a maximum across
  EXPECT_EQ(out.row(2)[5], 0);
}

TEST(CannyTest, LineGivesTwoRidgesOfFourTimesItsContrast) {
  // A blurred grey picture with a one-pixel vertical line of contrast s: the
  // columns beside the line are gradient ridges of 4 s, the line itself has none.
  for (int s : {3, 9}) {
    Image<unsigned char> blurred(9, 7, 1, 32);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 9; ++x)
        blurred.row(y)[x] = static_cast<unsigned char>(x == 4 ? 100 + s : 100);
    }
    std::vector<GradientPoint> points(9 * 7);
    canny_gradients(blurred, points.data());
    canny_suppress(points.data(), 9, 7);
    Image<unsigned char> out;
    canny_hysteresis(points.data(), 9, 7, &out);
    EXPECT_EQ(points[3 * 9 + 3].magnitude, 4 * s);
    EXPECT_EQ(points[3 * 9 + 5].magnitude, 4 * s);
    EXPECT_EQ(points[3 * 9 + 4].magnitude, 0);
    // 12 is weak with no strong pixel to hold it; 36 is strong.
    const int want = 4 * s >= 34 ? 4 * s : 0;
    for (int y = 1; y <= 5; ++y) {
      EXPECT_EQ(out.row(y)[3], want) << s << " row " << y;
      EXPECT_EQ(out.row(y)[5], want) << s << " row " << y;
      EXPECT_EQ(out.row(y)[4], 0);
    }
    EXPECT_EQ(out.row(0)[3], 0);  // border rows keep their reset state
  }
}

TEST(CannyTest, UniformAndTinyPicturesGiveNoEdges) {
  const struct { int width, height; } sizes[] = {{16, 12}, {2, 9}, {9, 2}, {1, 1}, {0, 0}};
  for (const auto& size : sizes) {
    const Image<unsigned char> src =
        grey_picture(size.width, size.height, [](int x, int) { return x % 2 ? 250 : 3; });
    const Image<unsigned char> flat =
        grey_picture(size.width, size.height, [](int, int) { return 77; });
    for (const Image<unsigned char>* picture : {&src, &flat}) {
      if (picture == &src && size.width >= 3 && size.height >= 3) continue;
      std::vector<GradientPoint> points(static_cast<size_t>(size.width) * size.height);
      Image<unsigned char> out;
      canny(picture, points.data(), &out);
      ASSERT_EQ(out.width(), size.width);
      ASSERT_EQ(out.height(), size.height);
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) EXPECT_EQ(out.row(y)[x], 0);
      }
    }
  }
}

class CannyWorkloadTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Image<unsigned char> picture(48, 30, 3, 32);
    std::mt19937 rng(5);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 48; ++x) {
        // Two overlapping discs on a gradient, with a little noise.
        const bool disc = (x - 15) * (x - 15) + (y - 14) * (y - 14) < 80 ||
                          (x - 30) * (x - 30) + (y - 12) * (y - 12) < 40;
        for (int c = 0; c < 3; ++c) {
          picture.row(y)[3 * x + c] =
              static_cast<unsigned char>((disc ? 200 - c * 40 : x * 2 + c * 20) + rng() % 12);
        }
      }
    }
    testing_assets::register_jpeg(kSmall, picture);
  }
  static constexpr const char* kSmall = "test/canny-small.jpeg";
};

TEST_F(CannyWorkloadTest, EveryWorkerMatchesTheDetectorOnTheDecodedPicture) {
  WorkloadOptions options;
  options.iterations = 3;  // reset must restore the arrays between iterations
  options.workers = 3;
  CannyWorkload workload(kSectionMultiCore, &options, kSmall);
  workload.run();
  const Image<unsigned char> src = JPEGCodec::decompress(std::string(kSmall), 32);
  std::vector<GradientPoint> points(48 * 30);
  Image<unsigned char> expected;
  canny(&src, points.data(), &expected);
  int edges = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 48; ++x) edges += expected.row(y)[x] != 0;
  }
  EXPECT_GT(edges, 20);  // the discs' outlines are found
  for (int tid = 0; tid < 3; ++tid) {
    const Image<unsigned char>& out = workload.output(tid);
    ASSERT_EQ(out.width(), 48);
    for (int y = 0; y < 30; ++y) {
      ASSERT_EQ(std::memcmp(out.row(y), expected.row(y), 48), 0)
          << "worker " << tid << " row " << y;
    }
  }
  EXPECT_EQ(workload.result().work, 48u * 30u * 3u);
}

TEST_F(CannyWorkloadTest, FactoryBuildsFromTheHalfSizePhotograph) {
  WorkloadOptions options;
  options.workers = 2;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadCanny));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadCanny)(section, &options));
    const int workers = section == kSectionSingleCore ? 1 : 2;
    EXPECT_EQ(workload->workload_id(), kWorkloadCanny);
    EXPECT_EQ(workload->units(), kUnitPixelsSec);
    EXPECT_EQ(workload->compute_work(), 960u * 540u * workers);
  }
  testing::internal::CaptureStderr();
  EXPECT_THROW(CannyWorkload(kSectionSingleCore, &options, "test/no-such-picture.jpeg"),
               std::runtime_error);
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace quillmark
