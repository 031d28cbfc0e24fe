// Tests of the HDR pipeline and workload: the response table's fixed rows, the
// bitmap alignment (uniform bitmaps, a known shift, the shifts the generated
// exposures were made with), the merge's weights, the tone curve's flat and dark
// cases, the level search, the parameters file's checks, and the workload's
// output against the pipeline run on the decoded inputs.
#include "quillmark/workload/image/hdr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/jpeg_codec.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/image/hdr_response.h"
#include "quillmark/workload/image/hdr_workload.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using testing_assets::register_bytes;

// Encodes the image at JPEG quality 95 and registers the bytes under name. Because JPEG is lossy,
// the tests that use these assets compare against the decoded series, not against the generated
// pixels.
void register_jpeg(const std::string& name, const Image<unsigned char>& image) {
  unsigned char* data = nullptr;
  size_t length = 0;
  // The codec allocates the output buffer. Its bytes are copied into a string before the buffer is
  // released with base::free.
  JPEGCodec::compress(image, &data, &length, 95);
  const std::string bytes(reinterpret_cast<const char*>(data), length);
  base::free(data);
  register_bytes(name, bytes);
}

// A smooth textured scene of the given brightness, seen from (ox, oy).
Image<unsigned char> scene(int width, int height, float gain, int ox, int oy) {
  Image<unsigned char> image(width, height, 3, 32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The scene point shown at pixel (x, y) is (x + ox, y + oy). For example, an image made with
      // ox = 13 shows at x what one made with ox = 10 shows at x + 3. That is how the tests below
      // turn the offsets into expected shifts.
      const float u = static_cast<float>(x + ox), v = static_cast<float>(y + oy);
      // Before the channel offset the value lies between -20 and 180: 60 ± 50 ± 30, plus a step of
      // 40 where u > 40 and v > 20, which adds a sharp edge to the smooth waves.
      const float base = 60 + 50 * std::sin(u * 0.21f) * std::cos(v * 0.17f) +
                         30 * std::sin((u + 2 * v) * 0.05f) + (u > 40 && v > 20 ? 40 : 0);
      for (int c = 0; c < 3; ++c) {
        // Each channel is 15 levels above the previous one and is then scaled by gain. Results are
        // clamped to 0..255, so for example 210 x 1.5 = 315 becomes 255.
        const float value = (base + c * 15) * gain;
        image.row(y)[3 * x + c] =
            static_cast<unsigned char>(value < 0 ? 0 : (value > 255 ? 255 : value));
      }
    }
  }
  return image;
}

Image<unsigned char> uniform_grey(int width, int height, unsigned char value) {
  Image<unsigned char> image(width, height, 1, 32);
  // The image is single-channel with one byte per sample, so filling width bytes covers a whole
  // row.
  for (int y = 0; y < height; ++y) std::memset(image.row(y), value, width);
  return image;
}

TEST(HDRTest, ResponseTableHoldsItsFixedRows) {
  std::vector<float> response;
  // The table holds three 256-entry curves indexed by level: red at 0, green at 256 and blue at
  // 512.
  HDRData::load_camera_details(&response);
  ASSERT_EQ(response.size(), 768u);
  const struct {
    int level;
    float red, green, blue;
  } rows[] = {{0, 0, 0, 0},
              {1, 0.1060f, 0.1112f, 0.1260f},
              {2, 0.2120f, 0.2223f, 0.2520f},
              {64, 1.9105f, 2.3921f, 2.8284f},
              {127, 2.8617f, 3.4777f, 4.1560f},
              {128, 2.8781f, 3.4965f, 4.1765f},
              {192, 4.0722f, 4.6417f, 5.0060f},
              {254, 5.1205f, 5.3334f, 5.2656f},
              {255, 5.1347f, 5.3435f, 5.2697f}};
  for (const auto& row : rows) {
    EXPECT_NEAR(response[row.level], row.red, 5e-5) << row.level;
    EXPECT_NEAR(response[256 + row.level], row.green, 5e-5) << row.level;
    EXPECT_NEAR(response[512 + row.level], row.blue, 5e-5) << row.level;
  }
  // Each curve must rise strictly from every level to the next, not just at the sampled rows.
  for (int k = 0; k < 3; ++k) {
    for (int z = 1; z < 256; ++z) ASSERT_GT(response[256 * k + z], response[256 * k + z - 1]);
  }
  std::vector<float> weights;
  HDRData::load_intensity_weights(&weights);
  ASSERT_EQ(weights.size(), 256u);
  // Only the ends and the middle are checked. Levels 0 and 255 weigh nothing, which the merge test
  // relies on.
  EXPECT_EQ(weights[0], 0);
  EXPECT_EQ(weights[1], 1);
  EXPECT_EQ(weights[127], 127);
  EXPECT_EQ(weights[128], 127);
  EXPECT_EQ(weights[255], 0);
}

TEST(HDRTest, ShiftCostCountsDisagreementsInTheOverlap) {
  // 4 x 3 bitmaps; other is ref moved one column to the right, so shift
  // (-1, 0) lays them over each other.
  const unsigned char ref[12] = {1, 0, 0, 1,  //
                                 0, 1, 1, 0,  //
                                 1, 1, 0, 0};
  const unsigned char other[12] = {0, 1, 0, 0,  //
                                   0, 0, 1, 1,  //
                                   0, 1, 1, 0};
  // In other, pixel x shows ref's pixel x - 1, so the shift follows the same convention as the
  // scene tests: other's (x, y) shows ref's (x + dx, y + dy).
  EXPECT_EQ(compute_shift_cost(ref, other, 4, 3, -1, 0), 0);
  // Unshifted, the rows disagree in 3, 2 and 2 places, giving a total of 7.
  EXPECT_EQ(compute_shift_cost(ref, other, 4, 3, 0, 0), 7);
  // A shift of the full width (or, on the next line, the full height) leaves no overlap and
  // therefore nothing to count.
  EXPECT_EQ(compute_shift_cost(ref, other, 4, 3, 4, 0), 0);  // no overlap
  EXPECT_EQ(compute_shift_cost(ref, other, 4, 3, 0, -3), 0);
  int dx = 0, dy = 0;
  // Starting from (0, 0), one improvement step must land on the zero-cost shift.
  improve_current_shift(ref, other, 4, 3, &dx, &dy);
  EXPECT_EQ(dx, -1);
  EXPECT_EQ(dy, 0);
}

TEST(HDRTest, UniformBitmapsAlignToMinusFifteen) {
  // Every cost is 0, so each level keeps its scan's first candidate.
  for (const auto& size : {std::make_pair(64, 48), std::make_pair(5, 3), std::make_pair(0, 0)}) {
    // Starting at 1 shows that the outputs are written even for the 0 x 0 pair.
    int dx = 1, dy = 1;
    align_images(uniform_grey(size.first, size.second, 100),
                 uniform_grey(size.first, size.second, 200), &dx, &dy);
    EXPECT_EQ(dx, -15) << size.first;
    EXPECT_EQ(dy, -15) << size.first;
  }
  int dx = 0, dy = 0;
  // Pictures of different heights (8 and 9 rows) are refused.
  EXPECT_THROW(align_images(uniform_grey(8, 8, 1), uniform_grey(8, 9, 1), &dx, &dy),
               std::invalid_argument);
}

TEST(HDRTest, AlignmentFindsAKnownShiftAcrossExposures) {
  // The reference is offset by (10, 10), so the moved copies below can shift by up to 12 either
  // way without leaving the formula's domain.
  const Image<unsigned char> reference = scene(120, 90, 1.0f, 10, 10);
  for (const auto& shift : {std::make_pair(3, -2), std::make_pair(-7, 5), std::make_pair(12, 9)}) {
    // Brighter and moved: its pixel (x, y) shows the reference's (x + dx, y + dy).
    const Image<unsigned char> other = scene(120, 90, 1.4f, 10 + shift.first, 10 + shift.second);
    Image<unsigned char> a, b;
    // Alignment works on grey pictures. The 1.4 gain gives the pair different exposures as well as
    // a shift.
    rgb_to_gray(reference, &a);
    rgb_to_gray(other, &b);
    int dx = 0, dy = 0;
    align_images(a, b, &dx, &dy);
    EXPECT_EQ(dx, shift.first);
    EXPECT_EQ(dy, shift.second);
  }
}

TEST(HDRTest, GeneratedExposuresAlignToTheirShifts) {
  // The archive's series was rendered with the first exposure moved by (6, -4)
  // and the last by (-5, 3) against the middle one.
  const std::vector<Image<unsigned char>> images = HDRData::load_images();
  ASSERT_EQ(images.size(), 3u);
  Image<unsigned char> reference, grey;
  rgb_to_gray(images[1], &reference);
  // Row 1 belongs to the reference itself and is never compared.
  const int want[3][2] = {{6, -4}, {0, 0}, {-5, 3}};
  for (int i : {0, 2}) {
    rgb_to_gray(images[i], &grey);
    int dx = 0, dy = 0;
    align_images(reference, grey, &dx, &dy);
    EXPECT_EQ(dx, want[i][0]) << "exposure " << i;
    EXPECT_EQ(dy, want[i][1]) << "exposure " << i;
  }
}

TEST(HDRTest, MergeWeighsOutBlackAndWhite) {
  std::vector<float> response, weights;
  HDRData::load_camera_details(&response);
  HDRData::load_intensity_weights(&weights);
  // Three pixels: black, white and mid-grey 128 in both exposures.
  std::vector<Image<unsigned char>> images;
  for (int j = 0; j < 2; ++j) {
    Image<unsigned char> image(3, 1, 3, 32);
    const unsigned char levels[3] = {0, 255, 128};
    // Each memset sets all three channels of a pixel to the same level.
    for (int x = 0; x < 3; ++x) std::memset(image.row(0) + 3 * x, levels[x], 3);
    images.push_back(image);
  }
  const int dx[2] = {0, 0}, dy[2] = {0, 0};
  // The exposure times are 1 and 2, given as their logarithms.
  const float log_t[2] = {0.0f, std::log(2.0f)};
  const Image<float> radiance =
      hdr(images.data(), dx, dy, log_t, 2, response.data(), weights.data());
  for (int k = 0; k < 3; ++k) {
    // Levels 0 and 255 have weight 0 in both exposures, and the merged value is exactly 0 rather
    // than a division by a zero total weight.
    EXPECT_EQ(radiance.row(0)[k], 0.0f);      // black
    EXPECT_EQ(radiance.row(0)[3 + k], 0.0f);  // white
    // Equal weights (127 each): the mean of g(128) and g(128) - ln 2.
    EXPECT_NEAR(radiance.row(0)[6 + k], response[256 * k + 128] - std::log(2.0f) / 2, 1e-5);
  }
  // A shifted exposure reaches only the targets inside the picture.
  const int moved_dx[2] = {0, 1};
  const Image<float> moved =
      hdr(images.data(), moved_dx, dy, log_t, 2, response.data(), weights.data());
  // For red this is g(128) - ln 1, that is, response[128] alone.
  EXPECT_NEAR(moved.row(0)[6], response[128], 1e-5);  // only exposure 0 lands on x = 2
  // A one-channel exposure is refused.
  const Image<unsigned char> grey(3, 1, 1, 32);
  EXPECT_THROW(hdr(&grey, dx, dy, log_t, 1, response.data(), weights.data()),
               std::invalid_argument);
}

TEST(HDRTest, ToneCurveSpansItsRangeAndSurvivesFlatOrDarkInput) {
  Image<float> luminance(4, 1, 1, 32);
  const float values[4] = {0.0f, 1.0f, 2.0f, 5.0f};
  std::memcpy(luminance.row(0), values, sizeof values);
  // Luminances 0, 1, 2 and 5 map so that the smallest becomes 0.1 and the largest 5.0, with order
  // kept in between.
  const Image<float> tone = hdr_to_sdr(luminance);
  EXPECT_FLOAT_EQ(tone.row(0)[0], 0.1f);
  EXPECT_FLOAT_EQ(tone.row(0)[3], 5.0f);
  EXPECT_GT(tone.row(0)[2], tone.row(0)[1]);

  // Flat and all-dark luminance: no division by zero, 0.1 everywhere.
  for (float level : {3.0f, 0.0f}) {
    Image<float> flat(5, 2, 1, 32);
    for (int y = 0; y < 2; ++y) std::fill_n(flat.row(y), 5, level);
    const Image<float> t = hdr_to_sdr(flat);
    for (int y = 0; y < 2; ++y) {
      // The comparison is exact, so the flat case must produce 0.1f itself and not a near value.
      for (int x = 0; x < 5; ++x) EXPECT_EQ(t.row(y)[x], 0.1f) << level;
    }
  }

  // Colour: sqrt(C / L) x T; a pixel of luminance 0 becomes T in every channel.
  Image<float> radiance(2, 1, 3, 32);
  // Pixel 0 is black and pixel 1 is (4, 1, 0).
  const float rgb[6] = {0, 0, 0, 4.0f, 1.0f, 0.0f};
  std::memcpy(radiance.row(0), rgb, sizeof rgb);
  const Image<float> l = rgb_to_luminance(radiance);
  Image<float> t(2, 1, 1, 32);
  t.row(0)[0] = 0.1f;
  t.row(0)[1] = 2.0f;
  // The result is written back into radiance, one target value per pixel taken from t.
  colour_hdr_to_sdr(l, t, &radiance);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(radiance.row(0)[k], 0.1f);
  // lum = 1.196 + 0.587 = 1.783. Red is then sqrt(4 / 1.783) x 2 ≈ 2.996, green is ≈ 1.498, and
  // blue is 0 because C is 0.
  const float lum = (0.299f * 4.0f + 0.587f * 1.0f) + 0.114f * 0.0f;
  EXPECT_FLOAT_EQ(radiance.row(0)[3], static_cast<float>(std::sqrt(4.0f / lum) * 2.0));
  EXPECT_FLOAT_EQ(radiance.row(0)[4], static_cast<float>(std::sqrt(1.0f / lum) * 2.0));
  EXPECT_EQ(radiance.row(0)[5], 0.0f);
}

TEST(HDRTest, LevelSearchFindsTheNearestResponse) {
  std::vector<float> response;
  HDRData::load_camera_details(&response);
  for (int k = 0; k < 3; ++k) {
    const float* g = response.data() + 256 * k;
    // Inputs at or below g[0] = 0 give level 0. The next three lines test the top end, where
    // values at or above g[255] give 255.
    EXPECT_EQ(log_exposure_to_gray(-1.0f, response.data(), k), 0);
    EXPECT_EQ(log_exposure_to_gray(0.0f, response.data(), k), 0);
    EXPECT_EQ(log_exposure_to_gray(g[255], response.data(), k), 255);
    EXPECT_EQ(log_exposure_to_gray(9.0f, response.data(), k), 255);
    for (int z : {1, 2, 37, 127, 128, 200, 254}) {
      EXPECT_EQ(log_exposure_to_gray(g[z], response.data(), k), z) << k << " " << z;
      // A little above and below the midpoints between neighbouring levels.
      const float up = g[z] + (g[z + 1] - g[z]) * 0.4f;
      const float down = g[z] - (g[z] - g[z - 1]) * 0.4f;
      EXPECT_EQ(log_exposure_to_gray(up, response.data(), k), z) << k << " " << z;
      EXPECT_EQ(log_exposure_to_gray(down, response.data(), k), z) << k << " " << z;
    }
  }
  Image<float> radiance(1, 1, 3, 32);
  // Each channel holds its level's response minus 1. With the last argument 1.0f, the conversion
  // must recover levels 40, 90 and 250.
  radiance.row(0)[0] = response[40] - 1.0f;
  radiance.row(0)[1] = response[256 + 90] - 1.0f;
  radiance.row(0)[2] = response[512 + 250] - 1.0f;
  const Image<unsigned char> image = radiance_to_image(radiance, response.data(), 1.0f);
  EXPECT_EQ(image.row(0)[0], 40);
  EXPECT_EQ(image.row(0)[1], 90);
  EXPECT_EQ(image.row(0)[2], 250);
}

class HDRWorkloadTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The dark and bright frames are offset by (3, 1) and (-2, 2) from the middle one, which fixes
    // the shifts expected below. The 70-wide frame and the uniform grey one serve only the refused
    // cases.
    register_jpeg("test/hdr-dark.jpeg", scene(80, 60, 0.6f, 3, 1));
    register_jpeg("test/hdr-mid.jpeg", scene(80, 60, 1.0f, 0, 0));
    register_jpeg("test/hdr-bright.jpeg", scene(80, 60, 1.5f, -2, 2));
    register_jpeg("test/hdr-small.jpeg", scene(70, 60, 1.0f, 0, 0));
    register_jpeg("test/hdr-grey.jpeg", uniform_grey(80, 60, 90));
    // The exposure times are 0.5, 1 and 2, in the same order as the ids.
    const std::string three =
        "{\"asset_ids\": [\"test/hdr-dark.jpeg\", \"test/hdr-mid.jpeg\", "
        "\"test/hdr-bright.jpeg\"], \"exposures\": [0.5, 1, 2]}";
    register_bytes("test/hdr-three.json", three);
    register_bytes("test/hdr-two.json",
                   "{\"asset_ids\": [\"test/hdr-dark.jpeg\", \"test/hdr-mid.jpeg\"], "
                   "\"exposures\": [0.5, 1]}");
  }
};

TEST_F(HDRWorkloadTest, WorkersMatchThePipelineOnTheDecodedSeries) {
  for (const char* parameters : {"test/hdr-three.json", "test/hdr-two.json"}) {
    SCOPED_TRACE(parameters);
    WorkloadOptions options;
    options.iterations = 2;
    options.workers = 2;
    // There are two workers and two iterations. Every worker must still end with the same picture.
    HDRWorkload workload(kSectionMultiCore, &options, parameters);
    workload.run();
    // The expected picture is developed from the same decoded, lossy JPEGs that the workload
    // loads.
    const std::vector<Image<unsigned char>> images = HDRData::load_images(parameters);
    std::vector<float> log_t, response, weights;
    HDRData::load_exposure_times(&log_t, parameters);
    HDRData::load_camera_details(&response);
    HDRData::load_intensity_weights(&weights);
    std::vector<int> dx, dy;
    const Image<unsigned char> expected =
        HDRWorkload::develop(images, log_t, response, weights, &dx, &dy);
    // The reference is the middle picture: index 1 for both three and two.
    EXPECT_EQ(dx[1], 0);
    EXPECT_EQ(dy[1], 0);
    if (images.size() == 3) {
      // The dark frame's pixel x shows the middle frame's x + 3, so its shift is (3, 1). The
      // bright frame's shift is (-2, 2).
      EXPECT_EQ(dx[0], 3);
      EXPECT_EQ(dy[0], 1);
      EXPECT_EQ(dx[2], -2);
      EXPECT_EQ(dy[2], 2);
    }
    for (int tid = 0; tid < 2; ++tid) {
      const Image<unsigned char>& out = workload.output(tid);
      ASSERT_EQ(out.width(), 80);
      ASSERT_EQ(out.height(), 60);
      ASSERT_EQ(out.channels(), 3);
      for (int y = 0; y < 60; ++y) {
        // Rows are compared byte for byte, covering only the 80 x 3 samples and not any row
        // padding.
        ASSERT_EQ(std::memcmp(out.row(y), expected.row(y), 80 * 3), 0) << "worker " << tid;
      }
      EXPECT_EQ(workload.shifts_x(tid), dx);
      EXPECT_EQ(workload.shifts_y(tid), dy);
    }
    // Called without a worker index, output() returns worker 0's picture itself.
    EXPECT_EQ(workload.output(), &workload.output(0));
    // The work counts exposures × workers × pixels, not iterations: for the three-frame file, 3 x
    // 2 x 80 x 60 = 28800.
    EXPECT_EQ(workload.result().work, images.size() * 2u * 80u * 60u);
  }
}

TEST_F(HDRWorkloadTest, DamagedParametersAreRefused) {
  const struct {
    const char* name;
    const char* json;
  } cases[] = {
      {"test/hdr-bad-text.json", "{\"asset_ids\": ["},
      {"test/hdr-no-ids.json", "{\"exposures\": [1, 2]}"},
      {"test/hdr-one.json", "{\"asset_ids\": [\"test/hdr-mid.jpeg\"], \"exposures\": [1]}"},
      {"test/hdr-counts.json",
       "{\"asset_ids\": [\"test/hdr-dark.jpeg\", \"test/hdr-mid.jpeg\"], \"exposures\": [1, 2, "
       "4]}"},
      {"test/hdr-zero-time.json",
       "{\"asset_ids\": [\"test/hdr-dark.jpeg\", \"test/hdr-mid.jpeg\"], \"exposures\": [0, 1]}"},
      {"test/hdr-negative-time.json",
       "{\"asset_ids\": [\"test/hdr-dark.jpeg\", \"test/hdr-mid.jpeg\"], \"exposures\": [-1, "
       "1]}"},
      {"test/hdr-sizes.json",
       "{\"asset_ids\": [\"test/hdr-dark.jpeg\", \"test/hdr-small.jpeg\"], \"exposures\": [1, 2]}"},
      {"test/hdr-grey.json",
       "{\"asset_ids\": [\"test/hdr-grey.jpeg\", \"test/hdr-grey.jpeg\"], \"exposures\": [1, 2]}"},
      {"test/hdr-missing.json",
       "{\"asset_ids\": [\"test/hdr-dark.jpeg\", \"test/no-such.jpeg\"], \"exposures\": [1, 2]}"},
      {"test/hdr-string-time.json",
       "{\"asset_ids\": [\"test/hdr-dark.jpeg\", \"test/hdr-mid.jpeg\"], \"exposures\": [1, "
       "\"2\"]}"},
  };
  WorkloadOptions options;
  // Stderr is captured so that the refusals' messages stay out of the test log. The captured text
  // is discarded at the end.
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    register_bytes(c.name, c.json);
    // Each damaged file must already be refused by the constructor, before any run.
    EXPECT_THROW(HDRWorkload(kSectionSingleCore, &options, c.name), std::runtime_error) << c.name;
  }
  // A parameters file that was never registered is refused the same way.
  EXPECT_THROW(HDRWorkload(kSectionSingleCore, &options, "test/hdr-absent.json"),
               std::runtime_error);
  testing::internal::GetCapturedStderr();
}

TEST_F(HDRWorkloadTest, FactoryBuildsFromTheArchive) {
  WorkloadOptions options;
  options.workers = 2;
  for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
    ASSERT_TRUE(FactoryTable::instance().is_built(section, kWorkloadHDR));
    std::unique_ptr<Workload> workload(
        FactoryTable::instance().factory(section, kWorkloadHDR)(section, &options));
    const uint64_t workers = section == kSectionSingleCore ? 1 : 2;
    EXPECT_EQ(workload->workload_id(), kWorkloadHDR);
    EXPECT_EQ(workload->units(), kUnitPixelsSec);
    // The work is known before any run: 3 x 1280 x 720 = 2764800 per worker, doubled for the
    // two-worker section.
    EXPECT_EQ(workload->compute_work(), 3u * workers * 1280u * 720u);
  }
}

}  // namespace
}  // namespace quillmark
