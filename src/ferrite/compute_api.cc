// Compute API probing and per-device dispatch.
#include "ferrite/compute_api.h"

#include <map>

#include "ferrite/cl/opencl_library.h"
#include "ferrite/cuda/cuda_library.h"
#include "ferrite/metal/metal_library.h"

namespace {

// The order in which available_compute_apis probes and lists the back ends. RenderScript is
// listed, but is_compute_api_available always answers false for it, so it never reaches the
// result. OpenGL and Vulkan are not probed at all.
const std::vector<ComputeAPI>& known_apis() {
  static const std::vector<ComputeAPI> apis = {kComputeAPICUDA, kComputeAPIMetal, kComputeAPIOpenCL,
                                               kComputeAPIRenderScript};
  return apis;
}

// Holds a name for every ComputeAPI value. Being function-local statics, both tables are built
// once, on first use.
const std::map<ComputeAPI, std::string>& names() {
  static const std::map<ComputeAPI, std::string> map = {{kComputeAPICUDA, "CUDA"},
                                                        {kComputeAPIMetal, "Metal"},
                                                        {kComputeAPIOpenCL, "OpenCL"},
                                                        {kComputeAPIOpenGL, "OpenGL"},
                                                        {kComputeAPIRenderScript, "RenderScript"},
                                                        {kComputeAPIVulkan, "Vulkan"}};
  return map;
}

}  // namespace

ComputeAPI default_compute_api() { return kComputeAPIOpenCL; }

// Each probe may initialise its back end and scan its devices, so the first call does the first
// scans.
std::vector<ComputeAPI> available_compute_apis() {
  std::vector<ComputeAPI> apis;
  for (ComputeAPI api : known_apis()) {
    if (is_compute_api_available(api)) apis.push_back(api);
  }
  return apis;
}

// An API counts only when its back end initialises and reports at least one device. Because &&
// short-circuits, the device scan runs only after initialisation succeeded.
bool is_compute_api_available(ComputeAPI api) {
  switch (api) {
    case kComputeAPICUDA:
      return initialize_cuda() && !available_cuda_devices().empty();
    case kComputeAPIMetal:
      return initialize_metal() && !available_metal_devices().empty();
    case kComputeAPIOpenCL:
      return ferrite::initialize_opencl() && !ferrite::available_opencl_devices().empty();
    default:
      return false;
  }
}

std::string compute_api_name(ComputeAPI api) { return names().at(api); }

// Values outside these three give an empty list without touching any back end.
std::vector<ComputeDevice> available_compute_devices(ComputeAPI api) {
  switch (api) {
    case kComputeAPIOpenCL:
      return ferrite::available_opencl_devices();
    case kComputeAPIMetal:
      return available_metal_devices();
    case kComputeAPICUDA:
      return available_cuda_devices();
    default:
      return {};
  }
}

// A description for an API outside the three back ends is the empty string.
std::string compute_device_description(const ComputeDevice& device) {
  switch (device.api) {
    case kComputeAPIOpenCL:
      return ferrite::opencl_device_description(device);
    case kComputeAPIMetal:
      return metal_device_description(device);
    case kComputeAPICUDA:
      return cuda_device_description(device);
    default:
      return std::string();
  }
}

bool is_valid_compute_device(const ComputeDevice& device) {
  switch (device.api) {
    case kComputeAPICUDA:
      return is_valid_cuda_device(device);
    case kComputeAPIMetal:
      return is_valid_metal_device(device);
    case kComputeAPIOpenCL:
      return ferrite::is_valid_opencl_device(device);
    default:
      return false;
  }
}

// Platform -1 becomes 0 first, so {CUDA, -1, x} passes and {CUDA, 1, x} fails, while -2 fails
// every check. For OpenCL the index is compared with a fresh platform enumeration, made on every
// call and not cached; a failing query there throws RuntimeError. With two platforms, index 1
// passes and index 2 fails.
bool is_valid_compute_platform(const ComputeDevice& device) {
  const int platform = device.platform == -1 ? 0 : device.platform;
  switch (device.api) {
    case kComputeAPICUDA:
    case kComputeAPIMetal:
    case kComputeAPIRenderScript:
      return platform == 0;
    case kComputeAPIOpenCL:
      return platform >= 0 && static_cast<size_t>(platform) < ferrite::Platform::platforms().size();
    default:
      return false;
  }
}
