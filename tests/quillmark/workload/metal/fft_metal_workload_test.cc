// SFFT on Metal through the layer's OpenCL backing (skipped without an OpenCL
// device), at small sizes: it runs tuned and validates at the smallest
// transform size (one "fft" stage) and at one with several, moves the byte
// counts of its data, dispatches the threadgroups its sizes call for, keeps
// only the candidates its threadgroup memory and pairs of threads allow, and
// fails the check with a value just outside the tolerance.
#include "quillmark/workload/metal/fft_metal_workload.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "ferrite/log_capture.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/math/sfft_reference.h"
#include "quillmark/workload/metal/metal_test_support.h"

namespace quillmark {
namespace {

// Keeps the first two candidates the workload itself keeps (on pocl every new
// threadgroup size is compiled anew) and opens its insides to the test.
class QuickFFT : public FFTMetalWorkload {
 public:
  using FFTMetalWorkload::FFTMetalWorkload;
  bool skip_local_size(const std::string& name, MTLSize size) override {
    return FFTMetalWorkload::skip_local_size(name, size) || ++seen_[name] > 2;
  }
  // Encodes `name` with `size` into a fresh command buffer without running it,
  // so the record shows what the dispatch would use.
  void encode(const std::string& name, MTLSize size) {
    command_buffer_ = queue().command_buffer();
    run_function(name, true, size);
  }
  std::vector<Complex<float>>& mutable_output() { return output_; }

 private:
  std::map<std::string, int> seen_;
};

class FFTMetalWorkloadTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::use_opencl_backing(&options_)) GTEST_SKIP() << "no OpenCL device";
    options_.iterations = 2;
  }
  WorkloadOptions options_;
};

TEST(FFTMetalStagesTest, SpansRunFromSixteenToTheTransformSize) {
  EXPECT_EQ(FFTMetalWorkload::stage_sizes(4096),
            (std::vector<uint32_t>{16, 32, 64, 128, 256, 512, 1024, 2048, 4096}));
  EXPECT_EQ(FFTMetalWorkload::stage_sizes(16), (std::vector<uint32_t>{16}));
}

TEST_F(FFTMetalWorkloadTest, RunsTunedAndValidatesWithOneStageOrSeveral) {
  const struct {
    size_t total;
    size_t fft_size;
  } cases[] = {{256, 16}, {512, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fft_size);
    QuickFFT workload(&options_, c.total, c.fft_size);
    EXPECT_EQ(workload.workload_id(), kWorkloadSFFT);
    EXPECT_EQ(workload.units(), kUnitFlops);
    EXPECT_EQ(workload.function_names(), (std::vector<std::string>{"reorder", "fft8", "fft"}));
    workload.run();
    EXPECT_TRUE(workload.result().valid);
    EXPECT_EQ(workload.result().work, fft_work(c.total, c.fft_size));
    EXPECT_EQ(workload.upload(), 8u * c.total);
    EXPECT_EQ(workload.download(), 8u * c.total);
    // A transform, not a copy: the first value of every block is its sum.
    for (size_t block = 0; block < c.total; block += c.fft_size) {
      double sum = 0;
      for (size_t j = 0; j < c.fft_size; ++j) sum += workload.input()[block + j].im;
      EXPECT_NEAR(workload.output()[block].im, sum, 1e-3) << block;
    }
    for (const std::string& name : workload.function_names()) {
      const MTLSize t = workload.get_config(name).threads_per_threadgroup;
      EXPECT_FALSE(workload.FFTMetalWorkload::skip_local_size(name, t)) << name;
      EXPECT_GE(t.width, workload.get_config(name).pipeline->thread_execution_width()) << name;
    }
  }
}

TEST_F(FFTMetalWorkloadTest, AValueJustOutsideTheToleranceFailsTheCheck) {
  QuickFFT workload(&options_, 256, 32);
  workload.run();
  ASSERT_TRUE(workload.result().valid);
  const Complex<float> expected = fft_reference_blocks(workload.input(), 32)[77];
  Complex<float>& value = workload.mutable_output()[77];
  value = {expected.re + 0.0049f, expected.im - 0.0049f};
  EXPECT_TRUE(workload.validate());
  value.im = expected.im - 0.0051f;
  LogCapture log;
  EXPECT_FALSE(workload.validate());
  EXPECT_EQ(log.count("INFO", "FFT value 77 is"), 1);
}

TEST_F(FFTMetalWorkloadTest, ThreadgroupsCoverEachFunctionsThreads) {
  QuickFFT workload(&options_, 256, 64);
  // 24 divides none of 256, 64 and 128: every grid is rounded up.
  const struct {
    const char* name;
    MTLSize threadgroups;
  } cases[] = {{"reorder", {11, 1, 1}}, {"fft8", {3, 1, 1}}, {"fft", {6, 1, 1}}};
  for (const auto& c : cases) {
    workload.encode(c.name, {24, 1, 1});
    EXPECT_EQ(workload.get_config(c.name).threadgroups, c.threadgroups) << c.name;
    EXPECT_EQ(workload.get_config(c.name).threads_per_threadgroup, (MTLSize{24, 1, 1})) << c.name;
  }
}

TEST_F(FFTMetalWorkloadTest, CandidatesNeedingTooMuchThreadgroupMemoryAreLeftOut) {
  FFTMetalWorkload workload(&options_, 256, 16);
  const struct {
    const char* name;
    uint64_t width;
    bool skipped;
  } cases[] = {
      // Up to 1023 threads need at most 32,736 bytes of threadgroup memory.
      {"fft8", 512, false},
      {"fft8", 1022, false},
      {"reorder", 1023, false},
      {"fft", 7, false},
      {"fft8", 1024, true},
      {"reorder", 1024, true},
      {"fft", 2048, true},
      // "fft8" pairs neighbouring threads: an odd width would split a pair.
      {"fft8", 1023, true},
      {"fft8", 7, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(workload.skip_local_size(c.name, {c.width, 1, 1}), c.skipped)
        << c.name << " " << c.width;
  }
}

TEST_F(FFTMetalWorkloadTest, SizesTheKernelsCannotTakeAreRefused) {
  const struct {
    size_t total;
    size_t fft_size;
  } cases[] = {{0, 16}, {100, 16}, {64, 8}, {96, 24}, {size_t{1} << 31, 16}};
  for (const auto& c : cases) {
    EXPECT_THROW(FFTMetalWorkload(&options_, c.total, c.fft_size), std::invalid_argument)
        << c.total << " " << c.fft_size;
  }
}

// The factory's workload is built and run whole by the Metal section's backend
// test; building its 8,388,608 values here would take seconds.
TEST(FFTMetalFactoryTest, TheMetalRowIsBuiltForTheBenchmarkSizes) {
  EXPECT_TRUE(FactoryTable::instance().is_built(kSectionMetal, kWorkloadSFFT));
  EXPECT_EQ(fft_work(FFTMetalWorkload::kTotal, FFTMetalWorkload::kFFTSize), 503316480u);
}

}  // namespace
}  // namespace quillmark
