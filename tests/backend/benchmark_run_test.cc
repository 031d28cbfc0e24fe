// A compute run whose workloads fail: each failure costs that workload its
// result (recorded as invalid), the run goes on to the next one and still makes
// a checksummed compute document. Needs an OpenCL device (pocl with
// QUILLMARK_OPENCL_DEVICE_TYPES=all); skipped without one.
#include "backend/benchmark_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "ferrite/cl/opencl_library.h"
#include "quillmark/document/document.h"

namespace backend {
namespace {

TEST(BenchmarkRun, FailingComputeWorkloadsAreRecordedAndTheRunGoesOn) {
  setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
  const std::vector<ComputeDevice> devices = ferrite::available_opencl_devices();
  if (devices.empty()) GTEST_SKIP() << "no OpenCL device";

  BackendCommand command;
  command.kind = RunKind::kCompute;
  command.iterations = 1;
  command.workload_gap = 0;
  std::vector<int> progress;
  BenchmarkRun run(command, devices.front(), nullptr,
                   [&](const std::string&, int value) { progress.push_back(value); });
  // Neither has a row in the OpenCL section: creating either throws.
  const std::vector<SectionPlan> plan = {
      {quillmark::kSectionOpenCL, {quillmark::kWorkloadAES, quillmark::kWorkloadLZMA}}};
  ASSERT_TRUE(run.run(plan));

  ASSERT_EQ(run.outcomes().size(), 1u);
  const std::vector<WorkloadOutcome>& outcomes = run.outcomes().front().workloads;
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].result.workload_id, quillmark::kWorkloadAES);
  EXPECT_EQ(outcomes[1].result.workload_id, quillmark::kWorkloadLZMA);
  for (const WorkloadOutcome& outcome : outcomes) EXPECT_FALSE(outcome.result.valid);
  EXPECT_EQ(progress.back(), 1000);

  const RefPtr<quillmark::Document> document = run.make_document();
  ASSERT_TRUE(document);
  EXPECT_EQ(document->document_type(), quillmark::kDocumentTypeComputeBenchmark);
  document->validate_checksum();
  EXPECT_TRUE(document->genuine());
}

}  // namespace
}  // namespace backend
