// The floating-point CUDA workloads on the executing fake driver, which runs
// the kernel sources on the processor. Sizes are small (a 20 x 20 product, a
// few hundred transform points) so the emulation stays quick.
#include "quillmark/workload/cuda/math_cuda_workloads.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ferrite/cuda/cuda_library.h"
#include "ferrite/log_capture.h"
#include "quillmark/workload/cuda/fake_cuda_driver.h"

namespace quillmark {
namespace {

using test_support::FakeCUDALaunch;
using test_support::ScopedEnv;

class ComputeCUDAWorkloadsTest : public test_support::FakeCUDAWorkloadTest {};

// SGEMM

constexpr int kN = 20;  // not a multiple of the 8 x 8 block: the edge threads idle

TEST_F(ComputeCUDAWorkloadsTest, SGEMMAddsTheProductToCOnAFixedBlock) {
  GEMMCUDAWorkload workload(&options_, kN);
  EXPECT_EQ(workload.workload_id(), kWorkloadSGEMM);
  EXPECT_EQ(workload.units(), kUnitFlops);
  EXPECT_EQ(workload.compute_work(), 2ull * kN * kN * kN);
  // The kernel is looked up directly, not registered: nothing to tune.
  EXPECT_TRUE(workload.kernel_names().empty());
  EXPECT_TRUE(workload.optimize_local_sizes());

  std::vector<float> expected(workload.data().C.get(), workload.data().C.get() + kN * kN);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The reference adds A x B to the C the device starts from.
    GEMMData<float> reference(kN);
    std::copy(workload.data().A.get(), workload.data().A.get() + kN * kN, reference.A.get());
    std::copy(workload.data().B.get(), workload.data().B.get() + kN * kN, reference.B.get());
    std::copy(expected.begin(), expected.end(), reference.C.get());
    gemm_block_kernel<float>(kGEMMRowMajor, kGEMMNoTranspose, kGEMMNoTranspose, kN,
                             reference.A.get(), reference.B.get(), reference.C.get(), 0);
    expected.assign(reference.C.get(), reference.C.get() + kN * kN);

    const unsigned long long to_device = driver().bytes(true);
    const unsigned long long to_host = driver().bytes(false);
    EXPECT_EQ(workload.upload(), static_cast<uint64_t>(kN) * kN * 8);
    // Three matrices travel although two are reported.
    EXPECT_EQ(driver().bytes(true) - to_device, static_cast<unsigned long long>(kN) * kN * 12);
    driver().clear_launches();
    workload.worker(0);
    EXPECT_EQ(workload.download(), static_cast<uint64_t>(kN) * kN * 4);
    EXPECT_EQ(driver().bytes(false) - to_host, static_cast<unsigned long long>(kN) * kN * 4);

    const std::vector<FakeCUDALaunch> launches = driver().launches();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].name, "sgemm");
    EXPECT_EQ(launches[0].grid, (BlockSize{3, 3, 1}));
    EXPECT_EQ(launches[0].block, (BlockSize{8, 8, 1}));
    EXPECT_EQ(launches[0].shared, 0u);
    for (int i = 0; i < kN * kN; ++i) {
      ASSERT_NEAR(workload.data().C.get()[i], expected[i], 1e-4f * expected[i]) << i;
    }
  }
  EXPECT_TRUE(workload.validate());
}

TEST_F(ComputeCUDAWorkloadsTest, SGEMMRunsThroughTheTimedLoop) {
  GEMMCUDAWorkload workload(&options_, kN);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().work, 2ull * kN * kN * kN);
  EXPECT_EQ(workload.result().runtimes.size(), 2u);
  EXPECT_THROW(GEMMCUDAWorkload(&options_, 0), std::invalid_argument);
}

// A device that cannot answer one of the launch limits: the constructor reports
// the failing read in the back end's own words, releases the context and throws.
TEST_F(ComputeCUDAWorkloadsTest, EachFailingLimitReadIsReportedByItsCallText) {
  const struct {
    int attribute;
    const char* call;
  } cases[] = {
      {2,
       "cuDeviceGetAttribute( &max_block_size_[0], CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_X, device_)"},
      {3,
       "cuDeviceGetAttribute( &max_block_size_[1], CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_Y, device_)"},
      {4,
       "cuDeviceGetAttribute( &max_block_size_[2], CU_DEVICE_ATTRIBUTE_MAX_BLOCK_DIM_Z, device_)"},
      {5, "cuDeviceGetAttribute(&max_grid_size_[0], CU_DEVICE_ATTRIBUTE_MAX_GRID_DIM_X, device_)"},
      {6, "cuDeviceGetAttribute(&max_grid_size_[1], CU_DEVICE_ATTRIBUTE_MAX_GRID_DIM_Y, device_)"},
      {7, "cuDeviceGetAttribute(&max_grid_size_[2], CU_DEVICE_ATTRIBUTE_MAX_GRID_DIM_Z, device_)"},
      {8,
       "cuDeviceGetAttribute( &max_shared_mem_, CU_DEVICE_ATTRIBUTE_MAX_SHARED_MEMORY_PER_BLOCK, "
       "device_)"},
      {1,
       "cuDeviceGetAttribute( &device_max_threads_per_block_, "
       "CU_DEVICE_ATTRIBUTE_MAX_THREADS_PER_BLOCK, device_)"},
  };
  const std::string all = test_support::kFakeCUDAAttributes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attribute);
    // The fake answers only the attributes it is given: leave this one out.
    std::string others;
    for (size_t at = 0; at < all.size();) {
      const size_t end = std::min(all.find(',', at), all.size());
      const std::string entry = all.substr(at, end - at);
      if (std::stoi(entry) != c.attribute) others += (others.empty() ? "" : ",") + entry;
      at = end + 1;
    }
    ScopedEnv attributes("QM_FAKE_CUDA_ATTRIBUTES", others.c_str());
    LogCapture log;
    try {
      GEMMCUDAWorkload workload(&options_, kN);
      ADD_FAILURE() << "no CUDAError";
    } catch (const CUDAError& e) {
      EXPECT_EQ(e.err(), CUDA_ERROR_INVALID_VALUE);
      EXPECT_STREQ(e.what(), c.call);
    }
    EXPECT_EQ(log.count("WARNING", std::string(c.call) + " returned 1"), 1);
    EXPECT_EQ(driver().context_references(0), 0);
  }
}

// The launch bypasses run_kernel: the failure is the driver call's WARNING and
// the exception only.
TEST_F(ComputeCUDAWorkloadsTest, SGEMMFailingLaunchIsReportedByItsCall) {
  GEMMCUDAWorkload workload(&options_, kN);
  LogCapture log;
  ScopedEnv fail("QM_FAKE_CUDA_FAIL_CALL", "cuLaunchKernel");
  try {
    workload.worker(0);
    ADD_FAILURE() << "no CUDAError";
  } catch (const CUDAError& e) {
    EXPECT_EQ(e.err(), CUDA_ERROR_UNKNOWN);
    EXPECT_STREQ(e.what(),
                 "cuLaunchKernel(function_, grid_width, grid_height, 1, block_width, "
                 "block_height, 1, 0, 0, args, 0)");
  }
  EXPECT_EQ(log.count("WARNING", "args, 0) returned 999"), 1);
  EXPECT_EQ(log.count("ERROR", "sgemm"), 0);
}

// SFFT

TEST_F(ComputeCUDAWorkloadsTest, SFFTMatchesTheCPUTransformForEverySize) {
  const struct {
    size_t total;
    size_t fft_size;
    int fft_launches;  // spans 16 .. fft_size
    bool noise;        // replace the sine by noise in [-1, 1]
  } cases[] = {
      {16, 16, 1, false},
      {512, 16, 1, false},
      {768, 128, 4, false},
      // The small test sine puts a peak of 2048 into one transform of 4096,
      // where the reference's accumulated twiddle angles alone differ from
      // exact ones by more than the check allows; the benchmark's sine is all
      // but constant over a transform and noise has no such peak.
      {4096, 4096, 9, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fft_size);
    FFTCUDAWorkload workload(&options_, c.total, c.fft_size);
    EXPECT_EQ(workload.workload_id(), kWorkloadSFFT);
    EXPECT_EQ(workload.units(), kUnitFlops);
    EXPECT_EQ(workload.kernel_names(), (std::vector<std::string>{"reorder", "fft8", "fft"}));
    int log2 = 0;
    while ((size_t{1} << log2) < c.fft_size) ++log2;
    EXPECT_EQ(workload.compute_work(), 5ull * c.fft_size * log2 * (c.total / c.fft_size));
    EXPECT_EQ(workload.kernel_config("fft8").global_size, (BlockSize{int(c.total / 4), 1, 1}));
    EXPECT_EQ(workload.kernel_config("fft").global_size, (BlockSize{int(c.total / 2), 1, 1}));
    if (c.noise) {
      std::mt19937 rng(7);
      std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
      for (float& v : workload.host_src()) v = uniform(rng);
    }

    // The timed loop with the tuner; the 4096-point case is slow to tune in the
    // emulation, so it runs one untuned iteration only.
    if (!c.noise) {
      workload.run();
      EXPECT_TRUE(workload.result().valid);
      EXPECT_EQ(workload.result().work, workload.compute_work());
    }

    // One more iteration: the launch order and spans.
    workload.upload();
    driver().clear_launches();
    workload.worker(0);
    const std::vector<FakeCUDALaunch> launches = driver().launches();
    ASSERT_EQ(launches.size(), 2u + c.fft_launches);
    EXPECT_EQ(launches[0].name, "reorder");
    EXPECT_EQ(launches[1].name, "fft8");
    const BlockSize& block = launches[1].block;
    EXPECT_EQ(launches[1].shared, 32u * block[0] * block[1] * block[2]);
    for (int i = 0; i < c.fft_launches; ++i) EXPECT_EQ(launches[2 + i].name, "fft");
    EXPECT_EQ(workload.chunk_size(), static_cast<int>(2 * c.fft_size));
    workload.download();
    EXPECT_TRUE(workload.validate());
  }
}

TEST_F(ComputeCUDAWorkloadsTest, SFFTTransfersTheSignalAndReportsItsBytes) {
  constexpr size_t kTotal = 512;
  constexpr size_t kSize = 64;
  FFTCUDAWorkload workload(&options_, kTotal, kSize);
  const unsigned long long to_device = driver().bytes(true);
  const unsigned long long to_host = driver().bytes(false);
  EXPECT_EQ(workload.upload(), kTotal * 8);
  // The twiddles travel too but are not counted.
  EXPECT_EQ(driver().bytes(true) - to_device, kTotal * 8 + kSize * 4);
  EXPECT_EQ(workload.download(), kTotal * 8);
  EXPECT_EQ(driver().bytes(false) - to_host, kTotal * 8);
  // Nothing transformed yet: the check must notice.
  EXPECT_FALSE(workload.validate());
  workload.worker(0);
  workload.download();
  EXPECT_TRUE(workload.validate());
}

TEST_F(ComputeCUDAWorkloadsTest, SFFTCheckAllowsFiveThousandthsInEitherPart) {
  FFTCUDAWorkload workload(&options_, 256, 32);
  workload.upload();
  workload.worker(0);
  workload.download();
  ASSERT_TRUE(workload.validate());
  const std::vector<float> good = workload.host_dst();
  // The smallest value: adding the offset rounds by far less than the margins
  // tested.
  size_t value = 0;
  auto size_of = [&](size_t i) {
    return std::max(std::fabs(good[2 * i]), std::fabs(good[2 * i + 1]));
  };
  for (size_t i = 1; i < good.size() / 2; ++i) {
    if (size_of(i) < size_of(value)) value = i;
  }
  ASSERT_LT(size_of(value), 4.0f);
  const struct {
    int part;  // 0 real, 1 imaginary
    float offset;
    bool valid;
  } cases[] = {
      {0, 0.0049f, true}, {0, -0.0049f, true}, {0, 0.0051f, false},  {0, -0.0051f, false},
      {1, 0.0049f, true}, {1, 0.0051f, false}, {1, -0.0051f, false}, {0, NAN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.part << " " << c.offset);
    workload.host_dst() = good;
    workload.host_dst()[2 * value + c.part] += c.offset;
    EXPECT_EQ(workload.validate(), c.valid);
  }
}

TEST_F(ComputeCUDAWorkloadsTest, SFFTRefusesSizesTheKernelsCannotTransform) {
  const struct {
    size_t total;
    size_t fft_size;
  } cases[] = {{64, 8}, {300, 100}, {100, 16}, {0, 16}, {size_t{1} << 31, 4096}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " / " << c.fft_size);
    EXPECT_THROW(FFTCUDAWorkload(&options_, c.total, c.fft_size), std::invalid_argument);
  }
}

}  // namespace
}  // namespace quillmark
