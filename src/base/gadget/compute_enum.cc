// Compute enumeration values to localisation keys. The OpenCL values are those of
// the OpenCL 1.2 headers (CL_DEVICE_TYPE_*, CL_LOCAL/CL_GLOBAL, CL_NONE and the
// cache types) and the CUDA ones those of the driver API (CU_COMPUTEMODE_*); they
// are written out here so this library needs neither compute runtime.
#include "base/gadget/compute_enum.h"

#include "base/string_table.h"

namespace gadget {

namespace {

// The driver API's CUcomputemode values.
constexpr int kComputeModeDefault = 0;
constexpr int kComputeModeExclusive = 1;
constexpr int kComputeModeProhibited = 2;
constexpr int kComputeModeExclusiveProcess = 3;

std::string text_of(const char* key) {
  if (key == nullptr) return std::string();
  return StringTable::instance()->get_string(key, "", "", "", "");
}

}  // namespace

std::string cu_compute_mode_to_string(int mode) {
  const char* key = nullptr;
  switch (mode) {
    case kComputeModeDefault:
      key = "cu_enum_compute_mode_default";
      break;
    case kComputeModeExclusive:
      key = "cu_enum_compute_mode_exclusive";
      break;
    case kComputeModeProhibited:
      key = "cu_enum_compute_mode_prohibited";
      break;
    case kComputeModeExclusiveProcess:
      key = "cu_enum_compute_mode_exclusive_process";
      break;
    default:
      break;
  }
  return text_of(key);
}

std::string cl_device_type_to_string(unsigned long long type) {
  const char* key = nullptr;
  switch (type) {
    case 1:
      key = "opencl_enum_device_type_default";
      break;
    case 2:
      key = "opencl_enum_device_type_cpu";
      break;
    case 4:
      key = "opencl_enum_device_type_gpu";
      break;
    case 8:
      key = "opencl_enum_device_type_accelerator";
      break;
    default:
      break;
  }
  return text_of(key);
}

std::string cl_device_local_mem_type_to_string(unsigned int type) {
  const char* key = nullptr;
  switch (type) {
    case 1:
      key = "opencl_enum_device_local_mem_type_local";
      break;
    case 2:
      key = "opencl_enum_device_local_mem_type_global";
      break;
    default:
      break;
  }
  return text_of(key);
}

std::string cl_device_global_mem_cache_type_to_string(unsigned int type) {
  const char* key = nullptr;
  switch (type) {
    case 0:
      key = "opencl_enum_device_global_mem_cache_type_none";
      break;
    case 1:
      key = "opencl_enum_device_global_mem_cache_type_readonly";
      break;
    case 2:
      key = "opencl_enum_device_global_mem_cache_type_readwrite";
      break;
    default:
      break;
  }
  return text_of(key);
}

}  // namespace gadget
