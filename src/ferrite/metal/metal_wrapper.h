// MetalWrapper: a snapshot of the facts about one Metal device that the result
// documents report and the Metal workloads need. It keeps no device object and is
// copied freely. Constructing one without a device ends the process (a caller
// error: the Metal section is only offered when a device exists).
#ifndef FERRITE_METAL_METAL_WRAPPER_H_
#define FERRITE_METAL_METAL_WRAPPER_H_

#include <string>
#include <vector>

#include "ferrite/metal/metal_layer.h"

class MetalWrapper {
 public:
  // -1 is the system default device, otherwise an index into MTLCopyAllDevices().
  explicit MetalWrapper(int index);

  std::string name() const { return name_; }
  metal_layer::MTLSize max_threads_per_threadgroup() const { return max_threads_per_threadgroup_; }
  bool is_headless() const { return headless_; }
  bool is_low_power() const { return low_power_; }
  bool is_depth_24_stencil_8_pixel_format_supported() const { return depth24_stencil8_; }

  static int count();
  static bool is_valid(int index);
  static std::vector<std::string> device_names();
  // True exactly for 1.
  static bool char_to_bool(signed char value) { return value == 1; }

 private:
  std::string name_;
  metal_layer::MTLSize max_threads_per_threadgroup_{0, 0, 0};
  bool headless_ = false;
  bool low_power_ = false;
  bool depth24_stencil8_ = false;
};

#endif  // FERRITE_METAL_METAL_WRAPPER_H_
