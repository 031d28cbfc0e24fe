// The Metal runs of the whole program, on the Metal layer's OpenCL backing as a
// user selects it (QUILLMARK_METAL_BACKING=opencl, CPU OpenCL devices
// admitted), skipped when the machine has no OpenCL device. The backend's
// console form runs Face Detection and saves a genuine document whose workload
// validated. The whole compute section through the console launcher saves a
// genuine compute document whose one section is Metal's and holds every
// workload the section offers, each valid; the section runs at full size with
// full threadgroup tuning, which takes minutes on pocl (about nine on a loaded
// 8-core machine), far beyond a unit test's share of CI: that test runs only
// when QM_WHOLE_SECTION_TESTS=1 is set.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>
#include <string>
#include <vector>

#include "backend/program_run.h"
#include "base/refcount.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/compute_device.h"
#include "ferrite/metal/metal_layer.h"
#include "quillmark/catalogue.h"
#include "quillmark/document/benchmark_document.h"
#include "quillmark/document/section_node.h"
#include "quillmark/document/workload_node.h"

namespace {

const std::string kLauncher = std::string(QM_BIN_DIR) + "/quillmark4";
const std::string kBackend = std::string(QM_BIN_DIR) + "/quillmark_x86_64";
const char kOpenCLBacking[] = "QUILLMARK_METAL_BACKING=opencl QUILLMARK_OPENCL_DEVICE_TYPES=all";

TEST(MetalBackend, OpenCLBackedRunValidatesFaceDetection) {
  setenv(metal_layer::kBackingVariable, metal_layer::kOpenCLBacking, 1);
  setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
  if (metal_layer::MTLCopyAllDevices().empty()) GTEST_SKIP() << "no OpenCL device";

  test_support::TemporaryDirectory directory("qm_metal_backend");
  ASSERT_FALSE(directory.path().empty());
  const std::string result = directory.path() + "/result.qk4";
  std::string output;
  ASSERT_EQ(test_support::run_program(
                directory.path(), kOpenCLBacking, kBackend,
                {"--argv0", "/usr/local/bin/quillmark4", "--compute", "--compute-api-id", "2",
                 "--workload", "309", "--iterations", "1", "--workload-gap", "0", "--save", result},
                &output),
            0)
      << output;
  ASSERT_NO_FATAL_FAILURE(test_support::expect_valid_workload_document(result, 309));
  EXPECT_EQ(output.find("failed validation"), std::string::npos) << output;
}

TEST(MetalBackend, TheOpenCLBackedSectionSavesAValidComputeDocument) {
  const char* wanted = getenv("QM_WHOLE_SECTION_TESTS");
  if (wanted == nullptr || std::string(wanted) != "1") {
    GTEST_SKIP() << "the whole Metal section takes minutes: set QM_WHOLE_SECTION_TESTS=1";
  }
  setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
  if (ferrite::available_opencl_devices().empty()) GTEST_SKIP() << "no OpenCL device";
  test_support::TemporaryDirectory directory("qm_metal_backend");
  ASSERT_FALSE(directory.path().empty());
  const std::string result = directory.path() + "/result.qk4";
  std::string output;
  ASSERT_EQ(test_support::run_program(directory.path(), kOpenCLBacking, kLauncher,
                                      {"--compute", "--compute-api-id", "2", "--iterations", "1",
                                       "--workload-gap", "0", "--save", result},
                                      &output),
            0)
      << output;
  EXPECT_EQ(output.find("failed validation"), std::string::npos) << output;

  RefPtr<quillmark::Document> loaded;
  ASSERT_NO_FATAL_FAILURE(
      test_support::load_saved_document(result, quillmark::kDocumentTypeComputeBenchmark, &loaded));
  auto* document = dynamic_cast<quillmark::ComputeBenchmarkDocument*>(loaded.get());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->compute_api(), kComputeAPIMetal);
  EXPECT_TRUE(document->valid());
  EXPECT_GT(document->score(), 0);
  ASSERT_EQ(document->section_count(), 1u);
  quillmark::SectionNode* section = document->section(0);
  EXPECT_EQ(section->id(), quillmark::kSectionMetal);
  std::set<int> ids;
  for (quillmark::Node* node : section->workloads()) {
    auto* workload = dynamic_cast<quillmark::WorkloadNode*>(node);
    ASSERT_NE(workload, nullptr);
    EXPECT_TRUE(workload->valid()) << workload->id();
    ids.insert(workload->id());
  }
  EXPECT_EQ(ids, quillmark::runnable_workload_ids(quillmark::kSectionMetal));
  EXPECT_TRUE(ids.count(quillmark::kWorkloadSFFT));
  EXPECT_TRUE(ids.count(quillmark::kWorkloadParticlePhysics));
}

}  // namespace
