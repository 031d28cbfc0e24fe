// The CUDA loader and device functions against the fake driver of tests/fakes.
// The loader decides once per process, so every scenario runs in a fresh process
// (a re-executed death test) that reports through its exit status and, on a
// failed check, a message on standard error. The device-memory owner's rule
// (it never moves) is checked when this file compiles.
#include "ferrite/cuda/cuda_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "ferrite/cuda/device_memory.h"
#include "fresh_process.h"
#include "log_capture.h"

namespace {

// How often the loaded fake answered an entry point.
int fake_calls(const char* library, const char* entry) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return -1;
  auto calls = reinterpret_cast<int (*)(const char*)>(dlsym(handle, "qm_fake_cuda_calls"));
  const int n = calls ? calls(entry) : -1;
  dlclose(handle);
  return n;
}

TEST(CUDALoaderDeathTest, MissingLibraryFailsOnceAndForAll) {
  EXPECT_IN_FRESH_PROCESS({
    set_cuda_library_path("/nonexistent/libqm_no_cuda.so.1");
    LogCapture log;
    CHILD_CHECK(!initialize_cuda());
    CHILD_CHECK(log.count("WARNING", "Cannot find or load CUDA library.") == 1);
    CHILD_CHECK(!initialize_cuda());
    CHILD_CHECK(available_cuda_devices().empty());
    CHILD_CHECK(!is_valid_cuda_device({1, 0, 0}));
    CHILD_CHECK(log.lines().size() == 1);
    CHILD_CHECK(resolved_cuda_entry_points() == 0);
    // Entry points called without a driver answer instead of jumping through null.
    int count = 0;
    CHILD_CHECK(cuDeviceGetCount(&count) == CUDA_ERROR_NOT_INITIALIZED);
  });
}

TEST(CUDALoaderDeathTest, LibraryMissingTheLastEntryPoint) {
  EXPECT_IN_FRESH_PROCESS({
    set_cuda_library_path(QM_FAKE_CUDA_NO_LAST_LIBRARY);
    LogCapture log;
    CHILD_CHECK(!initialize_cuda());
    CHILD_CHECK(resolved_cuda_entry_points() == 193);
    CHILD_CHECK(ptr_cuLinkAddData != nullptr && ptr_cuLinkAddFile == nullptr);
    CHILD_CHECK(log.count("FATAL", "Failed to load cuLinkAddFile_v2: ") == 1);
    CHILD_CHECK(fake_calls(QM_FAKE_CUDA_NO_LAST_LIBRARY, "cuInit") == 0);
    CHILD_CHECK(!initialize_cuda());
    CHILD_CHECK(log.lines().size() == 1);
  });
}

TEST(CUDALoaderDeathTest, LibraryMissingTheFirstEntryPoint) {
  EXPECT_IN_FRESH_PROCESS({
    set_cuda_library_path(QM_FAKE_CUDA_NO_FIRST_LIBRARY);
    LogCapture log;
    CHILD_CHECK(!initialize_cuda());
    CHILD_CHECK(resolved_cuda_entry_points() == 0);
    CHILD_CHECK(log.count("FATAL", "Failed to load cuGetErrorString: ") == 1);
  });
}

TEST(CUDALoaderDeathTest, CuInitFailureIsPermanentWithOneFatalLine) {
  EXPECT_IN_FRESH_PROCESS({
    setenv("QM_FAKE_CUDA_INIT_RESULT", "100", 1);
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    LogCapture log;
    CHILD_CHECK(!initialize_cuda());
    CHILD_CHECK(log.lines().size() == 1);
    CHILD_CHECK(log.count("FATAL", "] no CUDA-capable device is detected") == 1);
    // Even a driver that would now succeed is not asked again.
    setenv("QM_FAKE_CUDA_INIT_RESULT", "0", 1);
    CHILD_CHECK(!initialize_cuda());
    CHILD_CHECK(fake_calls(QM_FAKE_CUDA_LIBRARY, "cuInit") == 1);
    CHILD_CHECK(available_cuda_devices().empty());
    CHILD_CHECK(log.lines().size() == 1);
  });
}

TEST(CUDALoaderDeathTest, CuInitFailureWithoutDescriptionWritesNothing) {
  EXPECT_IN_FRESH_PROCESS({
    setenv("QM_FAKE_CUDA_INIT_RESULT", "100", 1);
    setenv("QM_FAKE_CUDA_ERROR_STRING_RESULT", "1", 1);
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    LogCapture log;
    CHILD_CHECK(!initialize_cuda());
    CHILD_CHECK(log.lines().empty());
  });
}

TEST(CUDADevicesDeathTest, CapabilityOneZeroIsRefusedAndTheListIsScannedOnce) {
  EXPECT_IN_FRESH_PROCESS({
    setenv("QM_FAKE_CUDA_DEVICES", "1.0,3.0", 1);
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    CHILD_CHECK(initialize_cuda());
    CHILD_CHECK(resolved_cuda_entry_points() == 194);
    const std::vector<ComputeDevice> first = available_cuda_devices();
    CHILD_CHECK(first.size() == 1);
    CHILD_CHECK((first[0] == ComputeDevice{1, 0, 1}));
    const int counts = fake_calls(QM_FAKE_CUDA_LIBRARY, "cuDeviceGetCount");
    CHILD_CHECK(available_cuda_devices() == first);
    CHILD_CHECK(fake_calls(QM_FAKE_CUDA_LIBRARY, "cuDeviceGetCount") == counts);
    CHILD_CHECK(cuda_device_description({1, 0, 1}) == "Fake CUDA Device 1 (sm_30)");
    CHILD_CHECK(cuda_device({1, -1, 1}) == 1);
    // A refused device whose ordinal the driver accepts is still named, after
    // the soft assertions.
    LogCapture log;
    CHILD_CHECK(cuda_device_description({1, 0, 0}) == "Fake CUDA Device 0 (sm_10)");
    CHILD_CHECK(log.count("FATAL", "Assert failed: is_valid_cuda_device(compute_device). ") == 2);
  });
}

TEST(CUDADevicesDeathTest, ValidityOfIndexesAndPlatforms) {
  EXPECT_IN_FRESH_PROCESS({
    setenv("QM_FAKE_CUDA_DEVICES", "7.5", 1);
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    CHILD_CHECK(is_valid_cuda_device({1, -1, -1}));
    CHILD_CHECK(is_valid_cuda_device({1, 0, 0}));
    CHILD_CHECK(!is_valid_cuda_device({1, 1, 0}));
    CHILD_CHECK(!is_valid_cuda_device({1, 0, 1}));
    CHILD_CHECK(!is_valid_cuda_device({3, 0, 0}));
    // A failing count is "no device", not an error.
    setenv("QM_FAKE_CUDA_COUNT_RESULT", "3", 1);
    CHILD_CHECK(!is_valid_cuda_device({1, 0, 0}));
    CHILD_CHECK(available_cuda_devices().empty());
  });
}

TEST(CUDADevicesDeathTest, OrdinalTheDriverRefusesThrowsCUDAError) {
  EXPECT_IN_FRESH_PROCESS({
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    LogCapture log;
    bool thrown = false;
    try {
      is_valid_cuda_device({1, 0, -2});
    } catch (const CUDAError& error) {
      thrown = true;
      CHILD_CHECK(error.err() == CUDA_ERROR_INVALID_DEVICE);
      CHILD_CHECK(std::string(error.what()) == "cuDeviceGet(&device, device_id)");
      CHILD_CHECK(error.err_str() == "invalid device ordinal");
    }
    CHILD_CHECK(thrown);
    CHILD_CHECK(log.count("WARNING", "cuDeviceGet(&device, device_id) returned 101") == 1);
  });
}

TEST(CUDADevicesDeathTest, ModuleOfAMissingAssetFailsBeforeTheDriver) {
  EXPECT_IN_FRESH_PROCESS({
    set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
    CHILD_CHECK(initialize_cuda());
    bool thrown = false;
    try {
      cuda_module("workload/cuda/qm_no_such_module");
    } catch (const CUDAError&) {
      CHILD_CHECK(false);
    } catch (const std::runtime_error&) {
      thrown = true;
    }
    CHILD_CHECK(thrown);
    CHILD_CHECK(fake_calls(QM_FAKE_CUDA_LIBRARY, "cuModuleLoadData") == 0);
  });
}

// Kernel argument lists hold the address of a block's handle, so a block never
// leaves its owner: it can be neither copied nor moved (a moved-from owner
// would leave its lists pointing at a handle that no longer holds the block),
// only exchanged with another owner's.
static_assert(!std::is_copy_constructible<CUDADeviceMemory>::value &&
                  !std::is_copy_assignable<CUDADeviceMemory>::value &&
                  !std::is_move_constructible<CUDADeviceMemory>::value &&
                  !std::is_move_assignable<CUDADeviceMemory>::value,
              "a CUDADeviceMemory stays with its owner");

TEST(CUDAErrorTest, CarriesTheCallTextItWasGiven) {
  static const char kCall[] = "cuDeviceGet(&device, device_id)";
  LogCapture log;
  CUDAError error(CUDA_ERROR_INVALID_DEVICE, kCall);
  EXPECT_EQ(error.what(), kCall);
  EXPECT_EQ(error.err(), CUDA_ERROR_INVALID_DEVICE);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
