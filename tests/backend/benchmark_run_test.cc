// Runs whose workloads fail: each failure costs that workload its result
// (recorded as invalid), the run goes on to the next one and still makes a
// checksummed document of what was measured. The compute case needs an OpenCL
// device (pocl with QUILLMARK_OPENCL_DEVICE_TYPES=all); skipped without one.
#include "backend/benchmark_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "ferrite/cl/opencl_library.h"
#include "quillmark/document/document.h"
#include "quillmark/workload/cpu_workload.h"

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

// Room for three AES workers (their buffers) but not for three speech decoders.
uint64_t room_for_aes_only() { return uint64_t{150} << 20; }

// A workload whose workers cannot fit in memory fails alone, late in a run:
// what was measured before it is kept and makes the document.
TEST(BenchmarkRun, AWorkloadShortOfMemoryMidRunKeepsWhatWasMeasured) {
  const quillmark::detail::MemorySource previous =
      quillmark::detail::set_available_memory_for_testing(&room_for_aes_only);
  BackendCommand command;
  command.kind = RunKind::kCPU;
  command.iterations = 1;
  command.workers = 3;
  command.workload_gap = 0;
  BenchmarkRun run(command, ComputeDevice{-1, -1, -1}, nullptr, [](const std::string&, int) {});
  const std::vector<SectionPlan> plan = {
      {quillmark::kSectionMultiCore,
       {quillmark::kWorkloadAES, quillmark::kWorkloadSpeechRecognition}}};
  bool finished = false;
  EXPECT_NO_THROW(finished = run.run(plan));
  quillmark::detail::set_available_memory_for_testing(previous);
  ASSERT_TRUE(finished);

  ASSERT_EQ(run.outcomes().size(), 1u);
  const std::vector<WorkloadOutcome>& outcomes = run.outcomes().front().workloads;
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[0].result.valid) << outcomes[0].error;
  EXPECT_TRUE(outcomes[0].error.empty());
  EXPECT_FALSE(outcomes[1].result.valid);
  EXPECT_NE(outcomes[1].error.find("3 workers of workload Speech Recognition"), std::string::npos)
      << outcomes[1].error;
  EXPECT_TRUE(run.measured_any());
  ASSERT_EQ(run.failures().size(), 1u);

  const RefPtr<quillmark::Document> document = run.make_document();
  ASSERT_TRUE(document);
  document->validate_checksum();
  EXPECT_TRUE(document->genuine());
}

}  // namespace
}  // namespace backend
