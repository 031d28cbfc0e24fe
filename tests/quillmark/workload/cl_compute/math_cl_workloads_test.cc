// SFFT, SGEMM and clFFT on the registered OpenCL device (skipped when there is
// none), at small sizes: each validates against its CPU reference, moves the
// byte counts its data calls for and counts its work as the benchmark does; the
// SFFT check's tolerance is pinned at its edge, an SGEMM kernel that multiplies
// by B instead of its transpose fails the check, and a clFFT plan the library
// refuses makes the workload invalid.
#include "quillmark/workload/cl/math_cl_workloads.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ferrite/cl/opencl_library.h"
#include "ferrite/log_capture.h"
#include "quillmark/factory_table.h"

namespace quillmark {
namespace {

// Keeps the first two candidates of every kernel: pocl compiles every new
// work-group size, which a unit test cannot afford many times.
template <typename W>
class Quick : public W {
 public:
  using W::W;
  bool skip_local_size(const std::string& name, LocalSize local) override {
    return W::skip_local_size(name, local) || ++seen_[name] > 2;
  }

 private:
  std::map<std::string, int> seen_;
};

class MathCLWorkloadsTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
    const std::vector<ComputeDevice> devices = ferrite::available_opencl_devices();
    if (devices.empty()) GTEST_SKIP() << "no OpenCL device";
    options_.opencl_device = ferrite::opencl_device(devices.front());
    options_.iterations = 2;
  }

  void TearDown() override {
    if (!source_path_.empty()) std::remove(source_path_.c_str());
  }

  // Makes `text` the kernel source of every workload built from now on.
  void override_source(const std::string& text) {
    char name[] = "/tmp/qm_cl_math_source_XXXXXX";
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

TEST(FFTDataTest, TheSignalUsesTwoPiRoundedToFloat) {
  std::vector<Complex<float>> data;
  FFTData::load<float>(4, &data);
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(data[0].re, 0.0f);
  const float expected = static_cast<float>(std::sin(11.0 * 6.2831854820251465));
  EXPECT_EQ(data[0].im, expected);
  EXPECT_NE(data[0].im, 0.0f);
  EXPECT_NEAR(data[0].im, 1.9e-6f, 0.2e-6f);
}

TEST(FFTWorkTest, FiveNLogNPerBlock) {
  EXPECT_EQ(fft_work(8388608, 4096), 503316480u);
  EXPECT_EQ(fft_work(64, 16), 5u * 16 * 4 * 4);
  // The index of the highest set bit, as for the library FFT's plan of one size.
  EXPECT_EQ(fft_work(100, 24), 5u * 24 * 4 * 4);
}

TEST(FFTToleranceTest, AcceptsUpToFiveThousandthsInEachPart) {
  const struct {
    Complex<float> output;
    bool match;
  } cases[] = {
      {{0.005f, 0.0f}, true},
      {{0.0f, 0.005f}, true},
      {{-0.005f, -0.005f}, true},
      {{0.0051f, 0.0f}, false},
      {{0.0f, 0.0051f}, false},
      {{0.0f, -0.0051f}, false},
      {{std::numeric_limits<float>::quiet_NaN(), 0.0f}, false},
  };
  for (const auto& c : cases) {
    const std::vector<Complex<float>> reference = {{1.0f, 2.0f}, {0.0f, 0.0f}};
    const std::vector<Complex<float>> output = {{1.0f, 2.0f}, c.output};
    EXPECT_EQ(fft_outputs_match(output, reference), c.match) << c.output.re << " " << c.output.im;
  }
}

TEST_F(MathCLWorkloadsTest, SFFTRunsTunedAndValidates) {
  // Four blocks of 64: spans 2 to 8 in local memory, then 16, 32 and 64.
  Quick<FFTCLWorkload> workload(&options_, 256, 64);
  EXPECT_EQ(workload.workload_id(), kWorkloadSFFT);
  EXPECT_EQ(workload.units(), kUnitFlops);
  ASSERT_EQ(workload.kernels().size(), 3u);
  EXPECT_EQ(workload.upload(), 8u * (32 + 256));
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().work, fft_work(256, 64));
  EXPECT_EQ(workload.pass_sizes(), (std::vector<int>{16, 32, 64}));
  EXPECT_EQ(workload.download(), 8u * 256);
  // Not a copy of the input: block 0's first value is the sum of the block.
  double sum = 0;
  for (size_t j = 0; j < 64; ++j) sum += workload.input()[j].re;
  EXPECT_NEAR(workload.output()[0].re, sum, 1e-3);
  for (ferrite::Kernel& kernel : workload.kernels()) {
    const LocalSize local = workload.get_kernel_config(kernel).local_size;
    EXPECT_NE(local[0], 0u) << kernel.get_function_name();
    if (kernel.get_function_name() == "fft8") {
      EXPECT_EQ(local[0] % 2, 0u);
    }
  }
}

TEST_F(MathCLWorkloadsTest, SFFTPassesAndTwiddlesOfTheBenchmarkBlock) {
  FFTCLWorkload workload(&options_, 4096, 4096);
  for (ferrite::Kernel& kernel : workload.kernels()) workload.setup_kernel(kernel);
  EXPECT_EQ(workload.pass_sizes(), (std::vector<int>{16, 32, 64, 128, 256, 512, 1024, 2048, 4096}));
  ASSERT_EQ(workload.twiddles().size(), 2048u);
  EXPECT_EQ(workload.twiddles()[0].re, 1.0f);
  EXPECT_NEAR(workload.twiddles()[1024].re, 0.0f, 1e-5);  // a quarter turn: -i
  EXPECT_NEAR(workload.twiddles()[1024].im, -1.0f, 1e-5);
  EXPECT_TRUE(workload.skip_local_size("fft8", {7, 1, 1}));
  EXPECT_FALSE(workload.skip_local_size("fft8", {64, 1, 1}));
  EXPECT_FALSE(workload.skip_local_size("fft", {7, 1, 1}));
}

TEST_F(MathCLWorkloadsTest, SGEMMValidatesAgainstTheTransposedProduct) {
  // 40 is not a multiple of the 16 x 16 work-group: the padded range is exercised.
  for (int n : {64, 40}) {
    SCOPED_TRACE(n);
    GEMMCLWorkload workload(&options_, n);
    EXPECT_EQ(workload.workload_id(), kWorkloadSGEMM);
    EXPECT_EQ(workload.upload(), 3u * n * n * 4);
    workload.run();
    EXPECT_TRUE(workload.result().valid);
    EXPECT_EQ(workload.result().work, 2u * n * n * n);
    EXPECT_EQ(workload.download(), 4u * n * n);
    // Element (1, 2) by hand: row 1 of A times row 2 of B.
    const GEMMData<float>& d = workload.data();
    double dot = 0;
    for (int k = 0; k < n; ++k) dot += double(d.A[n + k]) * d.B[2 * n + k];
    EXPECT_NEAR(d.C[n + 2], dot, 1e-3);
  }
}

TEST_F(MathCLWorkloadsTest, SGEMMOfAByBFailsTheCheck) {
  override_source(
      "__kernel void sgemm(__global const float* A, __global const float* B, __global float* C,\n"
      "                    int n) {\n"
      "  const int i = get_global_id(0), j = get_global_id(1);\n"
      "  if (i >= n || j >= n) return;\n"
      "  float sum = 0.0f;\n"
      "  for (int k = 0; k < n; ++k) sum += A[i * n + k] * B[k * n + j];\n"
      "  C[i * n + j] = sum;\n"
      "}\n");
  LogCapture log;
  GEMMCLWorkload workload(&options_, 32);
  workload.run();
  EXPECT_FALSE(workload.result().valid);
  EXPECT_EQ(log.count("ERROR", "workload 301 failed validation"), 1);
}

TEST_F(MathCLWorkloadsTest, SGEMMSizesOutsideTheWorkCountAreRefused) {
  EXPECT_THROW(GEMMCLWorkload(&options_, 0), std::invalid_argument);
  EXPECT_THROW(GEMMCLWorkload(&options_, GEMMCLWorkload::kMaxSize + 1), std::invalid_argument);
}

TEST_F(MathCLWorkloadsTest, CLFFTTransformsTheWholeSignal) {
  const size_t size = 1024;
  CLFFT_CLWorkload workload(&options_, size, 256);
  EXPECT_FALSE(workload.failed());
  EXPECT_EQ(workload.workload_id(), kWorkloadCLFFT);
  // The work count uses the transform size, though the plan is one transform.
  EXPECT_EQ(workload.compute_work(), fft_work(size, 256));
  EXPECT_EQ(workload.upload(), 8u * size);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.download(), 8u * size);
  // One forward transform of all values, against the CPU transform.
  const FFT1D<float> fft(size, kFFT1DForward);
  std::vector<Complex<float>> reference(size);
  fft.fft1d(reference.data(), workload.input().data());
  for (size_t i = 0; i < size; ++i) {
    ASSERT_NEAR(workload.output()[i].re, reference[i].re, 2e-2) << i;
    ASSERT_NEAR(workload.output()[i].im, reference[i].im, 2e-2) << i;
  }
}

TEST_F(MathCLWorkloadsTest, ARefusedCLFFTPlanMakesTheWorkloadInvalid) {
  LogCapture log;
  // A length with a prime factor the library has no kernel for (1031).
  CLFFT_CLWorkload workload(&options_, 1031, 1031);
  EXPECT_TRUE(workload.failed());
  workload.run();
  EXPECT_FALSE(workload.result().valid);
  EXPECT_GE(log.count("FATAL", "failed!"), 1);
}

TEST_F(MathCLWorkloadsTest, FactoriesAreTheOpenCLRows) {
  const FactoryTable& table = FactoryTable::instance();
  for (int id : {kWorkloadSGEMM, kWorkloadSFFT, kWorkloadCLFFT}) {
    EXPECT_TRUE(table.is_built(kSectionOpenCL, id)) << id;
  }
  std::unique_ptr<Workload> gemm(
      table.factory(kSectionOpenCL, kWorkloadSGEMM)(kSectionOpenCL, &options_));
  EXPECT_EQ(gemm->compute_work(), 2147483648u);
}

}  // namespace
}  // namespace quillmark
