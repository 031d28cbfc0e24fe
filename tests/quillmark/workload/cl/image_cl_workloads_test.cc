// The six OpenCL image-filter workloads on the registered OpenCL device (skipped
// when there is none), over small pictures registered under test names: each
// runs tuned (with a short candidate list) and validates against its CPU filter,
// moves the byte counts its inputs and outputs call for, and fails validation
// when a wrong kernel is built in its place.
#include "quillmark/workload/cl/image_cl_workloads.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/alloc.h"
#include "base/jpeg_codec.h"
#include "base/png_codec.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/log_capture.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/gpu_image_test_inputs.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using test_support::picture;

// Picture size shared with the registered test inputs. kPixels and the byte counts below are
// derived from it.
constexpr int kWidth = test_support::kGPUImageWidth;
constexpr int kHeight = test_support::kGPUImageHeight;
// Names under which SetUpTestSuite registers the inputs. The narrow depth map and the odd mosaic
// exist to be refused at construction.
const char kPicture[] = "test/cl/picture.jpeg";
const char kDepth[] = "test/cl/depth.jpeg";
const char kNarrowDepth[] = "test/cl/narrow-depth.jpeg";
const char kMosaic[] = "test/cl/mosaic.png";
const char kOddMosaic[] = "test/cl/odd-mosaic.png";

template <typename W>
using Quick = test_support::FirstTwoCandidates<W, LocalSize>;

class ImageCLWorkloadsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test_support::register_gpu_image_inputs({kPicture, kDepth, kNarrowDepth, kMosaic, kOddMosaic});
  }

  void SetUp() override {
    // The last argument 0 keeps a device-type setting already in the environment.
    setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
    const std::vector<ComputeDevice> devices = ferrite::available_opencl_devices();
    if (devices.empty()) GTEST_SKIP() << "no OpenCL device";
    options_.opencl_device = ferrite::opencl_device(devices.front());
    // Three iterations give two entries in result().runtimes, as EachRunsTunedAndValidates
    // expects.
    options_.iterations = 3;
  }

  void TearDown() override {
    if (!source_path_.empty()) std::remove(source_path_.c_str());
  }

  // One of the six over the test pictures, with the short candidate list.
  std::unique_ptr<ImageCLWorkload> make(int id) {
    // An id outside the six records a failure and returns null, so callers ASSERT_NE before using
    // the result.
    switch (id) {
      case kWorkloadSobel:
        return std::make_unique<Quick<SobelCLWorkload>>(&options_, kPicture);
      case kWorkloadGrayscale:
        return std::make_unique<Quick<GrayscaleCLWorkload>>(&options_, kPicture);
      case kWorkloadGaussianBlur:
        // The float argument is the one that BadInputsAreRefusedAtConstruction shows 0.0f being
        // refused for.
        return std::make_unique<Quick<GaussianBlurCLWorkload>>(&options_, 1.0f, kPicture);
      case kWorkloadHistogramEqualization:
        return std::make_unique<Quick<HistogramEqualizationCLWorkload>>(&options_, kPicture);
      case kWorkloadRaw:
        return std::make_unique<Quick<RawCLWorkload>>(&options_, kMosaic);
      case kWorkloadLensBlur:
        return std::make_unique<Quick<LensBlurCLWorkload>>(&options_, kPicture, kDepth);
    }
    ADD_FAILURE() << "no workload " << id;
    return nullptr;
  }

  // Makes `text` the kernel source of every workload built from now on.
  void override_source(const std::string& text) {
    // mkstemp creates a uniquely named file. Its path is kept so TearDown removes it, and it is
    // set as the source for workloads built afterwards.
    char name[] = "/tmp/qm_cl_image_source_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(name, std::ios::binary) << text;
    source_path_ = name;
    options_.kernel_source_path = source_path_;
  }

  WorkloadOptions options_;
  std::string source_path_;
};

struct Expectation {
  int id;
  uint64_t upload;    // bytes of one upload()
  uint64_t download;  // bytes of one download()
  size_t kernels;
};

// Computed in 64 bits so that width times height is not multiplied as int.
constexpr uint64_t kPixels = static_cast<uint64_t>(kWidth) * kHeight;

// Bytes per pixel read off the rows: grayscale and Sobel upload 4 and download 1, raw uploads 2
// and downloads 4, and lens blur uploads two 4-byte images. Blur and histogram add a fixed number
// of bytes on top.
const Expectation kSix[] = {
    {kWorkloadSobel, kPixels * 4, kPixels, 2},
    {kWorkloadGrayscale, kPixels * 4, kPixels, 1},
    {kWorkloadGaussianBlur, kPixels * 4 + 9 * 4, kPixels * 4, 2},
    {kWorkloadHistogramEqualization, kPixels * 4 + 1028, kPixels * 4, 7},
    {kWorkloadRaw, kPixels * 2, kPixels * 4, 2},
    {kWorkloadLensBlur, 2 * kPixels * 4, kPixels * 4, 1},
};

// After a tuned run, every kernel keeps padding on and has a nonzero chosen width.
TEST_F(ImageCLWorkloadsTest, EachRunsTunedAndValidates) {
  for (const Expectation& e : kSix) {
    SCOPED_TRACE(e.id);
    std::unique_ptr<ImageCLWorkload> workload = make(e.id);
    ASSERT_NE(workload, nullptr);
    EXPECT_EQ(workload->workload_id(), e.id);
    EXPECT_EQ(workload->units(), kUnitPixelsSec);
    EXPECT_EQ(workload->kernels().size(), e.kernels);
    workload->run();
    EXPECT_TRUE(workload->result().valid);
    EXPECT_EQ(workload->result().work, kPixels);
    EXPECT_EQ(workload->result().runtimes.size(), 2u);
    for (ferrite::Kernel& kernel : workload->kernels()) {
      const CLKernelConfig& config = workload->get_kernel_config(kernel);
      EXPECT_TRUE(config.pad);
      EXPECT_NE(config.local_size[0], 0u) << kernel.get_function_name();
    }
  }
}

// Calls upload() and download() directly, without run(), and compares the byte counts they return.
TEST_F(ImageCLWorkloadsTest, TransfersMoveTheirByteCounts) {
  for (const Expectation& e : kSix) {
    SCOPED_TRACE(e.id);
    std::unique_ptr<ImageCLWorkload> workload = make(e.id);
    ASSERT_NE(workload, nullptr);
    EXPECT_EQ(workload->upload(), e.upload);
    EXPECT_EQ(workload->download(), e.download);
    EXPECT_EQ(workload->compute_work(), kPixels);
  }
}

// Each case sets up only the named kernel and checks its dimensions and global size. For example,
// raw_process covers half the width and half the height.
TEST_F(ImageCLWorkloadsTest, KernelsGetTheirGlobalSizes) {
  const struct {
    int id;
    const char* kernel;
    int dimensions;
    LocalSize global;
  } cases[] = {
      {kWorkloadRaw, "raw_process", 2, {kWidth / 2, kHeight / 2, 1}},
      {kWorkloadRaw, "raw_quantize", 2, {kWidth, kHeight, 1}},
      {kWorkloadHistogramEqualization, "histogram", 1, {kWidth, 1, 1}},
      {kWorkloadHistogramEqualization, "normalize_cdf", 1, {256, 1, 1}},
      {kWorkloadHistogramEqualization, "color_histogram_equalize", 2, {kWidth, kHeight, 1}},
      {kWorkloadLensBlur, "lens_blur_gpu", 2, {kWidth, kHeight, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kernel);
    std::unique_ptr<ImageCLWorkload> workload = make(c.id);
    ASSERT_NE(workload, nullptr);
    for (ferrite::Kernel& kernel : workload->kernels()) {
      if (kernel.get_function_name() != c.kernel) continue;
      workload->setup_kernel(kernel);
      EXPECT_EQ(workload->get_kernel_config(kernel).dimensions, c.dimensions);
      EXPECT_EQ(workload->get_kernel_config(kernel).global_size, c.global);
    }
  }
}

// The replacement copies one channel instead of computing gray, so validation fails and exactly
// one error line is logged.
TEST_F(ImageCLWorkloadsTest, WrongKernelFailsValidation) {
  // Built in place of grayscale.cl: the right name and arguments, a wrong result.
  override_source(
      "__kernel void grayscale(__global const uchar* input, __global uchar* output, int width,\n"
      "                        int height) {\n"
      "  const int x = get_global_id(0);\n"
      "  const int y = get_global_id(1);\n"
      "  if (x < width && y < height) output[y * width + x] = input[(y * width + x) * 4];\n"
      "}\n");
  LogCapture log;
  Quick<GrayscaleCLWorkload> workload(&options_, kPicture);
  workload.run();
  EXPECT_FALSE(workload.result().valid);
  EXPECT_EQ(log.count("ERROR", "workload 214 failed validation"), 1);
}

// Inputs that do not fit are refused with an exception before any run.
TEST_F(ImageCLWorkloadsTest, BadInputsAreRefusedAtConstruction) {
  EXPECT_THROW(Quick<LensBlurCLWorkload>(&options_, kPicture, kNarrowDepth), std::runtime_error);
  EXPECT_THROW(Quick<RawCLWorkload>(&options_, kOddMosaic), std::runtime_error);
  EXPECT_THROW(Quick<GaussianBlurCLWorkload>(&options_, 0.0f, kPicture), std::invalid_argument);
}

TEST_F(ImageCLWorkloadsTest, FactoriesAreTheOpenCLRows) {
  const FactoryTable& table = FactoryTable::instance();
  for (const Expectation& e : kSix) {
    EXPECT_TRUE(table.is_built(kSectionOpenCL, e.id)) << e.id;
  }
  // The archive's own photograph and kernel source, untuned and not run.
  std::unique_ptr<Workload> grayscale(
      table.factory(kSectionOpenCL, kWorkloadGrayscale)(kSectionOpenCL, &options_));
  EXPECT_EQ(grayscale->workload_id(), kWorkloadGrayscale);
  EXPECT_GT(grayscale->compute_work(), 0u);
}

}  // namespace
}  // namespace quillmark
