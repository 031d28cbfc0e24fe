// The CUDA back end and its six image-filter workloads on the executing fake
// driver of tests/fakes, which runs the kernel sources of the PTX modules on the
// processor and records every launch. Small pictures registered under test
// names keep each run to a fraction of a second; the device offers at most 256
// threads per block, so the tuner has few candidates.
#include "quillmark/workload/cuda/image_cuda_workloads.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ferrite/cuda/cuda_library.h"
#include "ferrite/log_capture.h"
#include "quillmark/workload/cuda/fake_cuda_driver.h"
#include "quillmark/workload/gpu_image_test_inputs.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using test_support::FakeCUDALaunch;
using test_support::ScopedEnv;

using test_support::picture;

// The picture size comes from the shared GPU image inputs, so every expected byte count and work
// figure below scales with it.
constexpr int kWidth = test_support::kGPUImageWidth;
constexpr int kHeight = test_support::kGPUImageHeight;
// The product is taken in 64 bits so that it cannot overflow int. Upload and download expectations
// are multiples of it, for example 4 bytes per pixel for an RGBA-sized transfer.
constexpr uint64_t kPixels = static_cast<uint64_t>(kWidth) * kHeight;
// Test names under which the inputs are registered once for the whole suite. The narrow depth map
// and the odd mosaic exist only to be refused by the constructors.
const char kPicture[] = "test/cuda/picture.jpeg";
const char kDepth[] = "test/cuda/depth.jpeg";
const char kNarrowDepth[] = "test/cuda/narrow-depth.jpeg";
const char kMosaic[] = "test/cuda/mosaic.png";
const char kOddMosaic[] = "test/cuda/odd-mosaic.png";

class ImageCUDAWorkloadsTest : public test_support::FakeCUDAWorkloadTest {
 protected:
  // Runs once before the suite's first test. The driver is loaded before the inputs are
  // registered, and every test's workload reads its pictures from these registrations.
  static void SetUpTestSuite() {
    load_driver();

    test_support::register_gpu_image_inputs({kPicture, kDepth, kNarrowDepth, kMosaic, kOddMosaic});
  }

  // Maps a workload id to a workload built on the registered inputs. An id outside the six records
  // a test failure and returns null, which every caller catches with ASSERT_NE before using the
  // result.
  std::unique_ptr<ImageCUDAWorkload> make(int id) {
    switch (id) {
      case kWorkloadSobel:
        return std::make_unique<SobelCUDAWorkload>(&options_, kPicture);
      case kWorkloadGrayscale:
        return std::make_unique<GrayscaleCUDAWorkload>(&options_, kPicture);
      case kWorkloadGaussianBlur:
        return std::make_unique<GaussianBlurCUDAWorkload>(&options_, 1.0f, kPicture);
      case kWorkloadHistogramEqualization:
        return std::make_unique<HistogramEqualizationCUDAWorkload>(&options_, kPicture);
      case kWorkloadRaw:
        return std::make_unique<RawCUDAWorkload>(&options_, kMosaic);
      case kWorkloadLensBlur:
        return std::make_unique<LensBlurCUDAWorkload>(&options_, kPicture, kDepth);
    }
    ADD_FAILURE() << "no workload " << id;
    return nullptr;
  }
};

// What one workload must do: the bytes its upload() and download() report, and its kernels in the
// order they are registered and launched.
struct Expectation {
  int id;
  uint64_t upload;    // bytes of one upload()
  uint64_t download;  // bytes of one download()
  std::vector<std::string> kernels;
};

// Sobel sends 4 bytes per pixel and receives 1; the blur's upload adds 9 * 4 = 36 bytes on top of
// the picture; lens blur sends two 4-byte-per-pixel images; raw sends 2 bytes per pixel and
// receives 4.
const Expectation kSix[] = {
    {kWorkloadSobel, kPixels * 4, kPixels, {"grayscale", "sobel"}},
    {kWorkloadGrayscale, kPixels * 4, kPixels, {"grayscale"}},
    {kWorkloadGaussianBlur,
     kPixels * 4 + 9 * 4,
     kPixels * 4,
     {"convolve_1d_horizontal", "convolve_1d_vertical"}},
    {kWorkloadHistogramEqualization,
     kPixels * 4,
     kPixels * 4,
     {"grayscale", "histogram", "histogram_to_cdf", "normalize_cdf", "histogram_equalize",
      "color_histogram_equalize"}},
    {kWorkloadRaw, kPixels * 2, kPixels * 4, {"raw_process", "raw_quantize"}},
    {kWorkloadLensBlur, 2 * kPixels * 4, kPixels * 4, {"lens_blur"}},
};

// The grid is the per-axis ceiling of global over block size. For example 1000 / 32 = 31.25 gives
// 32 and 700 / 8 = 87.5 gives 88, while exact divisions such as 1024 / 32 give 32. A block wider
// than the global size still gets one block.
TEST(CUDAKernelConfigTest, GridCoversTheGlobalSize) {
  const struct {
    BlockSize global;
    BlockSize block;
    BlockSize grid;
  } cases[] = {
      {{1000, 700, 1}, {32, 8, 1}, {32, 88, 1}},
      {{1024, 512, 1}, {32, 8, 1}, {32, 64, 1}},
      {{1, 1, 1}, {256, 1, 1}, {1, 1, 1}},
      {{35, 23, 1}, {1, 1, 1}, {35, 23, 1}},
  };
  for (const auto& c : cases) {
    CUDAKernelConfig config;
    config.global_size = c.global;
    config.block_size = c.block;
    config.calculate_grid_size();
    EXPECT_EQ(config.grid_size, c.grid);
  }
}

// run() tunes, times and validates. The result must carry two runtimes and one unit of work per
// pixel.
TEST_F(ImageCUDAWorkloadsTest, EachRunsTunedAndValidates) {
  for (const Expectation& e : kSix) {
    SCOPED_TRACE(e.id);
    std::unique_ptr<ImageCUDAWorkload> workload = make(e.id);
    ASSERT_NE(workload, nullptr);
    EXPECT_EQ(workload->workload_id(), e.id);
    EXPECT_EQ(workload->units(), kUnitPixelsSec);
    EXPECT_EQ(workload->kernel_names(), e.kernels);
    workload->run();
    EXPECT_TRUE(workload->result().valid);
    EXPECT_EQ(workload->result().work, kPixels);
    EXPECT_EQ(workload->result().runtimes.size(), 2u);
    // After tuning every launch stays inside the device's limits.
    for (const std::string& name : e.kernels) {
      const CUDAKernelConfig& config = workload->kernel_config(name);
      // The fake device's widest block has 256 threads, so no tuned launch may exceed that
      // product.
      EXPECT_LE(config.block_size[0] * config.block_size[1] * config.block_size[2], 256) << name;
      // Coverage is checked only for grids derived from the block. Fixed grids are launched as
      // configured and need not cover global_size.
      if (config.calculate_grid) {
        for (int i = 0; i < 2; ++i) {
          EXPECT_GE(config.grid_size[i] * config.block_size[i], config.global_size[i]) << name;
        }
      }
    }
  }
}

TEST_F(ImageCUDAWorkloadsTest, TransfersMoveTheirByteCounts) {
  for (const Expectation& e : kSix) {
    SCOPED_TRACE(e.id);
    std::unique_ptr<ImageCUDAWorkload> workload = make(e.id);
    ASSERT_NE(workload, nullptr);
    // Only the change in the driver's counters is compared, so traffic from construction or
    // earlier tests does not matter.
    const unsigned long long to_device = driver().bytes(true);
    const unsigned long long to_host = driver().bytes(false);
    EXPECT_EQ(workload->upload(), e.upload);
    EXPECT_EQ(driver().bytes(true) - to_device, e.upload);
    EXPECT_EQ(workload->download(), e.download);
    EXPECT_EQ(driver().bytes(false) - to_host, e.download);
    EXPECT_EQ(workload->compute_work(), kPixels);
  }
}

// Without the kernels the output holds no filtered picture: every check must
// notice, so a check that always passes cannot hide here.
TEST_F(ImageCUDAWorkloadsTest, OutputThatTheKernelsDidNotMakeFailsValidation) {
  for (const Expectation& e : kSix) {
    SCOPED_TRACE(e.id);
    std::unique_ptr<ImageCUDAWorkload> workload = make(e.id);
    ASSERT_NE(workload, nullptr);
    // Upload and download without a worker call bring back output no kernel has written. Each of
    // the six validations must reject it and then accept it once worker(0) has run.
    workload->upload();
    workload->download();
    EXPECT_FALSE(workload->validate());
    workload->worker(0);
    workload->download();
    EXPECT_TRUE(workload->validate());
  }
}

TEST_F(ImageCUDAWorkloadsTest, LaunchGeometryFollowsTheRecords) {
  std::unique_ptr<ImageCUDAWorkload> raw = make(kWorkloadRaw);
  // raw_process covers half the picture in each axis, while raw_quantize covers every pixel.
  const CUDAKernelConfig& process = raw->kernel_config("raw_process");
  EXPECT_EQ(process.global_size, (BlockSize{kWidth / 2, kHeight / 2, 1}));
  EXPECT_EQ(process.dimensions, 2);
  EXPECT_EQ(raw->kernel_config("raw_quantize").global_size, (BlockSize{kWidth, kHeight, 1}));

  std::unique_ptr<ImageCUDAWorkload> histogram = make(kWorkloadHistogramEqualization);
  // The histogram kernel's grid is fixed at 2048 blocks and is not recomputed from the block.
  EXPECT_EQ(histogram->kernel_config("histogram").grid_size, (BlockSize{2048, 1, 1}));
  EXPECT_FALSE(histogram->kernel_config("histogram").calculate_grid);
  EXPECT_EQ(histogram->kernel_config("color_histogram_equalize").grid_size, (BlockSize{128, 1, 1}));
  driver().clear_launches();
  histogram->worker(0);
  const std::vector<FakeCUDALaunch> launches = driver().launches();
  // One worker pass launches each of the six kernels once, in kernel_names() order, each with its
  // configured grid.
  ASSERT_EQ(launches.size(), 6u);
  for (size_t i = 0; i < launches.size(); ++i) {
    EXPECT_EQ(launches[i].name, histogram->kernel_names()[i]);
    EXPECT_EQ(launches[i].grid, histogram->kernel_config(launches[i].name).grid_size);
  }
}

TEST_F(ImageCUDAWorkloadsTest, GrayscaleGridStaysFixedWhileTheTunerChoosesTheBlock) {
  std::unique_ptr<ImageCUDAWorkload> workload = make(kWorkloadGrayscale);
  // Until tuned: the device's widest block.
  EXPECT_EQ(workload->kernel_config("grayscale").block_size, (BlockSize{256, 1, 1}));
  // Grayscale's grid is fixed at 128 blocks and stays there while only the block changes.
  EXPECT_EQ(workload->kernel_config("grayscale").grid_size, (BlockSize{128, 1, 1}));
  EXPECT_TRUE(workload->optimize_local_sizes());
  // 32, 64, 128 and 256 threads: the first timed twice, the winner once more.
  const std::vector<FakeCUDALaunch> launches = driver().launches();
  // Six timings of five launches each: four candidates, a repeat of the first and a final run of
  // the winner, 30 launches in all.
  EXPECT_EQ(launches.size(), (1 + 4 + 1) * 5u);
  for (const FakeCUDALaunch& launch : launches) {
    EXPECT_EQ(launch.grid, (BlockSize{128, 1, 1}));
  }
  EXPECT_EQ(workload->kernel_config("grayscale").grid_size, (BlockSize{128, 1, 1}));
  // The winner is timed last, so the last launch's block is the one the tuner kept.
  EXPECT_EQ(workload->kernel_config("grayscale").block_size, launches.back().block);

  LogCapture log;
  GrayscaleCUDAWorkload* grayscale = static_cast<GrayscaleCUDAWorkload*>(workload.get());
  const CUDAKernelConfig before = grayscale->kernel_config("grayscale");
  // Setting up a kernel the workload does not own logs one error (with the misspelling as it
  // stands) and leaves the workload's own configuration untouched.
  grayscale->setup_kernel("sobel");
  EXPECT_EQ(log.count("ERROR", "unkown kernel name!"), 1);
  EXPECT_EQ(grayscale->kernel_config("grayscale").block_size, before.block_size);
}

TEST_F(ImageCUDAWorkloadsTest, HistogramTablesRunAsOneBlockAndEveryIterationStartsFromZero) {
  std::unique_ptr<ImageCUDAWorkload> workload = make(kWorkloadHistogramEqualization);
  // The tuner never launches the two table kernels. They keep their one-block geometry, which the
  // loop below checks on every worker pass.
  workload->optimize_local_sizes();
  for (const FakeCUDALaunch& launch : driver().launches()) {
    EXPECT_NE(launch.name, "histogram_to_cdf");
    EXPECT_NE(launch.name, "normalize_cdf");
  }
  auto* equalization = static_cast<HistogramEqualizationCUDAWorkload*>(workload.get());
  std::vector<Image<unsigned char>> results;
  // Two full iterations must give the same picture. A histogram left over from the first pass
  // would change the second result.
  for (int i = 0; i < 2; ++i) {
    driver().clear_launches();
    workload->upload();
    workload->worker(0);
    workload->download();
    results.push_back(equalization->result());
    for (const FakeCUDALaunch& launch : driver().launches()) {
      if (launch.name == "histogram_to_cdf" || launch.name == "normalize_cdf") {
        EXPECT_EQ(launch.grid, (BlockSize{1, 1, 1}));
        EXPECT_EQ(launch.block, (BlockSize{256, 1, 1}));
      }
    }
  }
  EXPECT_TRUE(Image<unsigned char>::similar(results[0], results[1], 0, 1.0f));
  EXPECT_TRUE(workload->validate());
}

TEST_F(ImageCUDAWorkloadsTest, TextureBindingsAreRenewedByEveryUpload) {
  std::unique_ptr<ImageCUDAWorkload> workload = make(kWorkloadLensBlur);
  // Counts are taken after construction, so only the uploads' own calls are measured. Each upload
  // rebinds both textures, adding two address settings and two flag settings.
  const int bindings = driver().calls("cuTexRefSetAddress2D_v3");
  const int flags = driver().calls("cuTexRefSetFlags");
  for (int i = 1; i <= 3; ++i) {
    workload->upload();
    EXPECT_EQ(driver().calls("cuTexRefSetAddress2D_v3"), bindings + 2 * i);
    EXPECT_EQ(driver().calls("cuTexRefSetFlags"), flags + 2 * i);
  }
}

TEST_F(ImageCUDAWorkloadsTest, InputsTheKernelsCannotCoverAreRefused) {
  // Both constructors check their inputs and throw runtime_error before any kernel could run on a
  // mismatched depth map or an odd mosaic.
  EXPECT_THROW(LensBlurCUDAWorkload(&options_, kPicture, kNarrowDepth), std::runtime_error);
  EXPECT_THROW(RawCUDAWorkload(&options_, kOddMosaic), std::runtime_error);
}

TEST_F(ImageCUDAWorkloadsTest, FailingLaunchIsReportedWithTheKernelsGeometry) {
  std::unique_ptr<ImageCUDAWorkload> workload = make(kWorkloadSobel);
  LogCapture log;
  // The fake fails the named driver call with code 999, CUDA_ERROR_UNKNOWN. The exception text is
  // the call's source text, and the ERROR line gives the first launched kernel, grayscale, with
  // its geometry and argument count.
  ScopedEnv fail("QM_FAKE_CUDA_FAIL_CALL", "cuLaunchKernel");
  try {
    workload->worker(0);
    ADD_FAILURE() << "no CUDAError";
  } catch (const CUDAError& e) {
    EXPECT_EQ(e.err(), CUDA_ERROR_UNKNOWN);
    EXPECT_STREQ(e.what(),
                 "cuLaunchKernel(kernel, info.grid_size[0], info.grid_size[1], "
                 "info.grid_size[2], info.block_size[0], info.block_size[1], "
                 "info.block_size[2], info.shared_mem_size, 0, info.arg_list.data(), 0)");
  }
  EXPECT_EQ(log.count("WARNING", "info.arg_list.data(), 0) returned 999"), 1);
  EXPECT_EQ(log.count("ERROR",
                      "grayscale(grid_size = 128x1x1, block_size = 1x1x1, shared_mem = 0, "
                      "3more parameters)"),
            1);
}

TEST_F(ImageCUDAWorkloadsTest, TunerFailureEndsTheRunWithTheKernelAndSize) {
  std::unique_ptr<ImageCUDAWorkload> workload = make(kWorkloadGrayscale);
  LogCapture log;
  ScopedEnv fail("QM_FAKE_CUDA_FAIL_CALL", "cuCtxSynchronize");
  // A failing synchronisation during tuning ends run() with the exception. The log names the first
  // iteration and the first candidate, 32x1x1.
  EXPECT_THROW(workload->run(), CUDAError);
  EXPECT_EQ(log.count("ERROR", "Failed on iteration 1 of testing grayscale with size 32x1x1"), 1);
}

// A workload of the test's own over the Grayscale module, for the parts of the
// back end no image workload reaches.
class ProbeWorkload : public CUDAWorkload {
 public:
  // Loads the Grayscale module and registers one kernel by name. A name the module lacks makes
  // construction throw, which the next test relies on.
  explicit ProbeWorkload(const WorkloadOptions* options, const char* kernel = "grayscale")
      : CUDAWorkload(options) {
    module_ = cuda_module("workload/cuda/grayscale");
    add_kernel(kernel);
  }
  WorkloadUnit units() const override { return kUnitPixelsSec; }
  void reset(int) override {}
  uint64_t compute_work() const override { return 0; }
};

TEST_F(ImageCUDAWorkloadsTest, KernelMissingFromTheModuleFailsConstruction) {
  LogCapture log;
  try {
    ProbeWorkload probe(&options_, "no_such_kernel");
    ADD_FAILURE() << "no CUDAError";
  } catch (const CUDAError& e) {
    // 500 is CUDA_ERROR_NOT_FOUND. The driver call's warning and add_kernel's own error are each
    // logged once.
    EXPECT_EQ(e.err(), CUDA_ERROR_NOT_FOUND);
  }
  EXPECT_EQ(log.count("WARNING",
                      "cuModuleGetFunction(&kernel, module_, kernel_name.c_str()) "
                      "returned 500"),
            1);
  EXPECT_EQ(log.count("ERROR",
                      "CUDAWorkload::add_kernel() failed: 500, "
                      "cuModuleGetFunction(&kernel, module_, kernel_name.c_str())"),
            1);
}

TEST_F(ImageCUDAWorkloadsTest, CandidateFilterKeepsWhatTheDeviceCanLaunch) {
  // x grid limit 100 blocks, far below y's: read from the x attribute.
  ScopedEnv attributes("QM_FAKE_CUDA_ATTRIBUTES",
                       "1=1024,2=1024,3=1024,4=64,5=100,6=65535,7=65535,8=16384,10=32");
  // The kernel's own limit of 512 threads caps the candidates below the device's 1024.
  ScopedEnv limit("QM_FAKE_CUDA_FUNC_MAX_THREADS", "grayscale=512");
  ProbeWorkload probe(&options_);
  // Attributes 5, 6 and 7 are the grid limits read at construction, so x is 100.
  EXPECT_EQ(probe.max_grid_size(), (BlockSize{100, 65535, 65535}));

  CUDAKernelConfig& config = probe.kernel_config("grayscale");
  // One dimension puts the candidates on a single axis as powers of two from 32. Setting axis to 1
  // moves them to y.
  config.dimensions = 1;
  std::vector<BlockSize> sizes = probe.get_local_sizes("grayscale");
  // 1024 is above the kernel's own limit.
  EXPECT_EQ(sizes, (std::vector<BlockSize>{
                       {32, 1, 1}, {64, 1, 1}, {128, 1, 1}, {256, 1, 1}, {512, 1, 1}}));
  config.axis = 1;
  EXPECT_EQ(probe.get_local_sizes("grayscale").front(), (BlockSize{1, 32, 1}));
  config.axis = 0;

  // 32 bytes of shared memory per thread against 16384 per block: 512 reaches it.
  config.shared_mem_function = [](int threads) { return static_cast<size_t>(threads) * 32; };
  // 512 threads need 512 * 32 = 16384 bytes, exactly the per-block limit, and are dropped, so 256
  // is the last candidate.
  EXPECT_EQ(probe.get_local_sizes("grayscale").back(), (BlockSize{256, 1, 1}));
  config.shared_mem_function = nullptr;

  // A grid that follows the block: 1000 threads need more than 100 blocks of 8.
  config.calculate_grid = true;
  config.global_size = {1000, 1, 1};
  // 1000 / 8 = 125 blocks exceed the 100 allowed. With 32 threads the ceiling of 1000 / 32 is 32
  // blocks, which fits.
  EXPECT_TRUE(probe.skip_local_size("grayscale", {8, 1, 1}));
  EXPECT_FALSE(probe.skip_local_size("grayscale", {32, 1, 1}));
  // A fixed grid is tested as it stands, whatever the block.
  config.calculate_grid = false;
  // 101 fixed blocks exceed the x limit, so every block size is skipped.
  config.grid_size = {101, 1, 1};
  EXPECT_TRUE(probe.skip_local_size("grayscale", {32, 1, 1}));
}

TEST_F(ImageCUDAWorkloadsTest, KernelWithoutCandidatesIsReportedNotRead) {
  // Warps wider than the widest block leave no candidate.
  ScopedEnv attributes("QM_FAKE_CUDA_ATTRIBUTES",
                       "1=256,2=256,3=256,4=64,5=2147483647,6=65535,7=65535,8=49152,10=512");
  ProbeWorkload probe(&options_);
  probe.kernel_config("grayscale").dimensions = 1;
  EXPECT_TRUE(probe.get_local_sizes("grayscale").empty());
  // An empty candidate list makes the tuner throw instead of reading a first element that does not
  // exist.
  EXPECT_THROW(probe.optimize_local_size("grayscale"), std::runtime_error);
}

// The constructors allocate their device buffers before they look up their
// kernels: a driver failure after the allocations must not leave them behind.
TEST_F(ImageCUDAWorkloadsTest, FailedConstructionLeavesNoDeviceMemory) {
  // Each of the two calls is failed in turn during every workload's construction. The buffers
  // already allocated must be freed, and the context reference released, before the CUDAError
  // leaves.
  for (const char* call : {"cuModuleGetFunction", "cuFuncGetAttribute"}) {
    for (const Expectation& e : kSix) {
      SCOPED_TRACE(std::string(call) + " failing in workload " + std::to_string(e.id));
      const int before = driver().live_allocations();
      {
        ScopedEnv fail("QM_FAKE_CUDA_FAIL_CALL", call);
        EXPECT_THROW(make(e.id), CUDAError);
      }
      EXPECT_EQ(driver().live_allocations(), before);
      EXPECT_EQ(driver().context_references(0), 0);
    }
  }
}

TEST_F(ImageCUDAWorkloadsTest, DestructorsLogDriverFailuresWithoutThrowing) {
  std::unique_ptr<ImageCUDAWorkload> workload = make(kWorkloadSobel);
  LogCapture log;
  {
    ScopedEnv fail("QM_FAKE_CUDA_FAIL_CALL", "cuMemFree_v2");
    // Destruction must not throw while cuMemFree fails. Each refused free is logged as a warning
    // instead.
    workload.reset();
  }
  EXPECT_EQ(log.count("WARNING", "cuMemFree(device_src_) returned 999"), 1);
  EXPECT_EQ(log.count("WARNING", "cuMemFree(device_dst_) returned 999"), 1);
  // The driver kept the three buffers it refused to free; the context went.
  EXPECT_EQ(driver().live_allocations(), live_allocations_ + 3);
  EXPECT_EQ(driver().context_references(0), 0);
  // The three buffers the driver kept are added to the fixture's own tally, so that it matches the
  // driver's live count.
  live_allocations_ += 3;
}

}  // namespace
}  // namespace quillmark
