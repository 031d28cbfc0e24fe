// MetalWrapper: reading a device's facts once, and the device-array helpers.
#include "ferrite/metal/metal_wrapper.h"

#include <cstdlib>
#include <exception>

#include "base/logging.h"
#include "base/string_table.h"

namespace {

// The localised report of a missing device; the plain English text when the
// string table cannot give it (no archive, no key).
std::string no_device_text() {
  static const char kReason[] = "Attempted to create Metal device without any valid devices";
  std::string text;
  try {
    text = StringTable::instance()->get_string("console_exception", kReason, "", "", "");
  } catch (const std::exception&) {
    text.clear();
  }
  return text.empty() ? std::string(kReason) : text;
}

}  // namespace

MetalWrapper::MetalWrapper(int index) {
  std::shared_ptr<metal_layer::MTLDevice> device;
  if (index == -1) {
    device = metal_layer::MTLCreateSystemDefaultDevice();
  } else if (is_valid(index)) {
    device = metal_layer::MTLCopyAllDevices()[index];
  }
  if (!device) {
    QM_LOG(kError) << no_device_text() << "\n";
    std::exit(-1);
  }
  name_ = device->name();
  max_threads_per_threadgroup_ = device->max_threads_per_threadgroup();
  depth24_stencil8_ = char_to_bool(device->is_depth24_stencil8_pixel_format_supported());
  headless_ = device->is_headless();
  low_power_ = device->is_low_power();
}

int MetalWrapper::count() { return static_cast<int>(metal_layer::MTLCopyAllDevices().size()); }

bool MetalWrapper::is_valid(int index) {
  const auto devices = metal_layer::MTLCopyAllDevices();
  return index >= 0 && index < static_cast<int>(devices.size()) && devices[index] != nullptr;
}

std::vector<std::string> MetalWrapper::device_names() {
  std::vector<std::string> names;
  for (const auto& device : metal_layer::MTLCopyAllDevices()) names.push_back(device->name());
  return names;
}
