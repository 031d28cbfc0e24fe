// The six Metal image-filter workloads through the Metal layer's OpenCL backing
// (skipped without an OpenCL device), over small pictures registered under test
// names: each runs tuned (with a short candidate list) and validates against its
// CPU filter, moves the byte counts its Part of the upload calls for, dispatches
// the threadgroups its sizes call for, and repeats itself exactly. The Metal form
// of one kernel is compared with a committed copy, so it stays reviewable.
#include "quillmark/workload/metal/image_metal_workloads.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/jpeg_codec.h"
#include "ferrite/metal/metal_library.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/gpu_image_test_inputs.h"
#include "quillmark/workload/metal/kernel_dialect.h"
#include "quillmark/workload/metal/metal_test_support.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

using test_support::picture;

constexpr int kWidth = test_support::kGPUImageWidth;
constexpr int kHeight = test_support::kGPUImageHeight;
const char kPicture[] = "test/metal/picture.jpeg";
const char kDepth[] = "test/metal/depth.jpeg";
const char kNarrowDepth[] = "test/metal/narrow-depth.jpeg";
const char kMosaic[] = "test/metal/mosaic.png";
const char kOddMosaic[] = "test/metal/odd-mosaic.png";

// Keeps the first two candidates of every function (on pocl every new
// threadgroup size is compiled anew) and opens the workload's insides to the
// test.
template <typename W>
class Quick : public test_support::FirstTwoCandidates<W, MTLSize> {
 public:
  using test_support::FirstTwoCandidates<W, MTLSize>::FirstTwoCandidates;
  // Encodes one dispatch of `name` with `size` into a fresh command buffer
  // without running it, so the record shows what the dispatch would use.
  void encode(const std::string& name, MTLSize size) {
    this->command_buffer_ = this->queue().command_buffer();
    this->run_function(name, true, size);
  }
  Image<unsigned char>& mutable_output() { return this->output_; }
};

class ImageMetalWorkloadsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test_support::register_gpu_image_inputs({kPicture, kDepth, kNarrowDepth, kMosaic, kOddMosaic});
  }

  void SetUp() override {
    if (!test_support::use_opencl_backing(&options_)) GTEST_SKIP() << "no OpenCL device";
    options_.iterations = 3;
  }

  // One of the six over the test pictures, with the short candidate list.
  std::unique_ptr<ImageMetalWorkload> make(int id) {
    switch (id) {
      case kWorkloadSobel:
        return std::make_unique<Quick<SobelMetalWorkload>>(&options_, kPicture);
      case kWorkloadGrayscale:
        return std::make_unique<Quick<GrayscaleMetalWorkload>>(&options_, kPicture);
      case kWorkloadGaussianBlur:
        return std::make_unique<Quick<GaussianBlurMetalWorkload>>(&options_, 1.0f, kPicture);
      case kWorkloadHistogramEqualization:
        return std::make_unique<Quick<HistogramEqualizationMetalWorkload>>(&options_, kPicture);
      case kWorkloadRaw:
        return std::make_unique<Quick<RawMetalWorkload>>(&options_, kMosaic);
      case kWorkloadLensBlur:
        return std::make_unique<Quick<LensBlurMetalWorkload>>(&options_, kPicture, kDepth);
    }
    ADD_FAILURE() << "no workload " << id;
    return nullptr;
  }

  WorkloadOptions options_;
};

struct Expectation {
  int id;
  uint64_t upload;    // bytes one upload() reports
  uint64_t download;  // bytes one download() reports
  size_t functions;
};

constexpr uint64_t kPixels = static_cast<uint64_t>(kWidth) * kHeight;
// Row strides of the inputs and outputs: 70 RGBA pixels are 280 bytes, 288 at
// alignment 32 and 320 at 64; one channel is 96 bytes at 32; 16-bit samples 96.
constexpr uint64_t kRGBA32 = 288 * kHeight;
constexpr uint64_t kRGBA64 = 320 * kHeight;

const Expectation kSix[] = {
    {kWorkloadSobel, kRGBA32, 96 * kHeight, 2},
    {kWorkloadGrayscale, kPixels, kPixels, 1},
    {kWorkloadGaussianBlur, kRGBA64, kRGBA64, 2},
    {kWorkloadHistogramEqualization, kRGBA32 + 2052, kRGBA32, 7},
    {kWorkloadRaw, 96 * kHeight * 2, kRGBA32, 2},
    {kWorkloadLensBlur, 2 * kRGBA64, kPixels, 1},
};

TEST_F(ImageMetalWorkloadsTest, EachRunsTunedAndValidates) {
  for (const Expectation& e : kSix) {
    SCOPED_TRACE(e.id);
    std::unique_ptr<ImageMetalWorkload> workload = make(e.id);
    ASSERT_NE(workload, nullptr);
    EXPECT_EQ(workload->workload_id(), e.id);
    EXPECT_EQ(workload->units(), kUnitPixelsSec);
    EXPECT_EQ(workload->function_names().size(), e.functions);
    workload->run();
    EXPECT_TRUE(workload->result().valid);
    EXPECT_EQ(workload->result().work, kPixels);
    EXPECT_EQ(workload->result().runtimes.size(), 2u);
    for (const std::string& name : workload->function_names()) {
      const MTLSize t = workload->get_config(name).threads_per_threadgroup;
      EXPECT_GE(t.width * t.height, workload->get_config(name).pipeline->thread_execution_width())
          << name;
    }
    // Upload and download report the byte counts of their copies.
    EXPECT_EQ(workload->upload(), e.upload);
    EXPECT_EQ(workload->download(), e.download);
  }
}

TEST_F(ImageMetalWorkloadsTest, HistogramEqualizationRepeatsItselfExactly) {
  Quick<HistogramEqualizationMetalWorkload> workload(&options_, kPicture);
  workload.optimize_local_sizes();
  std::vector<std::string> results;
  for (int i = 0; i < 3; ++i) {
    workload.upload();
    workload.worker(0);
    workload.download();
    const Image<unsigned char>& out = workload.output();
    results.emplace_back(reinterpret_cast<const char*>(out.data()), out.bytes());
  }
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);
  EXPECT_TRUE(workload.validate());
}

TEST_F(ImageMetalWorkloadsTest, GrayscaleAllowsNoSampleOffByMoreThanFour) {
  Quick<GrayscaleMetalWorkload> workload(&options_, kPicture);
  workload.optimize_local_sizes();
  workload.upload();
  workload.worker(0);
  workload.download();
  ASSERT_TRUE(workload.validate());
  const Image<unsigned char> reference =
      JPEGCodec::decompress(kPicture, 64).convert_rgba().convert_grayscale().convert_rgba();
  const int x = 33;
  const int y = 20;
  const int wanted = reference.row(y)[4 * x + 1];
  const int direction = wanted < 128 ? 1 : -1;
  Image<unsigned char>& out = workload.mutable_output();
  out.row(y)[4 * x + 1] = static_cast<unsigned char>(wanted + direction * 4);
  EXPECT_TRUE(workload.validate());
  out.row(y)[4 * x + 1] = static_cast<unsigned char>(wanted + direction * 5);
  EXPECT_FALSE(workload.validate());
}

TEST_F(ImageMetalWorkloadsTest, RawDevelopsOneQuadPerThread) {
  Quick<RawMetalWorkload> workload(&options_, kMosaic);
  workload.encode("raw_process", {8, 8, 1});
  EXPECT_EQ(workload.get_config("raw_process").threadgroups, (MTLSize{5, 3, 1}));  // 70/16, 46/16
  EXPECT_EQ(workload.get_config("raw_process").threads_per_threadgroup, (MTLSize{8, 8, 1}));
  workload.encode("raw_quantize", {8, 8, 1});
  EXPECT_EQ(workload.get_config("raw_quantize").threadgroups, (MTLSize{9, 6, 1}));
  workload.encode("raw_quantize", {16, 4, 1});
  EXPECT_EQ(workload.get_config("raw_quantize").threadgroups, (MTLSize{5, 12, 1}));
}

TEST_F(ImageMetalWorkloadsTest, BadInputsAreRefusedAtConstruction) {
  EXPECT_THROW(Quick<LensBlurMetalWorkload>(&options_, kPicture, kNarrowDepth), std::runtime_error);
  EXPECT_THROW(Quick<RawMetalWorkload>(&options_, kOddMosaic), std::runtime_error);
  EXPECT_THROW(Quick<GaussianBlurMetalWorkload>(&options_, 0.0f, kPicture), std::invalid_argument);
}

TEST_F(ImageMetalWorkloadsTest, FactoriesAreTheMetalRows) {
  const FactoryTable& table = FactoryTable::instance();
  for (const Expectation& e : kSix) EXPECT_TRUE(table.is_built(kSectionMetal, e.id)) << e.id;
  // The archive's own photograph and kernel source, untuned and not run.
  std::unique_ptr<Workload> grayscale(
      table.factory(kSectionMetal, kWorkloadGrayscale)(kSectionMetal, &options_));
  EXPECT_EQ(grayscale->workload_id(), kWorkloadGrayscale);
  EXPECT_GT(grayscale->compute_work(), 0u);
}

TEST(KernelDialectTest, TheMetalFormOfAKernelIsTheCommittedOne) {
  const std::string text = AssetManager::find_file("workload/metal/grayscale.metal")->string();
  const std::string rendered = render_kernel_source(text, metal_layer::MTLShadingLanguage::kMetal);
  std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/metal/grayscale.msl", std::ios::binary);
  ASSERT_TRUE(in) << "missing tests/data/metal/grayscale.msl";
  std::ostringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(rendered, expected.str());
  // The OpenCL form of the same kernel marks its slots in comments and reads the
  // thread position in the body.
  const std::string opencl = render_kernel_source(text, metal_layer::MTLShadingLanguage::kOpenCL);
  EXPECT_NE(opencl.find("/*[[texture(1)]]*/"), std::string::npos);
  EXPECT_NE(opencl.find("get_global_id(0)"), std::string::npos);
  EXPECT_EQ(opencl.find("metal_stdlib"), std::string::npos);
  EXPECT_EQ(rendered.find("get_global_id"), std::string::npos);
}

}  // namespace
}  // namespace quillmark
