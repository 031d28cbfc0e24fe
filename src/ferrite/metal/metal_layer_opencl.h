// The OpenCL backing of the Metal layer: one OpenCLDevice per usable OpenCL
// device, with its context and one in-order queue that every command buffer and
// every host transfer of the device goes through, so the device's work runs in
// the order it was committed. The objects it makes are the layer's own classes
// (metal_layer.h) over OpenCL handles; see metal_layer_opencl.cc.
#ifndef FERRITE_METAL_METAL_LAYER_OPENCL_H_
#define FERRITE_METAL_METAL_LAYER_OPENCL_H_

#include <memory>
#include <string>

#include "ferrite/cl/platform.h"
#include "ferrite/metal/metal_layer.h"

namespace metal_layer {
namespace detail {

struct DeviceBacking;

class OpenCLDevice : public MTLDevice {
 public:
  // Creates the context and queue; OpenCL failures throw ferrite::RuntimeError.
  explicit OpenCLDevice(const ferrite::Device& device);
  ~OpenCLDevice() override;

  std::string name() const override { return name_; }
  MTLSize max_threads_per_threadgroup() const override { return max_threads_; }
  bool is_headless() const override { return true; }
  bool is_low_power() const override { return false; }
  signed char is_depth24_stencil8_pixel_format_supported() const override { return 0; }

  MTLShadingLanguage shading_language() const override { return MTLShadingLanguage::kOpenCL; }
  std::shared_ptr<MTLCommandQueue> new_command_queue() override;
  // Scans the signatures, then builds the program ("-cl-fast-relaxed-math" for
  // fast math, "-D NAME=VALUE" per macro). Errors are in the domain
  // "MTLLibraryErrorDomain"; a build failure's description holds the build log.
  std::shared_ptr<MTLLibrary> new_library_with_source(const std::string& source,
                                                      const MTLCompileOptions& options,
                                                      MTLError* error) override;
  std::shared_ptr<MTLComputePipelineState> new_compute_pipeline_state_with_function(
      const std::shared_ptr<MTLFunction>& function, MTLError* error) override;
  std::shared_ptr<MTLBuffer> new_buffer_with_length(uint64_t length,
                                                    MTLResourceOptions options) override;
  std::shared_ptr<MTLBuffer> new_buffer_with_bytes(const void* bytes, uint64_t length,
                                                   MTLResourceOptions options) override;
  // RGBA8Unorm, RGBA8Uint and R16Unorm; read-only usage makes a read-only image,
  // write-only a write-only one, anything else a read-write one.
  std::shared_ptr<MTLTexture> new_texture_with_descriptor(
      const MTLTextureDescriptor& descriptor) override;
  // OpenCL has one filter and one address mode per sampler: minification and
  // magnification filters must agree, and so must the S and T address modes;
  // repeating modes need normalised coordinates.
  std::shared_ptr<MTLSamplerState> new_sampler_state_with_descriptor(
      const MTLSamplerDescriptor& descriptor) override;

 private:
  std::shared_ptr<DeviceBacking> backing_;
  std::string name_;
  MTLSize max_threads_{0, 0, 0};
};

}  // namespace detail
}  // namespace metal_layer

#endif  // FERRITE_METAL_METAL_LAYER_OPENCL_H_
