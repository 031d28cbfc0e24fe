// The executing fake CUDA driver as the CUDA workload tests see it: its test
// queries (launch records, bytes copied, live allocations, context references),
// bound once per process, the device setting the suites share, a scoped
// environment variable for the driver's failure controls, and the suites'
// common fixture.
#ifndef TESTS_QUILLMARK_WORKLOAD_CUDA_FAKE_CUDA_DRIVER_H_
#define TESTS_QUILLMARK_WORKLOAD_CUDA_FAKE_CUDA_DRIVER_H_

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "ferrite/cuda/cuda_library.h"
#include "quillmark/workload/cuda/cuda_workload.h"

namespace test_support {

// 256 threads per block, 48 KiB of shared memory per block, warps of 32.
constexpr char kFakeCUDAAttributes[] =
    "1=256,2=256,3=256,4=64,5=2147483647,6=65535,7=65535,8=49152,10=32";

struct FakeCUDALaunch {
  std::string name;
  quillmark::BlockSize grid;
  quillmark::BlockSize block;
  unsigned shared;
};

class FakeCUDADriver {
 public:
  // Selects one sm_75 device with kFakeCUDAAttributes, loads the fake driver
  // and binds its queries. Call from SetUpTestSuite; fails the test on error.
  void load() {
    setenv("QM_FAKE_CUDA_DEVICES", "7.5", 1);
    setenv("QM_FAKE_CUDA_ATTRIBUTES", kFakeCUDAAttributes, 1);
    unsetenv("QM_FAKE_CUDA_ATTRIBUTE_DEFAULT");
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    ASSERT_TRUE(initialize_cuda());
    void* handle = dlopen(QM_FAKE_CUDA_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    bind(handle, "qm_fake_cuda_calls", &calls_);
    bind(handle, "qm_fake_cuda_launch_count", &launch_count_);
    bind(handle, "qm_fake_cuda_launch", &launch_);
    bind(handle, "qm_fake_cuda_clear_launches", &clear_launches_);
    bind(handle, "qm_fake_cuda_bytes", &bytes_);
    bind(handle, "qm_fake_cuda_live_allocations", &live_allocations_);
    bind(handle, "qm_fake_cuda_context_references", &context_references_);
  }

  // Every launch since the last clear_launches, in order.
  std::vector<FakeCUDALaunch> launches() const {
    std::vector<FakeCUDALaunch> all;
    for (int i = 0; i < launch_count_(); ++i) {
      char name[64];
      unsigned grid[3];
      unsigned block[3];
      unsigned shared = 0;
      launch_(i, name, sizeof name, grid, block, &shared);
      all.push_back(
          {name,
           {static_cast<int>(grid[0]), static_cast<int>(grid[1]), static_cast<int>(grid[2])},
           {static_cast<int>(block[0]), static_cast<int>(block[1]), static_cast<int>(block[2])},
           shared});
    }
    return all;
  }
  void clear_launches() const { clear_launches_(); }
  // How many times the driver entry point `name` was called since the process began.
  int calls(const char* name) const { return calls_(name); }
  // Bytes copied to the device (to_device true) or back, since the process began.
  unsigned long long bytes(bool to_device) const { return bytes_(to_device ? 1 : 0); }
  int live_allocations() const { return live_allocations_(); }
  int context_references(int device) const { return context_references_(device); }

 private:
  template <typename T>
  static void bind(void* handle, const char* name, T* function) {
    *function = reinterpret_cast<T>(dlsym(handle, name));
    ASSERT_NE(*function, nullptr) << name;
  }

  int (*calls_)(const char*) = nullptr;
  int (*launch_count_)() = nullptr;
  int (*launch_)(int, char*, int, unsigned*, unsigned*, unsigned*) = nullptr;
  void (*clear_launches_)() = nullptr;
  unsigned long long (*bytes_)(int) = nullptr;
  int (*live_allocations_)() = nullptr;
  int (*context_references_)(int) = nullptr;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// The fixture of the CUDA workload suites: the fake driver loaded once per
// suite, a CUDA device in the options, the launch record cleared, and a check
// that every test leaves the driver as it found it (no buffer, no context).
// A suite that registers inputs defines its own SetUpTestSuite and calls
// load_driver() first.
class FakeCUDAWorkloadTest : public testing::Test {
 protected:
  static FakeCUDADriver& driver() {
    static FakeCUDADriver fake;
    return fake;
  }
  static void load_driver() { driver().load(); }
  static void SetUpTestSuite() { load_driver(); }

  void SetUp() override {
    options_.compute_device = {kComputeAPICUDA, 0, 0};
    options_.iterations = 3;
    driver().clear_launches();
    live_allocations_ = driver().live_allocations();
  }

  void TearDown() override {
    EXPECT_EQ(driver().live_allocations(), live_allocations_);
    EXPECT_EQ(driver().context_references(0), 0);
  }

  quillmark::WorkloadOptions options_;
  int live_allocations_ = 0;  // buffers the driver holds when a test starts
};

}  // namespace test_support

#endif  // TESTS_QUILLMARK_WORKLOAD_CUDA_FAKE_CUDA_DRIVER_H_
