// Our small Metal-style device layer: the stand-in for the system Metal interface
// the compute runtime was written against (a default device, the list of all
// devices, and the few device facts the system reads). Linux has no Metal, so
// the layer reports that no device exists; everything above it then leaves the
// Metal back end out, exactly as on a Mac without a Metal device. The layer is
// ours, so its names live in the namespace metal_layer: they keep the Metal
// interface's spelling only to show what each stands in for.
#ifndef FERRITE_METAL_METAL_LAYER_H_
#define FERRITE_METAL_METAL_LAYER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace metal_layer {

// Threads per threadgroup along each axis.
struct MTLSize {
  uint64_t width;
  uint64_t height;
  uint64_t depth;
};

// The facts the system reads from one Metal device.
class MTLDevice {
 public:
  virtual ~MTLDevice() = default;
  virtual std::string name() const = 0;
  virtual MTLSize max_threads_per_threadgroup() const = 0;
  virtual bool is_headless() const = 0;
  virtual bool is_low_power() const = 0;
  // A raw flag as the platform reports it (callers compare it with 1).
  virtual signed char is_depth24_stencil8_pixel_format_supported() const = 0;
};

// Whether the platform offers Metal at all (the weakly linked entry point exists).
bool present();
// The system default device; null without one.
std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice();
// Every Metal device of the system, in the platform's order.
std::vector<std::shared_ptr<MTLDevice>> MTLCopyAllDevices();

}  // namespace metal_layer

#endif  // FERRITE_METAL_METAL_LAYER_H_
