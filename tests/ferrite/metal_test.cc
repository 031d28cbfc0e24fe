// The Metal layer on a platform without Metal, MetalException and MetalWrapper.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "base/thread_affinity.h"
#include "ferrite/cl/opencl_library.h"
#include "ferrite/metal/metal_exception.h"
#include "ferrite/metal/metal_layer.h"
#include "ferrite/metal/metal_library.h"
#include "ferrite/metal/metal_wrapper.h"
#include "log_capture.h"

namespace {

TEST(MetalExceptionTest, DomainAndDescriptionJoinedByOneSpace) {
  LogCapture log;
  const MetalException error(MetalException::kLibraryBuildFailed, "MTLLibraryErrorDomain",
                             "Compilation failed");
  EXPECT_STREQ(error.what(), "MTLLibraryErrorDomain Compilation failed");
  EXPECT_EQ(error.err(), 2);
  EXPECT_EQ(log.count("WARNING", "MetalException 2 MTLLibraryErrorDomain Compilation failed"), 1);
}

TEST(MetalExceptionTest, SingleMessage) {
  LogCapture log;
  const MetalException error(static_cast<MetalException::error_code>(7), "no library");
  EXPECT_STREQ(error.what(), "no library");
  EXPECT_EQ(error.err(), 7);
  EXPECT_EQ(log.count("WARNING", "MetalException 7 no library"), 1);
}

TEST(MetalDevicesTest, NoMetalMeansNoDevice) {
  EXPECT_FALSE(initialize_metal());
  EXPECT_TRUE(available_metal_devices().empty());
  EXPECT_FALSE(is_valid_metal_device({2, -1, 5}));
  EXPECT_FALSE(is_valid_metal_device({2, 0, 0}));
  EXPECT_FALSE(is_valid_metal_device({2, 0, -1}));
  EXPECT_FALSE(is_valid_metal_device({3, 0, 0}));
  EXPECT_EQ(metal_device({2, 0, 0}), nullptr);
  EXPECT_EQ(metal_device_description({2, -1, 0}), "");
  EXPECT_EQ(MetalWrapper::count(), 0);
  EXPECT_FALSE(MetalWrapper::is_valid(-1));
  EXPECT_FALSE(MetalWrapper::is_valid(0));
  EXPECT_TRUE(MetalWrapper::device_names().empty());
}

// The three environment settings follow one rule: letter case and blanks around
// the word do not matter, no value is the default, and anything else is not
// understood (the backend refuses it; the readers keep the default).
TEST(EnvironmentSettingsTest, EverySettingReadsItsWordsByTheSameRule) {
  const struct {
    const char* value;  // null: unset
    int metal;          // 1 OpenCL backing, 0 none, -1 not understood
    int pin;            // 1 pin, 0 do not, -1 not understood
    int types;          // 1 all, 0 GPUs only, -1 not understood
  } cases[] = {
      {nullptr, 0, 1, 0},      {"", 0, 1, 0},           {"  ", 0, 1, 0},
      {"opencl", 1, -1, -1},   {"OpenCL", 1, -1, -1},   {" OPENCL\t", 1, -1, -1},
      {"open cl", -1, -1, -1}, {"opencl2", -1, -1, -1}, {"metal", -1, -1, -1},
      {"No ", -1, 0, -1},      {" ON", -1, 1, -1},      {"ALL ", -1, -1, 1},
      {"Gpu", -1, -1, 0},      {"all gpu", -1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "(unset)" : std::string("[") + c.value + "]");
    bool opencl = false;
    const bool metal_read = metal_layer::parse_metal_backing(c.value, &opencl);
    EXPECT_EQ(metal_read ? (opencl ? 1 : 0) : -1, c.metal);
    bool pin = false;
    const bool pin_read = base::parse_pin_workers(c.value, &pin);
    EXPECT_EQ(pin_read ? (pin ? 1 : 0) : -1, c.pin);
    cl_device_type types = 0;
    const bool types_read = ferrite::parse_opencl_device_types(c.value, &types);
    EXPECT_EQ(types_read ? (types == CL_DEVICE_TYPE_ALL ? 1 : 0) : -1, c.types);

    // What the layer offers follows the same reading.
    if (c.value == nullptr) {
      unsetenv(metal_layer::kBackingVariable);
    } else {
      setenv(metal_layer::kBackingVariable, c.value, 1);
    }
    EXPECT_EQ(metal_layer::present(), c.metal == 1);
  }
  unsetenv(metal_layer::kBackingVariable);
}

TEST(MetalWrapperTest, CharToBoolIsTrueOnlyForOne) {
  EXPECT_TRUE(MetalWrapper::char_to_bool(1));
  EXPECT_FALSE(MetalWrapper::char_to_bool(0));
  EXPECT_FALSE(MetalWrapper::char_to_bool(2));
  EXPECT_FALSE(MetalWrapper::char_to_bool(-1));
}

TEST(MetalWrapperDeathTest, WithoutADeviceTheProcessEnds) {
  EXPECT_EXIT(MetalWrapper wrapper(2), ::testing::ExitedWithCode(255),
              "Attempted to create Metal device without any valid devices");
  EXPECT_EXIT(MetalWrapper wrapper(-1), ::testing::ExitedWithCode(255), "ERROR");
}

}  // namespace
