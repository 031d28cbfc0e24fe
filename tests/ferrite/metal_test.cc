// The Metal layer on a platform without Metal, MetalException and MetalWrapper.
#include <gtest/gtest.h>

#include "ferrite/metal/metal_exception.h"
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
