// The Linux side of the Metal layer: no Metal, no devices.
#include "ferrite/metal/metal_layer.h"

namespace metal_layer {

bool present() { return false; }

std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice() { return nullptr; }

std::vector<std::shared_ptr<MTLDevice>> MTLCopyAllDevices() { return {}; }

}  // namespace metal_layer
