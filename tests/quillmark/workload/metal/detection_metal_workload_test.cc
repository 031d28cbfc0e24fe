// Face Detection on Metal through the layer's OpenCL backing (skipped without
// an OpenCL device): a small banded picture with a two-stage cascade that
// accepts some windows, where the device must agree with the CPU cascade in
// every iteration, the dispatch geometry of the four functions, and the
// archive's face picture with the real cascade.
#include "quillmark/workload/metal/detection_metal_workload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/png_codec.h"
#include "quillmark/workload/detection_test_inputs.h"
#include "quillmark/workload/metal/metal_test_support.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using test_support::cpu_detections;

const char kPicture[] = "test/metal-detection/picture.png";
const char kColourPicture[] = "test/metal-detection/colour.png";
const char kCascade[] = "test/metal-detection/cascade.json";
const char kFourRectCascade[] = "test/metal-detection/four-rects.json";
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Keeps the first two candidates of every tuned function (pocl compiles every
// new threadgroup size anew) and encodes single dispatches for the test.
class QuickDetection : public DetectionMetalWorkload {
 public:
  using DetectionMetalWorkload::DetectionMetalWorkload;
  bool skip_local_size(const std::string& name, MTLSize /*size*/) override {
    return ++seen_[name] > 2;
  }
  // Encodes one dispatch of `name` with `size` into a fresh command buffer
  // without running it, so the record shows what the dispatch would use.
  void encode(const std::string& name, MTLSize size) {
    command_buffer_ = queue().command_buffer();
    run_function(name, true, size);
  }

 private:
  std::map<std::string, int> seen_;
};

class DetectionMetalWorkloadTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test_support::register_detection_test_assets(
        {kPicture, kColourPicture, kCascade, kFourRectCascade});
  }

  void SetUp() override {
    if (!test_support::use_opencl_backing(&options_)) GTEST_SKIP() << "no OpenCL device";
    options_.iterations = 2;
  }

  WorkloadOptions options_;
};

TEST_F(DetectionMetalWorkloadTest, FindsTheCPUCascadesDetectionsInEveryIteration) {
  uint64_t windows = 0;
  const std::vector<CascadeRect> expected = cpu_detections(kPicture, kCascade, &windows);
  ASSERT_FALSE(expected.empty()) << "the test cascade should accept some windows";
  QuickDetection workload(&options_, kPicture, kCascade);
  EXPECT_EQ(workload.workload_id(), kWorkloadFaceDetection);
  EXPECT_EQ(workload.units(), kUnitSubwindowsSec);
  EXPECT_EQ(workload.function_names(),
            (std::vector<std::string>{"square_image", "sum_horizontal", "sum_vertical", "detect"}));
  EXPECT_EQ(workload.compute_work(), windows);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().work, windows);
  test_support::expect_same_detections(workload.detections(), expected);
  if (HasFatalFailure()) return;
  test_support::expect_some_windows_accepted(workload.results(), 2, workload.results().size());

  // Further iterations by hand: the image buffer was summed in place, so only
  // a fresh upload gives the same flags again.
  const std::vector<unsigned char> first = workload.results();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(workload.upload(), 4u * kWidth * kHeight);
    workload.worker(0);
    EXPECT_EQ(workload.download(), windows);
    EXPECT_EQ(workload.results(), first) << round;
    EXPECT_TRUE(workload.validate());
  }
}

TEST_F(DetectionMetalWorkloadTest, DispatchesCoverThePlaneTheLinesAndTheWindows) {
  QuickDetection workload(&options_, kPicture, kCascade);
  const uint64_t windows = workload.windows().size();
  const MTLSize device = workload.wrapper().max_threads_per_threadgroup();
  const uint64_t row_threads = std::min<uint64_t>(
      device.width,
      workload.get_config("sum_horizontal").pipeline->max_total_threads_per_threadgroup());
  const uint64_t column_threads = std::min<uint64_t>(
      device.height,
      workload.get_config("sum_vertical").pipeline->max_total_threads_per_threadgroup());
  const struct {
    const char* name;
    MTLSize size;  // asked for; the sum functions choose their own
    MTLSize threads;
    MTLSize threadgroups;
  } cases[] = {
      {"square_image", {64, 1, 1}, {64, 1, 1}, {(kWidth * kHeight + 63) / 64, 1, 1}},
      {"sum_horizontal", {8, 1, 1}, {row_threads, 1, 1}, {1, kHeight, 1}},
      {"sum_vertical", {8, 1, 1}, {1, column_threads, 1}, {kWidth, 1, 1}},
      {"detect", {32, 1, 1}, {32, 1, 1}, {(windows + 31) / 32, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    workload.encode(c.name, c.size);
    const MetalFunction& record = workload.get_config(c.name);
    EXPECT_EQ(record.threads_per_threadgroup.width, c.threads.width);
    EXPECT_EQ(record.threads_per_threadgroup.height, c.threads.height);
    EXPECT_EQ(record.threadgroups.width, c.threadgroups.width);
    EXPECT_EQ(record.threadgroups.height, c.threadgroups.height);
    EXPECT_EQ(record.threadgroups.depth, 1u);
  }
}

TEST_F(DetectionMetalWorkloadTest, ValidatesOnTheFacePicture) {
  options_.iterations = 1;
  uint64_t windows = 0;
  const std::vector<CascadeRect> expected =
      cpu_detections(kDetectionPictureAsset, kDetectionCascadeAsset, &windows);
  ASSERT_FALSE(expected.empty());
  QuickDetection workload(&options_);
  EXPECT_EQ(workload.compute_work(), windows);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.detections().size(), expected.size());
}

TEST_F(DetectionMetalWorkloadTest, InputsItCannotTakeAreRefused) {
  test_support::expect_detection_refusals<DetectionMetalWorkload>(
      &options_,
      {{kColourPicture, kCascade, "channels"}, {kPicture, kFourRectCascade, "4 rectangles"}});
}

}  // namespace
}  // namespace quillmark
