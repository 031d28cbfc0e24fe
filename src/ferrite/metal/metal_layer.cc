// The Linux side of the Metal layer: no Metal, no devices.
#include "ferrite/metal/metal_layer.h"

bool metal_layer_present() { return false; }

std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice() { return nullptr; }

std::vector<std::shared_ptr<MTLDevice>> MTLCopyAllDevices() { return {}; }
