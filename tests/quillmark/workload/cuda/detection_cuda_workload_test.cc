// Face Detection on CUDA on the executing fake driver: a small banded picture
// with a two-stage cascade that accepts some windows, where the device must
// find exactly the CPU cascade's detections for any block size, and the
// archive's face picture with the real cascade.
#include "quillmark/workload/cuda/detection_cuda_workload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/png_codec.h"
#include "ferrite/log_capture.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/cuda/fake_cuda_driver.h"
#include "quillmark/workload/detection_test_inputs.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using test_support::cpu_detections;
using test_support::FakeCUDALaunch;
using test_support::ScopedEnv;

const char kPicture[] = "test/cuda-detection/picture.png";
const char kSmallPicture[] = "test/cuda-detection/small.png";  // 50 x 30
const char kColourPicture[] = "test/cuda-detection/colour.png";
const char kCascade[] = "test/cuda-detection/cascade.json";
const char kFourRectCascade[] = "test/cuda-detection/four-rects.json";
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// The tuner tries only blocks of up to 8 threads: every candidate launches the
// emulated kernels five times, and every thread of a summing block is a fiber.
class QuickDetection : public DetectionCUDAWorkload {
 public:
  using DetectionCUDAWorkload::DetectionCUDAWorkload;
  bool skip_local_size(const std::string& name, BlockSize block) override {
    return DetectionCUDAWorkload::skip_local_size(name, block) || block[0] * block[1] > 8;
  }
};

class DetectionCUDAWorkloadTest : public test_support::FakeCUDAWorkloadTest {
 protected:
  static void SetUpTestSuite() {
    load_driver();
    test_support::register_detection_test_assets(
        {kPicture, kColourPicture, kCascade, kFourRectCascade});
    testing_assets::register_png(kSmallPicture, test_support::detection_picture(50, 30, 1, 9));
  }

  void SetUp() override {
    FakeCUDAWorkloadTest::SetUp();
    options_.iterations = 2;
  }
};

TEST_F(DetectionCUDAWorkloadTest, RecordsFollowThePicture) {
  DetectionCUDAWorkload workload(&options_, kPicture, kCascade);
  EXPECT_EQ(workload.workload_id(), kWorkloadFaceDetection);
  EXPECT_EQ(workload.units(), kUnitSubwindowsSec);
  uint64_t windows = 0;
  cpu_detections(kPicture, kCascade, &windows);
  EXPECT_EQ(workload.compute_work(), windows);
  EXPECT_EQ(workload.candidate_rects().size(), windows);
  EXPECT_EQ(workload.kernel_names(),
            (std::vector<std::string>{"square_image", "sum_horizontal", "sum_vertical", "detect"}));
  const struct {
    const char* name;
    BlockSize grid;
    int axis;
    unsigned shared;
    size_t arguments;
  } cases[] = {
      {"square_image", {128, 1, 1}, 0, 0, 3},
      {"sum_horizontal", {1, kHeight, 1}, 0, kWidth * 8, 3},
      {"sum_vertical", {kWidth, 1, 1}, 1, kHeight * 8, 3},
      {"detect", {static_cast<int>(windows), 1, 1}, 0, 0, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CUDAKernelConfig& config = workload.kernel_config(c.name);
    EXPECT_EQ(config.dimensions, 1);
    EXPECT_EQ(config.axis, c.axis);
    EXPECT_EQ(config.grid_size, c.grid);
    EXPECT_EQ(config.shared_mem_size, c.shared);
    EXPECT_EQ(config.shared_mem_function, nullptr);
    EXPECT_EQ(config.calculate_grid, std::string(c.name) == "detect");
    EXPECT_EQ(config.arg_list.size(), c.arguments);
  }
  // Every host array travels and is counted: the plane and its zeros, the
  // cascade (2 stages, 3 classifiers of 3 rectangles), windows and flags.
  const unsigned long long before = driver().bytes(true);
  const uint64_t expected = 2ull * 4 * kWidth * kHeight + 2 * 4 + 2 * 4 + 16 * windows + 9 * 16 +
                            9 * 4 + 3 * 4 + 6 * 4 + windows;
  EXPECT_EQ(workload.upload(), expected);
  EXPECT_EQ(driver().bytes(true) - before, expected);
}

TEST_F(DetectionCUDAWorkloadTest, FindsTheCPUCascadesDetections) {
  // Warps of 8, so the tuner has a candidate QuickDetection keeps.
  ScopedEnv attributes("QM_FAKE_CUDA_ATTRIBUTES",
                       "1=256,2=256,3=256,4=64,5=2147483647,6=65535,7=65535,8=49152,10=8");
  QuickDetection workload(&options_, kPicture, kCascade);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  uint64_t windows = 0;
  const std::vector<CascadeRect> expected = cpu_detections(kPicture, kCascade, &windows);
  ASSERT_FALSE(expected.empty()) << "the test cascade should accept some windows";
  EXPECT_EQ(workload.result().work, windows);
  test_support::expect_same_detections(workload.detections(), expected);
  test_support::expect_some_windows_accepted(workload.output(), 2, workload.output().size());
}

// "detect" is tuned on the tables of an iteration, not on what the timed sums
// left: the flags of the tuner's last launch are already the picture's.
TEST_F(DetectionCUDAWorkloadTest, DetectIsTunedOnBuiltTables) {
  ScopedEnv attributes("QM_FAKE_CUDA_ATTRIBUTES",
                       "1=256,2=256,3=256,4=64,5=2147483647,6=65535,7=65535,8=49152,10=8");
  uint64_t windows = 0;
  const std::vector<CascadeRect> expected = cpu_detections(kPicture, kCascade, &windows);
  QuickDetection workload(&options_, kPicture, kCascade);
  driver().clear_launches();
  EXPECT_TRUE(workload.optimize_local_sizes());
  const std::vector<FakeCUDALaunch> launches = driver().launches();
  const auto first_detect = std::find_if(
      launches.begin(), launches.end(), [](const FakeCUDALaunch& l) { return l.name == "detect"; });
  ASSERT_GE(first_detect - launches.begin(), 5);
  const char* tables[] = {"square_image", "sum_horizontal", "sum_horizontal", "sum_vertical",
                          "sum_vertical"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ((first_detect - 5 + i)->name, tables[i]) << i;
  EXPECT_TRUE(std::all_of(first_detect, launches.end(),
                          [](const FakeCUDALaunch& l) { return l.name == "detect"; }));
  EXPECT_EQ(workload.kernel_config("detect").block_size, (BlockSize{8, 1, 1}));
  workload.download();
  test_support::expect_same_detections(workload.detections(), expected);
}

// Both planes become their inclusive integral tables (modulo 2^32) whatever
// the threads of a line's block: one, fewer than the line, a number that leaves
// a short last run, and more than the line. The fake driver's device memory is
// read back with the driver's own copy.
TEST_F(DetectionCUDAWorkloadTest, EveryBlockSizeSumsBothTables) {
  const Image<unsigned char> image = PNGCodec::decompress(kSmallPicture, 32);
  const DetectionImage expected = DetectionImage::from_image(&image);
  const size_t w = static_cast<size_t>(image.width());
  const size_t h = static_cast<size_t>(image.height());
  DetectionCUDAWorkload workload(&options_, kSmallPicture, kCascade);
  for (int threads : {1, 7, 16, 64}) {
    SCOPED_TRACE(threads);
    workload.kernel_config("square_image").block_size = {threads, 1, 1};
    workload.kernel_config("sum_horizontal").block_size = {threads, 1, 1};
    workload.kernel_config("sum_vertical").block_size = {1, threads, 1};
    workload.upload();
    workload.worker(0);
    std::vector<uint32_t> sum(w * h);
    std::vector<uint32_t> squared(w * h);
    ASSERT_EQ(cuMemcpyDtoH(sum.data(), *workload.summed_area_table(), w * h * 4), CUDA_SUCCESS);
    ASSERT_EQ(cuMemcpyDtoH(squared.data(), *workload.squared_summed_area_table(), w * h * 4),
              CUDA_SUCCESS);
    for (size_t r = 0; r < h; ++r) {
      for (size_t c = 0; c < w; ++c) {
        // The CPU tables are exclusive, with a zero first row and column.
        const size_t at = (r + 1) * expected.width + c + 1;
        ASSERT_EQ(sum[r * w + c], expected.sum[at]) << r << ", " << c;
        ASSERT_EQ(squared[r * w + c], expected.squared_sum[at]) << r << ", " << c;
      }
    }
  }
}

TEST_F(DetectionCUDAWorkloadTest, AnIterationIsSixLaunchesOverBothTables) {
  uint64_t windows = 0;
  const std::vector<CascadeRect> expected = cpu_detections(kPicture, kCascade, &windows);
  DetectionCUDAWorkload workload(&options_, kPicture, kCascade);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    workload.upload();
    driver().clear_launches();
    workload.worker(0);
    const std::vector<FakeCUDALaunch> launches = driver().launches();
    const char* names[] = {"square_image", "sum_horizontal", "sum_horizontal",
                           "sum_vertical", "sum_vertical",   "detect"};
    ASSERT_EQ(launches.size(), std::size(names));
    for (size_t i = 0; i < launches.size(); ++i) EXPECT_EQ(launches[i].name, names[i]) << i;
    EXPECT_EQ(launches[1].shared, kWidth * 8u);
    EXPECT_EQ(launches[3].grid, (BlockSize{kWidth, 1, 1}));
    // Both sum records are left on the squared table ...
    for (const char* name : {"sum_horizontal", "sum_vertical"}) {
      EXPECT_EQ(workload.kernel_config(name).arg_list[0], workload.squared_summed_area_table());
    }
    // ... and the next round points them back first, or its plain table would
    // stay unsummed and its flags wrong.
    EXPECT_EQ(workload.download(), windows);
    test_support::expect_same_detections(workload.detections(), expected);
  }
}

TEST_F(DetectionCUDAWorkloadTest, ValidatesOnTheFacePicture) {
  uint64_t windows = 0;
  const std::vector<CascadeRect> expected =
      cpu_detections(kDetectionPictureAsset, kDetectionCascadeAsset, &windows);
  ASSERT_FALSE(expected.empty());
  // The factory's workload, one iteration by hand: one thread per summing block
  // (each thread of one is a fiber in the emulation), 64 per detecting block.
  std::unique_ptr<Workload> made(FactoryTable::instance().factory(
      kSectionCUDA, kWorkloadFaceDetection)(kSectionCUDA, &options_));
  auto* workload = dynamic_cast<DetectionCUDAWorkload*>(made.get());
  ASSERT_NE(workload, nullptr);
  EXPECT_EQ(workload->compute_work(), windows);
  CUDAKernelConfig& detect = workload->kernel_config("detect");
  detect.block_size = {64, 1, 1};
  detect.calculate_grid_size();
  workload->upload();
  workload->worker(0);
  workload->download();
  EXPECT_TRUE(workload->validate());
  EXPECT_EQ(workload->detections().size(), expected.size());
}

TEST_F(DetectionCUDAWorkloadTest, InputsItCannotTakeAreRefused) {
  test_support::expect_detection_refusals<DetectionCUDAWorkload>(
      &options_,
      {{kColourPicture, kCascade, "channels"}, {kPicture, kFourRectCascade, "4 rectangles"}});
}

TEST_F(DetectionCUDAWorkloadTest, FailingDriverCallsNameTheirCall) {
  const struct {
    const char* entry;
    const char* call;
  } cases[] = {
      {"cuMemAlloc_v2",
       "cuMemAlloc(&device_summed_area_table_, summed_area_table_.size() * sizeof(unsigned "
       "int))"},
      {"cuModuleGetFunction", "cuModuleGetFunction(&kernel, module_, kernel_name.c_str())"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    LogCapture log;
    ScopedEnv fail("QM_FAKE_CUDA_FAIL_CALL", c.entry);
    try {
      DetectionCUDAWorkload workload(&options_, kPicture, kCascade);
      ADD_FAILURE() << "no CUDAError";
    } catch (const CUDAError& e) {
      EXPECT_STREQ(e.what(), c.call);
    }
    EXPECT_EQ(log.count("WARNING", std::string(c.call) + " returned 999"), 1);
  }
  // A failing download is reported with its own text.
  DetectionCUDAWorkload workload(&options_, kPicture, kCascade);
  ScopedEnv fail("QM_FAKE_CUDA_FAIL_CALL", "cuMemcpyDtoH_v2");
  try {
    workload.download();
    ADD_FAILURE() << "no CUDAError";
  } catch (const CUDAError& e) {
    EXPECT_STREQ(e.what(),
                 "cuMemcpyDtoH(output_.data(), device_output_, output_.size() * sizeof(unsigned "
                 "char))");
  }
}

}  // namespace
}  // namespace quillmark
