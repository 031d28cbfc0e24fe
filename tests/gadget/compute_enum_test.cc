// Texts of the OpenCL and CUDA enumeration values: exact values only.
#include "base/gadget/compute_enum.h"

#include <gtest/gtest.h>

#include <string>

#include "base/string_table.h"

namespace gadget {
namespace {

// Fetches the text for `key` from the string table with four empty extra arguments; the empty
// check keeps a missing text from making a comparison with a function's "" answer pass by
// accident.
std::string text(const char* key) {
  std::string t = StringTable::instance()->get_string(key, "", "", "", "");
  EXPECT_FALSE(t.empty()) << key;
  return t;
}

TEST(ComputeEnum, CudaComputeMode) {
  // The driver's CUcomputemode values (the document code checks its own header
  // against them at compile time).
  EXPECT_EQ(cu_compute_mode_to_string(0), text("cu_enum_compute_mode_default"));
  EXPECT_EQ(cu_compute_mode_to_string(1), text("cu_enum_compute_mode_exclusive"));
  EXPECT_EQ(cu_compute_mode_to_string(2), text("cu_enum_compute_mode_prohibited"));
  EXPECT_EQ(cu_compute_mode_to_string(3), text("cu_enum_compute_mode_exclusive_process"));
  // Values past the last known mode (3) and negative ones get no text, only the empty string.
  EXPECT_EQ(cu_compute_mode_to_string(4), "");
  EXPECT_EQ(cu_compute_mode_to_string(-1), "");
}

TEST(ComputeEnum, OpenCLDeviceTypeIsMatchedWhole) {
  EXPECT_EQ(cl_device_type_to_string(1), text("opencl_enum_device_type_default"));
  EXPECT_EQ(cl_device_type_to_string(2), text("opencl_enum_device_type_cpu"));
  EXPECT_EQ(cl_device_type_to_string(4), text("opencl_enum_device_type_gpu"));
  EXPECT_EQ(cl_device_type_to_string(8), text("opencl_enum_device_type_accelerator"));
  // Zero, bit combinations such as 3 (default and CPU) or 6 (CPU and GPU), and 0x100000004 all
  // give "": the last has the GPU value 4 in its low 32 bits, so it passes only when the full
  // 64-bit value is compared.
  for (unsigned long long value : {0ull, 3ull, 6ull, 16ull, 0xFFFFFFFFull, 0x100000004ull}) {
    EXPECT_EQ(cl_device_type_to_string(value), "") << value;
  }
}

TEST(ComputeEnum, OpenCLMemoryTypes) {
  // For the local memory type, 0 is outside the known values, unlike cache type 0 below, which has
  // its own "none" text.
  EXPECT_EQ(cl_device_local_mem_type_to_string(0), "");
  EXPECT_EQ(cl_device_local_mem_type_to_string(1), text("opencl_enum_device_local_mem_type_local"));
  EXPECT_EQ(cl_device_local_mem_type_to_string(2),
            text("opencl_enum_device_local_mem_type_global"));
  EXPECT_EQ(cl_device_local_mem_type_to_string(3), "");
  EXPECT_EQ(cl_device_global_mem_cache_type_to_string(0),
            text("opencl_enum_device_global_mem_cache_type_none"));
  EXPECT_EQ(cl_device_global_mem_cache_type_to_string(1),
            text("opencl_enum_device_global_mem_cache_type_readonly"));
  EXPECT_EQ(cl_device_global_mem_cache_type_to_string(2),
            text("opencl_enum_device_global_mem_cache_type_readwrite"));
  EXPECT_EQ(cl_device_global_mem_cache_type_to_string(3), "");
}

}  // namespace
}  // namespace gadget
