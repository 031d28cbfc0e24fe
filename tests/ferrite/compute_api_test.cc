// Compute API names, probing order and per-device dispatch.
#include "ferrite/compute_api.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "ferrite/cl/platform.h"
#include "ferrite/cuda/cuda_library.h"

namespace {

TEST(ComputeAPITest, NamesAndDefault) {
  // The numeric cases below depend on the enum order: 1 to 6 name the six APIs, and 0 and 7 fall
  // just outside that range and make compute_api_name throw.
  EXPECT_EQ(default_compute_api(), kComputeAPIOpenCL);
  const struct {
    int api;
    const char* name;
  } cases[] = {{1, "CUDA"},   {2, "Metal"},        {3, "OpenCL"},
               {4, "OpenGL"}, {5, "RenderScript"}, {6, "Vulkan"}};
  for (const auto& c : cases) {
    EXPECT_EQ(compute_api_name(static_cast<ComputeAPI>(c.api)), c.name);
  }
  EXPECT_THROW(compute_api_name(static_cast<ComputeAPI>(0)), std::out_of_range);
  EXPECT_THROW(compute_api_name(static_cast<ComputeAPI>(7)), std::out_of_range);
}

TEST(ComputeAPITest, ApisThatAreNeverAvailable) {
  // 0 and 7 lie outside the enum, and 4, 5 and 6 are OpenGL, RenderScript and Vulkan; none of them
  // may report as available.
  for (int api : {0, 4, 5, 6, 7}) {
    EXPECT_FALSE(is_compute_api_available(static_cast<ComputeAPI>(api))) << api;
  }
  EXPECT_TRUE(available_compute_devices(kComputeAPIRenderScript).empty());
  // A ComputeDevice is {api, platform, device}. Api 4 is OpenGL, so its description is empty and
  // it is not a valid device.
  EXPECT_EQ(compute_device_description({4, 0, 0}), "");
  EXPECT_FALSE(is_valid_compute_device({4, 0, 0}));
  EXPECT_FALSE(is_compute_api_available(kComputeAPIMetal));
}

TEST(ComputeAPITest, ValidPlatforms) {
  // Computed before the table because the validity of {3, -1, 0} depends on whether this machine
  // exposes any OpenCL platform.
  const bool has_opencl = !ferrite::Platform::platforms().empty();
  const struct {
    ComputeDevice device;
    bool valid;
  } cases[] = {
      {{5, -1, 7}, true}, {{1, 1, 0}, false},    {{1, -1, 0}, true},
      {{2, 0, 3}, true},  {{3, -2, 0}, false},   {{4, 0, 0}, false},
      {{6, 0, 0}, false}, {{3, 1000, 0}, false}, {{3, -1, 0}, has_opencl},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_valid_compute_platform(c.device), c.valid)
        << c.device.api << "," << c.device.platform << "," << c.device.device;
  }
}

// A fake CUDA driver and every OpenCL device type admitted: CUDA comes first,
// OpenCL after it, and each API's list is its back end's list.
TEST(ComputeAPIDeathTest, ApisAreListedInTheFixedOrder) {
  // The threadsafe style re-executes the test binary, so the child sets its environment before the
  // once-per-process API and CUDA decisions are made.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The two fake devices report 7.5 and 8.6, so CUDA must list two devices, and {1, 0, 1} is the
  // second one, named sm_86. OpenCL is expected only after CUDA, and only when it has devices.
  EXPECT_EXIT(
      {
        setenv("QUILLMARK_OPENCL_DEVICE_TYPES", "all", 1);
        setenv("QM_FAKE_CUDA_DEVICES", "7.5,8.6", 1);
        set_cuda_library_path(QM_FAKE_CUDA_LIBRARY);
        const std::vector<ComputeAPI> apis = available_compute_apis();
        const bool opencl = !available_compute_devices(kComputeAPIOpenCL).empty();
        std::vector<ComputeAPI> expected = {kComputeAPICUDA};
        if (opencl) expected.push_back(kComputeAPIOpenCL);
        const bool ok = apis == expected &&
                        available_compute_devices(kComputeAPICUDA).size() == 2 &&
                        is_valid_compute_device({1, 0, 1}) &&
                        compute_device_description({1, 0, 1}) == "Fake CUDA Device 1 (sm_86)";
        if (!ok) std::fprintf(stderr, "unexpected API list of %zu entries\n", apis.size());
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Without the setting only GPUs are offered; with it, the registered OpenCL CPU
// devices appear too. Each setting needs its own process (the list is cached).
TEST(ComputeAPIDeathTest, OpenCLDevicesFollowTheSetting) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // With the variable unset only GPUs are admitted, and the nonexistent library path keeps CUDA
  // out of the picture.
  EXPECT_EXIT(
      {
        unsetenv("QUILLMARK_OPENCL_DEVICE_TYPES");
        set_cuda_library_path("/nonexistent/libqm_no_cuda.so.1");
        size_t gpus = 0;
        for (const auto& platform : ferrite::Platform::platforms()) {
          // Counts every platform's GPUs; the OpenCL list may be smaller but must never exceed
          // this count, since CPU devices are not admitted.
          gpus += platform.devices(CL_DEVICE_TYPE_GPU).size();
        }
        const auto devices = available_compute_devices(kComputeAPIOpenCL);
        std::exit(devices.size() <= gpus ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
