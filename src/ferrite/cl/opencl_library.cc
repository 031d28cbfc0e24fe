// OpenCL device selection over the platform and device queries of platform.h.
#include "ferrite/cl/opencl_library.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "base/environment_setting.h"
#include "base/logging.h"
#include "base/string_util.h"

namespace ferrite {

namespace {

// CL_DEVICE_BOARD_NAME_AMD (cl_ext.h); other vendors refuse it with CL_INVALID_VALUE.
constexpr cl_device_info kDeviceBoardNameAMD = 0x4038;
// The kernels' atomics need at least 64 MiB blocks; smaller devices are not offered.
constexpr cl_ulong kMinimumMaxAllocation = 67108863;

const std::vector<std::string>& required_extensions() {
  static const std::vector<std::string> extensions = {"cl_khr_local_int32_base_atomics",
                                                      "cl_khr_global_int32_extended_atomics"};
  return extensions;
}

// -1 stands for index 0; any other negative index is refused (-1 returned).
int resolve_index(int index) {
  if (index == -1) return 0;
  return index < 0 ? -1 : index;
}

}  // namespace

bool initialize_opencl() { return true; }

bool parse_opencl_device_types(const char* setting, cl_device_type* types) {
  enum { kGPU, kAll };
  int meaning = kGPU;
  if (!base::read_setting_word(setting, kGPU, {{"gpu", kGPU}, {"all", kAll}}, &meaning)) {
    return false;
  }
  *types = meaning == kAll ? CL_DEVICE_TYPE_ALL : CL_DEVICE_TYPE_GPU;
  return true;
}

cl_device_type opencl_device_type() {
  const char* setting = std::getenv("QUILLMARK_OPENCL_DEVICE_TYPES");
  cl_device_type types = CL_DEVICE_TYPE_GPU;
  if (!parse_opencl_device_types(setting, &types)) {
    // The backend refuses such a value at start; elsewhere the default stands.
    static std::once_flag warned;
    std::call_once(warned, [setting] {
      QM_LOG(kWarning) << "QUILLMARK_OPENCL_DEVICE_TYPES=\"" << setting
                       << "\" is neither all nor gpu; only GPUs are offered";
    });
  }
  return types;
}

namespace detail {

bool meets_device_requirements(const std::string& version,
                               const std::function<std::string()>& extensions,
                               const std::function<cl_ulong()>& max_mem_alloc_size) {
  int major = 0;
  int minor = 0;
  if (std::sscanf(version.c_str(), "OpenCL %d.%d", &major, &minor) != 2) return false;
  if (major == 1 && minor == 0) {
    const std::string offered = extensions();
    for (const std::string& extension : required_extensions()) {
      if (offered.find(extension) == std::string::npos) return false;
    }
  }
  return max_mem_alloc_size() > kMinimumMaxAllocation;
}

std::vector<ComputeDevice> scan_opencl_devices() {
  std::vector<ComputeDevice> found;
  const std::vector<Platform> platforms = Platform::platforms();
  for (size_t p = 0; p < platforms.size(); ++p) {
    const size_t count = platforms[p].devices(opencl_device_type()).size();
    for (size_t d = 0; d < count; ++d) {
      ComputeDevice candidate{kComputeAPIOpenCL, static_cast<int32_t>(p), static_cast<int32_t>(d)};
      if (is_valid_opencl_device(candidate)) found.push_back(candidate);
    }
  }
  return found;
}

}  // namespace detail

std::vector<ComputeDevice> available_opencl_devices() {
  static std::vector<ComputeDevice> devices;
  static bool initialized = false;
  if (!initialized) {
    try {
      devices = detail::scan_opencl_devices();
    } catch (const RuntimeError&) {
      // The error's WARNING line is the trace; a half-scanned list is not offered.
      devices.clear();
    }
    initialized = true;
  }
  return devices;
}

bool is_valid_opencl_device(const ComputeDevice& device) {
  if (device.api != kComputeAPIOpenCL) return false;
  const int platform_index = resolve_index(device.platform);
  if (platform_index < 0) return false;
  const std::vector<Platform> platforms = Platform::platforms();
  if (static_cast<size_t>(platform_index) >= platforms.size()) return false;
  const int device_index = resolve_index(device.device);
  if (device_index < 0) return false;
  const std::vector<Device> devices = platforms[platform_index].devices(opencl_device_type());
  if (static_cast<size_t>(device_index) >= devices.size()) return false;
  const Device& handle = devices[device_index];
  return detail::meets_device_requirements(
      handle.device_info<std::string>(CL_DEVICE_VERSION),
      [&handle] { return handle.device_info<std::string>(CL_DEVICE_EXTENSIONS); },
      [&handle] { return handle.device_info<cl_ulong>(CL_DEVICE_MAX_MEM_ALLOC_SIZE); });
}

std::string opencl_device_description(const ComputeDevice& compute_device) {
  QM_ASSERT(is_valid_opencl_device(compute_device));
  const Device device = opencl_device(compute_device);
  try {
    return device.device_info<std::string>(kDeviceBoardNameAMD);
  } catch (const RuntimeError&) {
    // Not an AMD device: its own name is the display name.
  }
  return device.device_info<std::string>(CL_DEVICE_NAME);
}

Platform opencl_platform(const ComputeDevice& device) {
  QM_ASSERT(is_valid_opencl_device(device));
  const int index = resolve_index(device.platform);
  const std::vector<Platform> platforms = Platform::platforms();
  if (index < 0 || static_cast<size_t>(index) >= platforms.size()) {
    throw RuntimeError(CL_INVALID_PLATFORM, "clGetPlatformIDs");
  }
  return platforms[index];
}

Device opencl_device(const ComputeDevice& device) {
  QM_ASSERT(is_valid_opencl_device(device));
  const Platform platform = opencl_platform(device);
  const int index = resolve_index(device.device);
  const std::vector<Device> devices = platform.devices(opencl_device_type());
  if (index < 0 || static_cast<size_t>(index) >= devices.size()) {
    throw RuntimeError(CL_INVALID_DEVICE, "clGetDeviceIDs");
  }
  return devices[index];
}

}  // namespace ferrite
