// SGEMM on Metal through the layer's OpenCL backing (skipped without an OpenCL
// device): the product of an order that is not a multiple of the threadgroup
// size matches the CPU's, the fixed grid covers the matrix, and the run tunes
// nothing yet reports valid.
#include "quillmark/workload/metal/gemm_metal_workload.h"

#include <gtest/gtest.h>

#include "ferrite/log_capture.h"
#include "quillmark/factory_table.h"
#include "quillmark/workload/metal/metal_test_support.h"

namespace quillmark {
namespace {

class GEMMMetalWorkloadTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::use_opencl_backing(&options_)) GTEST_SKIP() << "no OpenCL device";
    options_.iterations = 2;
  }
  WorkloadOptions options_;
};

TEST_F(GEMMMetalWorkloadTest, ProductMatchesTheProcessorsAtAnOddOrder) {
  constexpr int n = 37;  // three threadgroups per axis, the last one mostly outside
  GEMMMetalWorkload workload(&options_, n);
  LogCapture log;
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().work, 2u * n * n * n);
  EXPECT_GE(log.count("INFO", "s optimizing"), 1);  // logged although nothing is tuned
  EXPECT_TRUE(workload.function_names().empty());

  const GEMMData<float>& d = workload.data();
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      double expected = 0;
      for (int k = 0; k < n; ++k) expected += double(d.A[i * n + k]) * d.B[k * n + j];
      ASSERT_NEAR(d.C[i * n + j], expected, 1e-3) << i << " " << j;
    }
  }
  EXPECT_EQ(workload.upload(), 3u * n * n * 4 + 4);
  EXPECT_EQ(workload.download(), static_cast<uint64_t>(n) * n * 4);
}

TEST(GEMMMetalGridTest, ThreadgroupsCoverTheMatrix) {
  EXPECT_EQ(GEMMMetalWorkload::threadgroups(1000), (MTLSize{63, 63, 1}));
  EXPECT_EQ(GEMMMetalWorkload::threadgroups(1024), (MTLSize{64, 64, 1}));
  EXPECT_EQ(GEMMMetalWorkload::threadgroups(1), (MTLSize{1, 1, 1}));
}

TEST_F(GEMMMetalWorkloadTest, FactoryIsTheMetalRow) {
  EXPECT_TRUE(FactoryTable::instance().is_built(kSectionMetal, kWorkloadSGEMM));
}

}  // namespace
}  // namespace quillmark
