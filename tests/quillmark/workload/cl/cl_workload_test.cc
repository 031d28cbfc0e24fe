// The OpenCL workload base on the registered OpenCL device (pocl's CPU device on
// our machines; the tests skip when there is none): global-size padding, the
// dispatch records, the tuner's choice and its handling of failing candidates,
// and where the kernel source comes from. The tuner is given a short candidate
// list: on pocl every new work-group size compiles anew.
#include "quillmark/workload/cl/cl_workload.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ferrite/cl/device_memory.h"
#include "ferrite/cl/exception.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/log_capture.h"
#include "quillmark/workload/test_assets.h"

namespace quillmark {
namespace {

// The kernel includes a shared piece through a partial, as archive kernels may.
const char kFillSource[] =
    "{{>test/cl/fill-scale.cl}}\n"
    "__kernel void fill(__global int* out, int n) {\n"
    "  const int i = get_global_id(0);\n"
    "  if (i < n) out[i] = i * SCALE;\n"
    "}\n";
// The partial that kFillSource pulls in sets SCALE to 3, so each element i ends up as 3 * i, e.g.
// 2997 at index 999 and -21 at index 7 in the override test.
const char kFillScale[] = "#define SCALE 3\n";

// Picks the first listed OpenCL device and returns false when the list is empty, so the fixture
// can skip instead of fail.
bool opencl_device(ferrite::Device* device) {
  // The last argument 0 keeps any value already set in the environment; "all" is only the default.
  setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 0);
  const std::vector<ComputeDevice> devices = ferrite::available_opencl_devices();
  if (devices.empty()) return false;
  *device = ferrite::opencl_device(devices.front());
  return true;
}

// One padded 1-D kernel that fills n ints. Tests choose which candidates the
// tuner keeps and which dispatches fail.
class FillWorkload : public CLWorkload {
 public:
  // Builds from the asset name that SetUpTestSuite registers, so a FillWorkload must not be made
  // before the suite is set up. With optimize on, the record starts with local size {0, 0, 0} and
  // {8, 1, 1} is dropped; with it off, {8, 1, 1} is kept.
  FillWorkload(const WorkloadOptions* options, size_t n, bool pad = true, bool optimize = true)
      : CLWorkload(options), n_(static_cast<int32_t>(n)) {
    program_ = build_program("test/cl/fill.cl", "");
    add_kernel("fill", pad, optimize, {8, 1, 1});
    // The output buffer holds 4096 ints. read_back reads n of them, so n must stay at or below
    // 4096. Padded work-items past n write nothing because of the kernel's own bound check.
    out_ = ferrite::DeviceBuffer<int32_t>(context_, 4096, CL_MEM_READ_WRITE);
  }

  WorkloadUnit units() const override { return kUnitElementsSec; }
  // This is what result().work reports, e.g. 1000 for FillWorkload(&options_, 1000).
  uint64_t compute_work() const override { return static_cast<uint64_t>(n_); }
  // Every call resets global_size to n. That is why the record reads 1000 again after tuning,
  // until a later dispatch pads it.
  void setup_kernel(ferrite::Kernel& kernel) override {
    CLKernelConfig& config = get_kernel_config(kernel);
    config.dimensions = 1;
    config.global_size = {static_cast<size_t>(n_), 1, 1};
    kernel.set_argument(0, out_);
    kernel.set_argument(1, sizeof n_, &n_);
    ++setups;
  }
  // Moves no bytes. It only counts calls, so the tuner test can check for exactly one upload.
  uint64_t upload() override {
    ++uploads;
    return 0;
  }
  // When keep is set, it alone decides: a candidate is skipped when keep rejects it. Otherwise the
  // base class's rule applies.
  bool skip_local_size(const std::string& name, LocalSize local) override {
    if (keep) return !keep(local);
    return CLWorkload::skip_local_size(name, local);
  }
  // The local size is recorded before the failure check, so a failed dispatch still appears in
  // dispatched. The count passed to fail includes this dispatch.
  ferrite::Event run_kernel(ferrite::Kernel& kernel, LocalSize& local) override {
    dispatched.push_back(local);
    if (fail && fail(local, dispatched.size())) {
      // The thrown error imitates a failed enqueue. The tuner's error log then names
      // "clEnqueueNDRangeKernel".
      throw ferrite::RuntimeError(CL_INVALID_WORK_GROUP_SIZE, "clEnqueueNDRangeKernel");
    }
    return CLWorkload::run_kernel(kernel, local);
  }

  // The read is blocking (CL_TRUE), so values are complete on return. Any OpenCL error becomes a
  // RuntimeError.
  std::vector<int32_t> read_back() {
    std::vector<int32_t> values(static_cast<size_t>(n_));
    const cl_int err =
        clEnqueueReadBuffer(queue_.handle(), out_.handle(), CL_TRUE, 0,
                            values.size() * sizeof(int32_t), values.data(), 0, nullptr, nullptr);
    if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clEnqueueReadBuffer");
    return values;
  }
  // Refers to the record of the first kernel, which is the only one FillWorkload adds.
  CLKernelConfig& config() { return get_kernel_config(kernels_.front()); }

  // Returns true for local sizes the tuner may try. Left empty, it does not affect the choice.
  std::function<bool(const LocalSize&)> keep;
  // Called with the local size and the dispatch's number (1 = the warm-up).
  std::function<bool(const LocalSize&, size_t)> fail;
  // Every local size passed to run_kernel, in dispatch order, including ones that then threw.
  std::vector<LocalSize> dispatched;
  int setups = 0;
  int uploads = 0;

 private:
  // Kept as int32_t because it is passed by its own size to the kernel's `int n` argument.
  int32_t n_;
  ferrite::DeviceBuffer<int32_t> out_;
};

// Limits tuning to widths of 32 or less, which keeps the candidate list and the pocl recompiles
// short.
bool small_candidate(const LocalSize& local) { return local[0] <= 32; }

class CLWorkloadTest : public testing::Test {
 protected:
  // Runs once per suite. Both the kernel and its partial are looked up by these names when a
  // FillWorkload is built.
  static void SetUpTestSuite() {
    testing_assets::register_bytes("test/cl/fill.cl", kFillSource);
    testing_assets::register_bytes("test/cl/fill-scale.cl", kFillScale);
  }
  void SetUp() override {
    if (!opencl_device(&options_.opencl_device)) GTEST_SKIP() << "no OpenCL device";
    // With two iterations, run() leaves one entry in result().runtimes.
    options_.iterations = 2;
  }

  WorkloadOptions options_;
};

// Each case rounds each component up to a multiple of the local one. For example, 1921 by 16 gives
// 1936 (121 × 16) and 1081 by 16 gives 1088 (68 × 16). A local component of 0 leaves the global
// one as it is.
TEST(PadGlobalSizeTest, RaisesEachComponentToAMultiple) {
  const struct {
    LocalSize global, local, padded;
  } cases[] = {
      {{1000, 1, 1}, {64, 1, 1}, {1024, 1, 1}},
      {{1024, 1, 1}, {64, 1, 1}, {1024, 1, 1}},  // a multiple stays
      {{1000, 1, 1}, {0, 0, 0}, {1000, 1, 1}},   // no local size: unchanged
      {{1920, 1080, 1}, {64, 4, 1}, {1920, 1080, 1}},
      {{1921, 1081, 1}, {16, 16, 1}, {1936, 1088, 1}},
      {{100, 7, 1}, {8, 0, 1}, {104, 7, 1}},  // a zero component divides nothing
      {{1, 1, 1}, {4096, 1, 1}, {4096, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pad_global_size(c.global, c.local), c.padded)
        << c.global[0] << "x" << c.global[1] << " by " << c.local[0] << "x" << c.local[1];
  }
}

// The first padded dispatch writes its global size back into the record: 1000 by 64 gives 1024 (16
// × 64). Later dispatches with other local sizes leave the record at 1024.
TEST_F(CLWorkloadTest, PaddedGlobalSizeIsStoredBackAndStays) {
  FillWorkload workload(&options_, 1000);
  workload.setup_kernel(workload.kernels().front());
  LocalSize local = {64, 1, 1};
  workload.run_kernel(workload.kernels().front(), local).wait();
  EXPECT_EQ(workload.config().global_size, (LocalSize{1024, 1, 1}));
  for (LocalSize later : {LocalSize{16, 1, 1}, LocalSize{256, 1, 1}}) {
    workload.run_kernel(workload.kernels().front(), later).wait();
    EXPECT_EQ(workload.config().global_size, (LocalSize{1024, 1, 1}));
  }
  // The kernel's own bound check keeps the padding work-items out of the data.
  const std::vector<int32_t> values = workload.read_back();
  // ASSERT stops at the first wrong element instead of reporting up to 1000.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(values[i], 3 * i) << i;
}

// Two ways of leaving the global size alone: padding on but no local size, or a local size with
// padding off.
TEST_F(CLWorkloadTest, NoLocalSizeOrNoPadFlagLeavesTheGlobalSize) {
  for (bool pad : {true, false}) {
    FillWorkload workload(&options_, 1000, pad);
    workload.setup_kernel(workload.kernels().front());
    // 1000 is a multiple of 8, so OpenCL 1.2 accepts the unpadded launch.
    LocalSize local = pad ? LocalSize{0, 0, 0} : LocalSize{8, 1, 1};
    workload.run_kernel(workload.kernels().front(), local).wait();
    EXPECT_EQ(workload.config().global_size, (LocalSize{1000, 1, 1})) << pad;
  }
}

// Shows that the {8, 1, 1} passed to add_kernel only survives when optimization is off.
TEST_F(CLWorkloadTest, AddKernelKeepsAGivenLocalSizeOnlyWithoutTuning) {
  FillWorkload tuned(&options_, 10);
  EXPECT_EQ(tuned.config().local_size, (LocalSize{0, 0, 0}));
  EXPECT_TRUE(tuned.config().pad);
  EXPECT_EQ(tuned.kernels().size(), 1u);
  EXPECT_EQ(tuned.kernels().front().get_function_name(), "fill");
  FillWorkload fixed(&options_, 10, false, false);
  EXPECT_EQ(fixed.config().local_size, (LocalSize{8, 1, 1}));
  EXPECT_FALSE(fixed.config().pad);
  // worker() dispatches with the record's local size.
  fixed.setup_kernel(fixed.kernels().front());
  // Set directly to 16, a multiple of the fixed 8, so the unpadded dispatch is accepted.
  fixed.config().global_size = {16, 1, 1};
  fixed.worker(0);
  EXPECT_EQ(fixed.dispatched, (std::vector<LocalSize>{{8, 1, 1}}));
}

// Counting example: with 4 kept candidates there are 13 dispatches (1 + 3 × 4), 14 setup_kernel
// calls, one upload, and 4 "testing" lines.
TEST_F(CLWorkloadTest, TunerTimesTheCandidatesAndPicksOne) {
  LogCapture log;
  FillWorkload workload(&options_, 1000);
  workload.keep = small_candidate;
  ASSERT_TRUE(workload.optimize_local_sizes());
  ASSERT_GE(workload.dispatched.size(), 4u);
  // One warm-up with the first candidate, then three dispatches per candidate.
  const size_t candidates = (workload.dispatched.size() - 1) / 3;
  EXPECT_EQ(workload.dispatched.size(), 1 + 3 * candidates);
  EXPECT_EQ(workload.dispatched[0], workload.dispatched[1]);
  EXPECT_EQ(workload.uploads, 1);
  EXPECT_EQ(workload.setups, 1 + 1 + 3 * static_cast<int>(candidates));
  const LocalSize chosen = workload.config().local_size;
  EXPECT_TRUE(small_candidate(chosen));
  EXPECT_NE(chosen[0], 0u);
  EXPECT_EQ(log.count("INFO", "fill: testing { "), static_cast<int>(candidates));
  std::ostringstream using_line;
  // The expected line holds the chosen width followed by "1, 1, }", the format in which the tuner
  // prints a local size.
  using_line << "fill: using { " << chosen[0] << ", 1, 1, } ";
  EXPECT_EQ(log.count("INFO", using_line.str()), 1);
  // The iterations start from the set-up size, padded to the winner only.
  EXPECT_EQ(workload.config().global_size, (LocalSize{1000, 1, 1}));
  // One worker dispatch pads the stored 1000 to the chosen size, e.g. to 1024 for 32.
  workload.worker(0);
  EXPECT_EQ(workload.config().global_size, pad_global_size({1000, 1, 1}, chosen));
  const std::vector<int32_t> values = workload.read_back();
  EXPECT_EQ(values[999], 2997);
}

// Three candidates are kept. The second one throws on every dispatch after the warm-up, so it is
// logged once as an error and never chosen. Only the other two produce "testing" lines.
TEST_F(CLWorkloadTest, FailingCandidateIsLoggedAndSkipped) {
  LogCapture log;
  FillWorkload workload(&options_, 1000);
  std::vector<LocalSize> kept;  // the first three candidates
  workload.keep = [&](const LocalSize& local) {
    // Once three sizes are accepted, every later one is refused, so the tuner sees exactly three.
    if (kept.size() == 3) return false;
    kept.push_back(local);
    return true;
  };
  // The second candidate fails every time it is dispatched after the warm-up.
  workload.fail = [&](const LocalSize& local, size_t n) { return n > 1 && local == kept.at(1); };
  ASSERT_TRUE(workload.optimize_local_sizes());
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_NE(workload.config().local_size, kept[1]);
  std::ostringstream failed;
  failed << "fill: optimization failed for size { " << kept[1][0] << ", 1, 1, }";
  EXPECT_EQ(log.count("ERROR", failed.str()), 1);
  EXPECT_EQ(log.count("ERROR", "clEnqueueNDRangeKernel"), 1);
  EXPECT_EQ(log.count("INFO", "fill: testing { "), 2);
}

// Only the warm-up (dispatch 1) succeeds. The tuner then falls back to the first candidate and
// reports the largest double as its time, since none was measured.
TEST_F(CLWorkloadTest, EveryCandidateFailingUsesTheFirst) {
  LogCapture log;
  FillWorkload workload(&options_, 1000);
  workload.keep = small_candidate;
  workload.fail = [](const LocalSize&, size_t n) { return n > 1; };
  ASSERT_TRUE(workload.optimize_local_sizes());
  EXPECT_EQ(workload.config().local_size, workload.dispatched.front());
  std::ostringstream using_line;
  using_line << "fill: using { " << workload.dispatched.front()[0] << ", 1, 1, } "
             << std::numeric_limits<double>::max() << "s";
  EXPECT_EQ(log.count("INFO", using_line.str()), 1);
}

// With every size refused, the tuner throws out_of_range naming the kernel before any dispatch is
// made.
TEST_F(CLWorkloadTest, NoCandidateLeftEndsTheTunerNamingTheKernel) {
  FillWorkload workload(&options_, 1000);
  workload.keep = [](const LocalSize&) { return false; };
  try {
    workload.optimize_local_sizes();
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "kernel fill has no work-group size to try");
  }
  EXPECT_TRUE(workload.dispatched.empty());
}

// A full run() with the short candidate list: output validated, work equal to n, and one runtime
// for two iterations.
TEST_F(CLWorkloadTest, RunValidatesAndCountsTheWork) {
  FillWorkload workload(&options_, 1000);
  workload.keep = small_candidate;
  workload.run();
  EXPECT_TRUE(workload.result().valid);
  EXPECT_EQ(workload.result().work, 1000u);
  EXPECT_EQ(workload.result().runtimes.size(), 1u);
}

// Writes override sources to temporary files and deletes all of them in TearDown.
class KernelSourceTest : public CLWorkloadTest {
 protected:
  std::string write_source(const std::string& text) {
    // mkstemp replaces the XXXXXX in place with a unique name and creates the file. The descriptor
    // is closed, and the text is written through a stream.
    char name[] = "/tmp/qm_cl_source_XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(name, std::ios::binary) << text;
    paths_.push_back(name);
    return name;
  }
  void TearDown() override {
    for (const std::string& path : paths_) std::remove(path.c_str());
  }

  std::vector<std::string> paths_;
};

// The override file replaces fill.cl but still uses the registered partial, so SCALE stays 3 and
// out[7] is -7 × 3 = -21.
TEST_F(KernelSourceTest, OverrideFileReplacesTheArchiveSource) {
  options_.kernel_source_path = write_source(
      "{{>test/cl/fill-scale.cl}}\n"
      "__kernel void fill(__global int* out, int n) {\n"
      "  const int i = get_global_id(0);\n"
      "  if (i < n) out[i] = -i * SCALE;\n"
      "}\n");
  FillWorkload workload(&options_, 100);
  workload.setup_kernel(workload.kernels().front());
  LocalSize local = {0, 0, 0};
  workload.run_kernel(workload.kernels().front(), local).wait();
  EXPECT_EQ(workload.read_back()[7], -21);
}

// Three construction failures with distinct errors: an unreadable path gives runtime_error, a
// syntax error gives BuildError with a non-empty build log, and a program without "fill" gives
// RuntimeError from clCreateKernel.
TEST_F(KernelSourceTest, UnreadableOrBrokenSourceFailsConstruction) {
  options_.kernel_source_path = "/nonexistent/qm/kernel.cl";
  EXPECT_THROW(FillWorkload(&options_, 100), std::runtime_error);

  LogCapture log;
  options_.kernel_source_path = write_source("__kernel void fill(__global int* out) { oops }\n");
  try {
    FillWorkload workload(&options_, 100);
    ADD_FAILURE() << "built a broken kernel";
  } catch (const ferrite::BuildError& e) {
    EXPECT_STREQ(e.what(), "clBuildProgram");
    EXPECT_FALSE(e.log().empty());
  }

  options_.kernel_source_path = write_source("__kernel void other(__global int* out) {}\n");
  try {
    FillWorkload workload(&options_, 100);
    ADD_FAILURE() << "found a kernel the program lacks";
  } catch (const ferrite::RuntimeError& e) {
    EXPECT_STREQ(e.what(), "clCreateKernel");
  }
}

}  // namespace
}  // namespace quillmark
