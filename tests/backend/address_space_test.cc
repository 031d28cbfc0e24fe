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
// `environment` goes before the program: more settings, or a command such as
// timeout that runs it.
int run_limited(const test_support::TemporaryDirectory& dir, long limit_kib,
                const std::vector<std::string>& args, std::string* output,
                const std::string& environment = "") {
  std::vector<std::string> all = {"--argv0", "q4"};
  all.insert(all.end(), args.begin(), args.end());
  return test_support::run_program(
      dir.path(),
      "ulimit -v " + std::to_string(limit_kib) + "; cd '" + dir.path() + "' && XDG_DATA_HOME='" +
          dir.path() + "/data' QUILLMARK_OPENCL_DEVICE_TYPES=all OPENBLAS_NUM_THREADS=1 " +
          environment,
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

// Runs one compute workload with `api` under `limit_kib`, with an empty kernel
// cache of its own the first time (so its kernels are compiled under the
// limit) and a deadline: a run that waited for ever inside the runtime ends
// as killed (137) instead of holding the suite.
int run_compute(const test_support::TemporaryDirectory& dir, long limit_mib, const char* api,
                const std::string& save, std::string* output) {
  return run_limited(dir, limit_mib * 1024,
                     {"--compute", "--compute-api-id", api, "--workload", "203", "--iterations",
                      "1", "--save", save},
                     output,
                     "POCL_CACHE_DIR='" + dir.path() + "/kernels-" + std::to_string(limit_mib) +
                         "' timeout -s KILL 240");
}

// The number of MiB in the text after `before`, or -1.
long mebibytes_after(const std::string& text, const std::string& before) {
  const size_t at = text.find(before);
  if (at == std::string::npos) return -1;
  const char* number = text.c_str() + at + before.size();
  char* end = nullptr;
  const double value = std::strtod(number, &end);
  if (end == number) return -1;
  return std::string(end).rfind(" GiB", 0) == 0 ? static_cast<long>(value * 1024)
                                                : static_cast<long>(value);
}

// Under an address-space limit the OpenCL runtime (pocl here) never ends the
// program from inside and never waits for ever, whichever BLAS the machine has
// (OpenBLAS maps a large pool and leaves the runtime far less room than the
// reference BLAS). The limits come from the runs themselves: from 390 MiB,
// where the runtime cannot start, up in steps of 128 MiB and back by halves to
// within 16 MiB of the limit it starts under with room to compile; that leaves
// less room than the workload needs all told (each run compiles into an empty
// cache of its own), so it is refused with its figures before any of it reaches
// the runtime. Raised by what the refusal says is missing, the limit holds the
// whole workload, its kernels compiled from an empty cache included. Once, the
// reference BLAS let the runtime start under 800000 KiB and the first workload
// then aborted in the runtime, or hung compiling from an empty cache; and near
// the limit at which it starts, OpenBLAS's runs started it in the trial process
// and then ended in it ("PTHREAD ERROR in pthread_scheduler_init", abort).
TEST(AddressSpaceTest, OpenCLWorkloadsAreRefusedOrRunButNeverEndInsideTheRuntime) {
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

  const std::string cannot_start =
      "The OpenCL runtime could not start under the address-space limit (ulimit -v) of ";
  long limit_mib = 390;
  int status = run_compute(dir, limit_mib, "3", "c.qk4", &output);
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(
      output.find(cannot_start + "390 MiB and leave the 256 MiB it needs for compiling kernels: "),
      std::string::npos)
      << output;
  EXPECT_EQ(output.find("no compute device"), std::string::npos) << output;
  long failed_mib = limit_mib;
  while (output.find(cannot_start) != std::string::npos && limit_mib < 16 * 1024) {
    failed_mib = limit_mib;
    limit_mib += 128;
    status = run_compute(dir, limit_mib, "3", "c.qk4", &output);
  }
  // Closer to where the runtime starts, so that the room left is the start's
  // margin and little more: less than the workload needs all told.
  while (limit_mib - failed_mib > 16 && output.find(cannot_start) == std::string::npos) {
    const long middle = (failed_mib + limit_mib) / 2;
    std::string closer;
    const int closer_status = run_compute(dir, middle, "3", "c.qk4", &closer);
    if (closer.find(cannot_start) != std::string::npos) {
      failed_mib = middle;
    } else {
      limit_mib = middle;
      status = closer_status;
      output = closer;
    }
  }
  SCOPED_TRACE("the runtime starts under " + std::to_string(limit_mib) + " MiB");
  ASSERT_EQ(output.find(cannot_start), std::string::npos) << output;
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(output.find("Workload Sobel would need "), std::string::npos) << output;
  EXPECT_NE(output.find("), but the address-space limit (ulimit -v) of "), std::string::npos)
      << output;
  EXPECT_GE(mebibytes_after(output, " leaves "), 0) << output;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/c.qk4"));

  // The Metal-style layer on its OpenCL backing is refused the same way: its
  // workload, or (as it maps a little more before its runtime starts) the
  // runtime itself, is named, never a machine without a device.
  std::string metal;
  EXPECT_EQ(run_limited(dir, limit_mib * 1024,
                        {"--compute", "--compute-api-id", "2", "--workload", "203", "--iterations",
                         "1", "--save", "m.qk4"},
                        &metal, "QUILLMARK_METAL_BACKING=opencl timeout -s KILL 240"),
            1)
      << metal;
  EXPECT_TRUE(metal.find("Workload Sobel would need ") != std::string::npos ||
              metal.find(cannot_start) != std::string::npos)
      << metal;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/m.qk4"));

  // What a refusal says is missing, and a little for the program's own figures
  // moving between runs, is enough: a refusal before the workload is made
  // knows only the compiler's part, so a second may follow with the whole
  // need, and then the workload runs, its kernels compiled from an empty cache.
  for (int round = 0; round < 3 && status == 1; ++round) {
    ASSERT_NE(output.find("Workload Sobel would need "), std::string::npos) << output;
    const long need = mebibytes_after(
        output, output.find("would need at least ") != std::string::npos ? "would need at least "
                                                                         : "would need ");
    const long room = mebibytes_after(output, " leaves ");
    ASSERT_GT(need, room) << output;
    limit_mib += need - room + 64;
    SCOPED_TRACE("raised to " + std::to_string(limit_mib) + " MiB");
    status = run_compute(dir, limit_mib, "3", "f.qk4", &output);
  }
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("would need"), std::string::npos) << output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/f.qk4")) << output;
}

}  // namespace
