// The backend as a process under an address-space limit (ulimit -v, set by the
// shell that starts it): workers that cannot fit are refused with the limit's
// true figures while the rest of the run is saved, a worker count the refusal
// says fits does run, and an OpenCL runtime that cannot start under the limit
// is named as such instead of a missing device or an ended process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"
#include "quillmark/document/section_document.h"
#include "quillmark/document/section_node.h"
#include "quillmark/document/workload_node.h"

namespace {

const std::string kBackend = std::string(QM_BIN_DIR) + "/quillmark_x86_64";

// Runs the console form with `args` under `limit_kib` of address space, with
// the BLAS setting quillmark4 gives it: without it, OpenBLAS (where it is the
// system's BLAS) fails to start its threads under the smaller limits and ends
// the program before it begins.
int run_limited(const test_support::TemporaryDirectory& dir, long limit_kib,
                const std::vector<std::string>& args, std::string* output) {
  std::vector<std::string> all = {"--argv0", "q4"};
  all.insert(all.end(), args.begin(), args.end());
  return test_support::run_program(
      dir.path(),
      "ulimit -v " + std::to_string(limit_kib) + "; cd '" + dir.path() + "' && XDG_DATA_HOME='" +
          dir.path() + "/data' QUILLMARK_OPENCL_DEVICE_TYPES=all OPENBLAS_NUM_THREADS=1",
      kBackend, all, output);
}

// The number in "at most N fit", 0 when the text has none.
int fitting_workers(const std::string& text) {
  const size_t at = text.find("at most ");
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 8);
}

// Sixteen SGEMM workers cannot fit in 800000 KiB beside the program, whatever
// the machine: their stacks and allocator arenas alone exceed it. They are
// refused before they start, with figures that name the limit; Memory Bandwidth,
// measured before them, is saved. Once, one run in three ended in
// "terminate called after throwing 'std::bad_alloc'" and lost everything.
TEST(AddressSpaceTest, WorkersBeyondTheLimitAreRefusedAndTheRestIsSaved) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit";
#endif
  test_support::TemporaryDirectory dir("qm-limit-");
  ASSERT_FALSE(dir.path().empty());
  const std::vector<std::string> run = {"--cpu", "--section",    "2",   "--workload",
                                        "403",   "--workload",   "301", "--memory-workers",
                                        "2",     "--iterations", "2",   "--workload-gap",
                                        "0",     "--workers"};
  std::vector<std::string> args = run;
  args.insert(args.end(), {"16", "--save", "r.qk4"});
  std::string output;
  EXPECT_EQ(run_limited(dir, 800000, args, &output), 1) << output;
  for (const char* said : {"16 workers of workload SGEMM would need 1.", "GiB of address space",
                           "address-space limit (ulimit -v) of 781 MiB leaves"}) {
    EXPECT_NE(output.find(said), std::string::npos) << said << "\n" << output;
  }
  EXPECT_EQ(output.find("bad_alloc"), std::string::npos) << output;
  EXPECT_EQ(output.find("terminate"), std::string::npos) << output;
  const std::string saved = dir.path() + "/r.qk4";
  ASSERT_TRUE(std::filesystem::exists(saved)) << output;
  RefPtr<quillmark::Document> document;
  ASSERT_NO_FATAL_FAILURE(
      test_support::load_saved_document(saved, quillmark::kDocumentTypeSection, &document));
  auto* section = dynamic_cast<quillmark::SectionDocument*>(document.get())->section();
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->workloads().size(), 2u);
  for (quillmark::Node* node : section->workloads()) {
    auto* workload = static_cast<quillmark::WorkloadNode*>(node);
    EXPECT_EQ(workload->valid() != 0, workload->id() == 403) << workload->id();
  }

  // As many workers as the refusal says fit run to the end under the same limit.
  const int fitting = fitting_workers(output);
  ASSERT_GT(fitting, 0) << output;
  args = run;
  args.insert(args.end(), {std::to_string(fitting), "--save", "f.qk4"});
  EXPECT_EQ(run_limited(dir, 800000, args, &output), 0) << fitting << " workers\n" << output;
  EXPECT_EQ(output.find("out of memory"), std::string::npos) << output;
  EXPECT_EQ(output.find("would need"), std::string::npos) << output;
}

// Under a limit the OpenCL runtime (pocl here) cannot start in, the run says
// so and why; once, 800000 KiB gave "OpenCL has no compute device on this
// machine" and 400000 KiB ended the program from inside the runtime. Under a
// limit it fits in, the device is found (the run then stops at a workload that
// no section has, before any compiling).
TEST(AddressSpaceTest, AnOpenCLRuntimeThatCannotStartUnderTheLimitIsNamed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot start under an address-space limit";
#endif
  test_support::TemporaryDirectory dir("qm-limit-cl-");
  ASSERT_FALSE(dir.path().empty());
  std::string output;
  const int unlimited = run_limited(
      dir, 64L << 20, {"--compute", "--compute-api-id", "3", "--workload", "99999"}, &output);
  if (output.find("no compute device") != std::string::npos) {
    GTEST_SKIP() << "this machine has no OpenCL device: " << output;
  }
  EXPECT_EQ(unlimited, 2) << output;
  EXPECT_NE(output.find("--workload 99999 is not a workload of the OpenCL benchmark"),
            std::string::npos)
      << output;

  for (const long limit_kib : {800000L, 400000L}) {
    SCOPED_TRACE(limit_kib);
    const int status = run_limited(
        dir, limit_kib, {"--compute", "--compute-api-id", "3", "--save", "c.qk4"}, &output);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("The OpenCL runtime could not start under the address-space limit "
                          "(ulimit -v) of " +
                          std::to_string(limit_kib / 1024) + " MiB: "),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("no compute device"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/c.qk4"));
  }
}

}  // namespace
