// Metal device selection over the Metal layer.
#include "ferrite/metal/metal_library.h"

// Both checks must pass: a present layer with no default device still answers false.
bool initialize_metal() {
  if (!metal_layer::present()) return false;
  return metal_layer::MTLCreateSystemDefaultDevice() != nullptr;
}

std::vector<ComputeDevice> available_metal_devices() {
  // Filled on the first call only and copied out on every call, so devices that appear later in
  // the process are not listed.
  static std::vector<ComputeDevice> devices;
  static bool initialized = false;
  if (!initialized) {
    const size_t count = metal_layer::MTLCopyAllDevices().size();
    for (size_t i = 0; i < count; ++i) {
      devices.push_back(ComputeDevice{kComputeAPIMetal, 0, static_cast<int32_t>(i)});
    }
    initialized = true;
  }
  return devices;
}

bool is_valid_metal_device(const ComputeDevice& compute_device) {
  if (compute_device.api != kComputeAPIMetal) return false;
  if (!initialize_metal()) return false;
  // Platform 0 checks the index against the current device array; platform -1 passes with any
  // index once Metal initialises.
  if (compute_device.platform == 0) {
    return compute_device.device >= 0 &&
           static_cast<size_t>(compute_device.device) < metal_layer::MTLCopyAllDevices().size();
  }
  return compute_device.platform == -1;
}

std::shared_ptr<metal_layer::MTLDevice> metal_device(const ComputeDevice& compute_device) {
  if (!is_valid_metal_device(compute_device)) return nullptr;
  const auto devices = metal_layer::MTLCopyAllDevices();
  // Checked again because platform -1 passes validation with any index: {Metal, -1, 5} with three
  // devices returns null here.
  if (compute_device.device < 0 || static_cast<size_t>(compute_device.device) >= devices.size()) {
    return nullptr;
  }
  return devices[compute_device.device];
}

std::string metal_device_description(const ComputeDevice& compute_device) {
  const auto device = metal_device(compute_device);
  return device ? device->name() : std::string();
}
