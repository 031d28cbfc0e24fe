// Tests of the SFFT and SGEMM workloads through the framework: created by the
// factory table, run on one and on two workers, with their outputs checked against
// the kernels and their work figures against the fixed values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "quillmark/factory_table.h"
#include "quillmark/workload/math/fft1d_workload.h"
#include "quillmark/workload/math/gemm_workload.h"

namespace quillmark {
namespace {

WorkloadOptions options_for(int iterations, int workers) {
  WorkloadOptions options;
  options.iterations = iterations;
  options.workers = workers;
  options.memory_workers = workers;
  return options;
}

TEST(SFFTWorkloadTest, TestSignalStartsWithElevenPeriodsShiftedByAWholeTurn) {
  std::vector<Complex<float>> signal(4);
  fft1d_test_signal(signal.data(), 4);
  EXPECT_EQ(signal[0].re, 0.0f);
  EXPECT_EQ(signal[0].im, static_cast<float>(std::sin(6.2831854820251465 * 11.0)));
  // x = float(1 * 2pi / 4); the real part is sin(11 x).
  const float x = static_cast<float>(1.0 * 6.2831854820251465 * 0.25);
  EXPECT_EQ(signal[1].re, static_cast<float>(std::sin(static_cast<double>(x) * 11.0)));
  EXPECT_NEAR(signal[1].re, signal[1].im, 1e-5f);
}

TEST(SFFTWorkloadTest, FactoryValuesGiveTheFixedWorkAndSignal) {
  const WorkloadOptions options = options_for(1, 3);
  // 5 n log2 n per block, times the workers.
  FFT1DWorkload<float> small(kSectionMultiCore, &options, 8192, 2048);
  EXPECT_EQ(small.compute_work(), static_cast<uint64_t>(5 * 2048 * 11 * 4 * 3));

  std::unique_ptr<Workload> full(FactoryTable::instance().factory(
      kSectionSingleCore, kWorkloadSFFT)(kSectionSingleCore, &options));
  EXPECT_EQ(full->compute_work(), 461373440u);
  EXPECT_EQ(full->workload_id(), 302);
  EXPECT_EQ(full->units(), kUnitFlops);
  auto* sfft = dynamic_cast<FFT1DWorkload<float>*>(full.get());
  ASSERT_NE(sfft, nullptr);
  EXPECT_EQ(sfft->points(), 8388608u);
  EXPECT_EQ(sfft->fft_size(), 2048u);
  EXPECT_EQ(sfft->input()[0].re, 0.0f);
  EXPECT_EQ(sfft->input()[0].im, static_cast<float>(std::sin(6.2831854820251465 * 11.0)));

  // One iteration: 4096 blocks, the output left with the transform of the last.
  full->run();
  EXPECT_EQ(full->result().work, 461373440u);
  std::vector<Complex<float>> expected(2048);
  sfft->kernel().fft1d(expected.data(), sfft->input() + 8386560);
  EXPECT_EQ(std::memcmp(sfft->output(0), expected.data(), 2048 * sizeof(Complex<float>)), 0);
}

TEST(SFFTWorkloadTest, EveryWorkerEndsWithTheLastBlocksTransform) {
  const WorkloadOptions options = options_for(2, 2);
  const size_t points = 16 * 2048;
  FFT1DWorkload<float> workload(kSectionMultiCore, &options, points, 2048);
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().workers, 2);
  std::vector<Complex<float>> expected(2048);
  workload.kernel().fft1d(expected.data(), workload.input() + points - 2048);
  for (int tid = 0; tid < 2; ++tid) {
    EXPECT_EQ(std::memcmp(workload.output(tid), expected.data(), 2048 * sizeof(Complex<float>)), 0)
        << tid;
  }
  // The signal has 11 periods over 16 blocks: not a multiple per block, so the
  // transform is not trivially zero.
  EXPECT_GT(std::fabs(expected[0].re), 1.0f);
}

// C = runs x A x B with A[i][j] = B[i][j] = (n j + i) mod 10, from integer sums.
void expect_exact_product(const GEMMData<float>& m, int runs) {
  const size_t n = m.n;
  std::vector<long long> column(n);
  for (size_t c = 0; c < n; ++c) {
    for (size_t k = 0; k < n; ++k) column[k] = static_cast<long long>((n * c + k) % 10);
    for (size_t r = 0; r < n; ++r) {
      long long sum = 0;
      for (size_t k = 0; k < n; ++k) sum += static_cast<long long>((n * k + r) % 10) * column[k];
      ASSERT_EQ(m.C[r * n + c], static_cast<float>(runs * sum)) << r << "," << c;
    }
  }
}

TEST(SGEMMWorkloadTest, OneIterationLeavesTenTimesTheProductAt768) {
  const WorkloadOptions options = options_for(1, 1);
  std::unique_ptr<Workload> workload(FactoryTable::instance().factory(
      kSectionSingleCore, kWorkloadSGEMM)(kSectionSingleCore, &options));
  EXPECT_EQ(workload->compute_work(), 9059696640u);
  EXPECT_EQ(workload->workload_id(), 301);
  workload->run();
  EXPECT_TRUE(workload->result().valid);
  const auto* sgemm = dynamic_cast<GEMMWorkload<float>*>(workload.get());
  ASSERT_NE(sgemm, nullptr);
  ASSERT_EQ(sgemm->n(), 768u);
  expect_exact_product(*sgemm->data(0), 10);
}

TEST(SGEMMWorkloadTest, EveryWorkerMultipliesItsOwnMatrices) {
  const WorkloadOptions options = options_for(2, 2);
  GEMMWorkload<float> workload(kSectionMultiCore, &options, 96, 3);
  EXPECT_EQ(workload.compute_work(), 96ull * 96 * 96 * 2 * 3 * 2);
  workload.run();
  ASSERT_EQ(workload.result().workers, 2);
  ASSERT_NE(workload.data(0)->C.get(), workload.data(1)->C.get());
  for (int tid = 0; tid < 2; ++tid) expect_exact_product(*workload.data(tid), 3);
}

}  // namespace
}  // namespace quillmark
