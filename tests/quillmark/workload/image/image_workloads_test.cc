// Tests of the image workloads. The factories are checked against the archive's
// real photographs without running them (ids, units, worker counts, the work of
// the shared inputs); the runs use small pictures registered under test names,
// and every worker's output must equal the filter applied to the decoded input.
#include "quillmark/workload/image/image_workloads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/archive_file.h"
#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/jpeg_codec.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/image/convolution.h"
#include "quillmark/workload/image/sobel.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using testing_assets::register_jpeg;

constexpr int kWidth = 40;
constexpr int kHeight = 26;
// The value 3 differs from the single-core section's one worker, so a worker count that is wrong
// shows up in the factory test.
constexpr int kWorkers = 3;

// A smooth picture with some texture, so that every filter has work to show.
Image<unsigned char> picture(int width, int height, int channels, unsigned seed) {
  Image<unsigned char> image(width, height, channels, 32);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // Each sample is at most 127 + 63 = 190, so it always fits in a byte. The fixed seed makes
        // every picture repeatable.
        image.row(y)[x * channels + c] =
            static_cast<unsigned char>((x * 5 + y * 3 + c * 60) % 256 / 2 + rng() % 64);
      }
    }
  }
  return image;
}

class ImageWorkloadsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    register_jpeg("test/image-workloads-small.jpeg", picture(kWidth, kHeight, 3, 1));
    register_jpeg("test/depth-workloads-small-colour.jpeg", picture(kWidth, kHeight, 3, 2));
    Image<unsigned char> depth(kWidth, kHeight, 1, 32);
    for (int y = 0; y < kHeight; ++y) {
      // The depth is a horizontal ramp from 0 at x = 0 to 255 at x = 39, the last column.
      for (int x = 0; x < kWidth; ++x) depth.row(y)[x] = static_cast<unsigned char>(x * 255 / 39);
    }
    register_jpeg("test/depth-workloads-small-depth.jpeg", depth);
    // This depth map is 8 columns narrower than the colour picture, for the mismatch case.
    register_jpeg("test/depth-workloads-narrow-depth.jpeg", picture(kWidth - 8, kHeight, 1, 3));
  }

  ImageWorkloadsTest() {
    options_.iterations = 2;
    options_.workers = kWorkers;
  }

  static Image<unsigned char> decoded(const std::string& name) {
    // Expected outputs are built from this decoded picture rather than from the generated one,
    // because registration stores lossy JPEG bytes.
    return JPEGCodec::decompress(name, 32);
  }

  // Every worker's output equals expected, sample for sample.
  static void expect_outputs(const ImageWorkload& workload, const Image<unsigned char>& expected) {
    for (int tid = 0; tid < workload.workers(); ++tid) {
      const Image<unsigned char>& out = workload.output(tid);
      ASSERT_EQ(out.width(), expected.width()) << "worker " << tid;
      ASSERT_EQ(out.height(), expected.height());
      ASSERT_EQ(out.channels(), expected.channels());
      for (int y = 0; y < out.height(); ++y) {
        // Only width x channels bytes of each row are compared, so row padding may differ.
        ASSERT_EQ(std::memcmp(out.row(y), expected.row(y), out.width() * out.channels()), 0)
            << "worker " << tid << " row " << y;
      }
    }
  }

  WorkloadOptions options_;
};

TEST_F(ImageWorkloadsTest, FactoriesBuildEveryImageWorkloadFromTheArchive) {
  const struct {
    int id;
    uint64_t pixels;  // of the shared input; 0 where the work is known after a run
  } cases[] = {{kWorkloadSobel, 0},
               {kWorkloadGrayscale, 1920u * 1080u},
               {kWorkloadHistogramEqualization, 0},
               {kWorkloadGaussianBlur, 960u * 540u},
               {kWorkloadJPEG, 0},
               {kWorkloadLensBlur, 1920u * 1080u}};
  // Every workload is built in both sections without being run.
  for (const auto& c : cases) {
    for (SectionType section : {kSectionSingleCore, kSectionMultiCore}) {
      SCOPED_TRACE(testing::Message() << "workload " << c.id << " section " << section);
      ASSERT_TRUE(FactoryTable::instance().is_built(section, c.id));
      const WorkloadFactory factory = FactoryTable::instance().factory(section, c.id);
      std::unique_ptr<Workload> workload(factory(section, &options_));
      const int workers = section == kSectionSingleCore ? 1 : kWorkers;
      EXPECT_EQ(workload->workload_id(), c.id);
      EXPECT_EQ(workload->units(), kUnitPixelsSec);
      EXPECT_EQ(workload->workers(), workers);
      // For example, grayscale in the multi-core section expects 1920 x 1080 x 3 = 6220800. The
      // entries with 0 expect 0 here.
      EXPECT_EQ(workload->compute_work(), c.pixels * workers);
    }
  }
}

TEST_F(ImageWorkloadsTest, SobelWorkersDecodeTheirOwnCopy) {
  SobelWorkload workload(kSectionMultiCore, &options_, "test/image-workloads-small.jpeg");
  workload.run();
  Image<unsigned char> expected;
  const Image<unsigned char> src = decoded("test/image-workloads-small.jpeg");
  sobel(&src, &expected);
  expect_outputs(workload, expected);
  // After the run the work is 40 x 26 x 3 = 3120, the same figure that result() reports.
  EXPECT_EQ(workload.compute_work(), uint64_t{kWidth} * kHeight * kWorkers);
  EXPECT_EQ(workload.result().work, uint64_t{kWidth} * kHeight * kWorkers);
}

TEST_F(ImageWorkloadsTest, SharedInputFilters) {
  const std::string small = "test/image-workloads-small.jpeg";
  const Image<unsigned char> src = decoded(small);
  const uint64_t work = uint64_t{kWidth} * kHeight * kWorkers;

  GrayscaleWorkload grey(kSectionMultiCore, &options_, small);
  grey.run();
  // The same decoded source feeds every filter's expected output.
  expect_outputs(grey, src.convert_grayscale());
  EXPECT_EQ(grey.result().work, work);

  HistogramEqualizationWorkload equalize(kSectionMultiCore, &options_, small);
  EXPECT_EQ(equalize.compute_work(), 0u);  // known once an output exists
  equalize.run();
  expect_outputs(equalize, src.color_histogram_equalize());
  EXPECT_EQ(equalize.result().work, work);

  GaussianBlurWorkload blur(kSectionMultiCore, &options_, 1.5f, small);
  blur.run();
  // The same sigma, 1.5, is passed to the workload and to the reference blur.
  expect_outputs(blur, gaussian_blur_image(src, 1.5f));
  EXPECT_EQ(blur.result().work, work);
}

TEST_F(ImageWorkloadsTest, JPEGWorkersEncodeTheDecodedPicture) {
  JPEGWorkload workload(kSectionMultiCore, &options_, "test/image-workloads-small.jpeg");
  workload.run();
  // Each worker's output picture is the decoded input itself. The encoded streams are checked
  // separately below.
  expect_outputs(workload, decoded("test/image-workloads-small.jpeg"));
  EXPECT_EQ(workload.result().work, uint64_t{kWidth} * kHeight * kWorkers);
  // The encoder is deterministic: every worker's stream is the quality-90
  // encoding of the decoded picture.
  unsigned char* reference = nullptr;
  size_t reference_length = 0;
  // Quality 90 is the one every worker's stream must match byte for byte.
  JPEGCodec::compress(decoded("test/image-workloads-small.jpeg"), &reference, &reference_length,
                      90);
  base::AlignedArray<unsigned char> owned(reference);
  for (int tid = 0; tid < kWorkers; ++tid) {
    ASSERT_NE(workload.encoded(tid), nullptr);
    ASSERT_EQ(workload.encoded_length(tid), reference_length);
    EXPECT_EQ(std::memcmp(workload.encoded(tid), reference, reference_length), 0);
  }
  // The stream of an iteration lives until the worker's next reset.
  workload.reset(1);
  // The reset clears only worker 1's stream. Worker 0 keeps its own.
  EXPECT_EQ(workload.encoded(1), nullptr);
  EXPECT_EQ(workload.encoded_length(1), 0u);
  EXPECT_NE(workload.encoded(0), nullptr);
}

TEST_F(ImageWorkloadsTest, LensBlurUsesFocus128AndStrength31) {
  LensBlurWorkload workload(kSectionMultiCore, &options_, "test/depth-workloads-small-colour.jpeg",
                            "test/depth-workloads-small-depth.jpeg");
  workload.run();
  const Image<unsigned char> colour = decoded("test/depth-workloads-small-colour.jpeg");
  const Image<unsigned char> depth = decoded("test/depth-workloads-small-depth.jpeg");
  // A focus of 128 and a strength of 31 are the workload's fixed settings, applied to the decoded
  // colour and depth pictures.
  expect_outputs(workload, lens_blur_image(colour, depth, 128, 31));
  EXPECT_EQ(workload.result().work, uint64_t{kWidth} * kHeight * kWorkers);
}

TEST_F(ImageWorkloadsTest, MismatchedOrMissingInputsThrow) {
  // A 32-wide depth map against a 40-wide colour picture is refused at construction.
  EXPECT_THROW(
      LensBlurWorkload(kSectionSingleCore, &options_, "test/depth-workloads-small-colour.jpeg",
                       "test/depth-workloads-narrow-depth.jpeg"),
      std::runtime_error);
  testing::internal::CaptureStderr();
  try {
    SobelWorkload(kSectionSingleCore, &options_, "test/no-such-picture.jpeg");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    // The message must name the failure to find the asset, not just throw.
    EXPECT_NE(std::string(e.what()).find("Unable to find asset"), std::string::npos) << e.what();
  }
  // A shared-input workload refuses a missing asset the same way.
  EXPECT_THROW(GrayscaleWorkload(kSectionSingleCore, &options_, "test/no-such-picture.jpeg"),
               std::runtime_error);
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace quillmark
