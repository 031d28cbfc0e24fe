// Our small Metal-style device layer: the stand-in for the system Metal interface
// the compute runtime was written against (devices, kernel libraries built from
// source, compute pipelines, buffers, 2-D textures, samplers, a command queue,
// command buffers with compute and blit encoders). The layer is ours, so its
// names live in the namespace metal_layer: they keep the Metal interface's
// spelling only to show what each stands in for.
//
// Linux has no Metal. By default the layer reports that no device exists, and
// everything above it leaves the Metal back end out, exactly as on a Mac without
// a Metal device. With QUILLMARK_METAL_BACKING=opencl in the environment (a
// testing setting, read at the first device query) the devices are the usable
// OpenCL devices and every object is backed by OpenCL (metal_layer_opencl.cc):
// buffers are OpenCL buffers with a host shadow, textures OpenCL images, samplers
// OpenCL samplers, bytes by-value arguments, threadgroup memory local memory.
// Such a device compiles OpenCL C, not Metal Shading Language
// (MTLDevice::shading_language); the kernel sources mark each argument's Metal
// slot ("[[buffer(2)]]", usually inside a comment in the OpenCL form) and the
// library maps slots to OpenCL argument positions by scanning the kernel
// signatures (scan_kernel_signatures).
//
// Objects are reference counted (std::shared_ptr) as Metal's are; a command
// buffer keeps what it encodes alive until it is destroyed.
#ifndef FERRITE_METAL_METAL_LAYER_H_
#define FERRITE_METAL_METAL_LAYER_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace metal_layer {

// Threads per threadgroup along each axis, or a count of threadgroups.
struct MTLSize {
  uint64_t width;
  uint64_t height;
  uint64_t depth;
};

inline bool operator==(const MTLSize& a, const MTLSize& b) {
  return a.width == b.width && a.height == b.height && a.depth == b.depth;
}
inline bool operator!=(const MTLSize& a, const MTLSize& b) { return !(a == b); }

struct MTLOrigin {
  uint64_t x;
  uint64_t y;
  uint64_t z;
};

struct MTLRegion {
  MTLOrigin origin;
  MTLSize size;
};

inline MTLRegion MTLRegionMake2D(uint64_t x, uint64_t y, uint64_t width, uint64_t height) {
  return MTLRegion{{x, y, 0}, {width, height, 1}};
}

// Resource options: the storage mode bits (the CPU cache mode is always the default).
using MTLResourceOptions = uint64_t;
constexpr MTLResourceOptions kMTLResourceStorageModeShared = 0;
constexpr MTLResourceOptions kMTLResourceStorageModeManaged = 16;

// The pixel formats the workloads use, with Metal's values.
enum MTLPixelFormat : uint64_t {
  kMTLPixelFormatInvalid = 0,
  kMTLPixelFormatR16Unorm = 20,
  kMTLPixelFormatRGBA8Unorm = 70,
  kMTLPixelFormatRGBA8Uint = 73,
};

// Texture usage bits; unknown (0) allows everything.
using MTLTextureUsage = uint64_t;
constexpr MTLTextureUsage kMTLTextureUsageUnknown = 0;
constexpr MTLTextureUsage kMTLTextureUsageShaderRead = 1;
constexpr MTLTextureUsage kMTLTextureUsageShaderWrite = 2;

// A 2-D texture without mipmaps.
struct MTLTextureDescriptor {
  MTLPixelFormat pixel_format = kMTLPixelFormatInvalid;
  uint64_t width = 0;
  uint64_t height = 0;
  MTLTextureUsage usage = kMTLTextureUsageUnknown;
};

enum MTLSamplerMinMagFilter : uint64_t {
  kMTLSamplerMinMagFilterNearest = 0,
  kMTLSamplerMinMagFilterLinear = 1
};
enum MTLSamplerAddressMode : uint64_t {
  kMTLSamplerAddressModeClampToEdge = 0,
  kMTLSamplerAddressModeMirrorRepeat = 2,
  kMTLSamplerAddressModeRepeat = 3,
  kMTLSamplerAddressModeClampToZero = 4,
};

// Sampler state without mipmap filtering.
struct MTLSamplerDescriptor {
  MTLSamplerMinMagFilter min_filter = kMTLSamplerMinMagFilterNearest;
  MTLSamplerMinMagFilter mag_filter = kMTLSamplerMinMagFilterNearest;
  MTLSamplerAddressMode s_address_mode = kMTLSamplerAddressModeClampToEdge;
  MTLSamplerAddressMode t_address_mode = kMTLSamplerAddressModeClampToEdge;
  bool normalized_coordinates = true;
};

struct MTLCompileOptions {
  bool fast_math_enabled = true;
  // Defined for the compiler as NAME=VALUE, in name order.
  std::map<std::string, std::string> preprocessor_macros;
};

// What a failed creation reports: an error domain and its description.
struct MTLError {
  std::string domain;
  std::string description;
};

// The language a device compiles its kernel sources in.
enum class MTLShadingLanguage { kMetal, kOpenCL };

enum class MTLCommandBufferStatus { kNotEnqueued, kCommitted, kCompleted, kError };

class MTLDevice;
namespace detail {
class OpenCLDevice;
class CommandList;
}  // namespace detail

// A buffer or a texture.
class MTLResource {
 public:
  virtual ~MTLResource();
};

// A buffer with a host copy. Managed storage: the CPU writes into contents()
// and announces the bytes with did_modify_range; the GPU's writes reach
// contents() through a blit encoder's synchronize_resource. Shared storage:
// contents() is copied to the device before each command buffer that binds the
// buffer runs, and back after it completes.
class MTLBuffer : public MTLResource {
 public:
  ~MTLBuffer() override;
  void* contents() { return shadow_.data(); }
  uint64_t length() const { return shadow_.size(); }
  MTLResourceOptions resource_options() const { return options_; }
  // Copies bytes [offset, offset + length) of contents() to the device. A range
  // past the end throws std::out_of_range.
  void did_modify_range(uint64_t offset, uint64_t length);

 private:
  friend class detail::OpenCLDevice;
  friend class detail::CommandList;
  struct Backing;
  MTLBuffer(std::shared_ptr<Backing> backing, uint64_t length, MTLResourceOptions options);
  std::shared_ptr<Backing> backing_;
  std::vector<unsigned char> shadow_;
  MTLResourceOptions options_;
};

class MTLTexture : public MTLResource {
 public:
  ~MTLTexture() override;
  uint64_t width() const { return descriptor_.width; }
  uint64_t height() const { return descriptor_.height; }
  MTLPixelFormat pixel_format() const { return descriptor_.pixel_format; }
  MTLTextureUsage usage() const { return descriptor_.usage; }
  // Bytes of one pixel of the format.
  uint64_t pixel_bytes() const;
  // Copies `bytes` (rows bytes_per_row apart) into `region` of mipmap level 0,
  // slice 0. A region outside the texture, another level or slice, or rows
  // shorter than the region throw std::out_of_range.
  void replace_region(const MTLRegion& region, uint64_t mipmap_level, uint64_t slice,
                      const void* bytes, uint64_t bytes_per_row, uint64_t bytes_per_image);
  // Copies `region` out of the texture into `bytes`; checked as replace_region.
  void get_bytes(void* bytes, uint64_t bytes_per_row, uint64_t bytes_per_image,
                 const MTLRegion& region, uint64_t mipmap_level, uint64_t slice);

 private:
  friend class detail::OpenCLDevice;
  friend class detail::CommandList;
  struct Backing;
  MTLTexture(std::shared_ptr<Backing> backing, const MTLTextureDescriptor& descriptor);
  void check_region(const MTLRegion& region, uint64_t mipmap_level, uint64_t slice,
                    uint64_t bytes_per_row) const;
  std::shared_ptr<Backing> backing_;
  MTLTextureDescriptor descriptor_;
};

class MTLSamplerState {
 public:
  ~MTLSamplerState();

 private:
  friend class detail::OpenCLDevice;
  friend class detail::CommandList;
  struct Backing;
  explicit MTLSamplerState(std::shared_ptr<Backing> backing);
  std::shared_ptr<Backing> backing_;
};

// Where each Metal argument slot of one kernel sits in its OpenCL signature.
struct KernelSignature {
  // "buffer", "texture", "sampler" or "threadgroup" and the slot index, to the
  // zero-based argument position.
  std::map<std::pair<std::string, uint32_t>, uint32_t> positions;
  uint32_t arguments = 0;
};

// Reads every "kernel void name(...)" of `source` (comments and the
// preprocessor are not interpreted; "__kernel" counts too) and, per argument,
// its slot attribute "[[kind(index)]]". Arguments carrying a thread-position
// attribute ("[[thread_position_in_grid]]" and the like) are not counted: the
// OpenCL form declares those in the body. Returns false with `error` set for an
// argument without a slot, a slot used twice, or an unbalanced signature.
bool scan_kernel_signatures(const std::string& source,
                            std::map<std::string, KernelSignature>* signatures, std::string* error);

class MTLFunction {
 public:
  ~MTLFunction();
  const std::string& name() const { return name_; }

 private:
  friend class MTLLibrary;
  friend class detail::OpenCLDevice;
  struct Backing;
  MTLFunction(std::string name, std::shared_ptr<Backing> backing);
  std::string name_;
  std::shared_ptr<Backing> backing_;
};

class MTLLibrary {
 public:
  ~MTLLibrary();
  // The kernel function `name`; null when the library has none of that name.
  std::shared_ptr<MTLFunction> new_function_with_name(const std::string& name) const;
  // Every kernel of the library, in name order.
  std::vector<std::string> function_names() const;

 private:
  friend class MTLFunction;
  friend class detail::OpenCLDevice;
  struct Backing;
  explicit MTLLibrary(std::shared_ptr<Backing> backing);
  std::shared_ptr<Backing> backing_;
};

class MTLComputePipelineState {
 public:
  ~MTLComputePipelineState();
  // The SIMD width the device prefers threadgroups to be a multiple of.
  uint64_t thread_execution_width() const { return execution_width_; }
  // The largest threadgroup (width x height x depth) this pipeline can run.
  uint64_t max_total_threads_per_threadgroup() const { return max_threads_; }
  const std::string& function_name() const { return name_; }

 private:
  friend class detail::OpenCLDevice;
  friend class detail::CommandList;
  struct Backing;
  MTLComputePipelineState(std::string name, std::shared_ptr<Backing> backing,
                          uint64_t execution_width, uint64_t max_threads);
  std::string name_;
  std::shared_ptr<Backing> backing_;
  uint64_t execution_width_;
  uint64_t max_threads_;
};

// Records dispatches into its command buffer. Bindings stay in place from one
// dispatch to the next, as in Metal.
class MTLComputeCommandEncoder {
 public:
  ~MTLComputeCommandEncoder();
  void set_compute_pipeline_state(std::shared_ptr<MTLComputePipelineState> pipeline);
  void set_buffer(std::shared_ptr<MTLBuffer> buffer, uint64_t offset, uint32_t index);
  // A copy of `length` bytes at `bytes` bound as a constant argument.
  void set_bytes(const void* bytes, uint64_t length, uint32_t index);
  void set_texture(std::shared_ptr<MTLTexture> texture, uint32_t index);
  void set_sampler_state(std::shared_ptr<MTLSamplerState> sampler, uint32_t index);
  void set_threadgroup_memory_length(uint64_t length, uint32_t index);
  void dispatch_threadgroups(MTLSize threadgroups, MTLSize threads_per_threadgroup);
  void end_encoding();

 private:
  friend class MTLCommandBuffer;
  struct State;
  explicit MTLComputeCommandEncoder(std::shared_ptr<detail::CommandList> commands);
  std::shared_ptr<detail::CommandList> commands_;
  std::unique_ptr<State> state_;
};

class MTLBlitCommandEncoder {
 public:
  ~MTLBlitCommandEncoder();
  // Makes the device's copy of `resource` visible to the CPU once the command
  // buffer has completed.
  void synchronize_resource(std::shared_ptr<MTLResource> resource);
  void end_encoding();

 private:
  friend class MTLCommandBuffer;
  explicit MTLBlitCommandEncoder(std::shared_ptr<detail::CommandList> commands);
  std::shared_ptr<detail::CommandList> commands_;
};

// Work encoded for the device: nothing runs before commit(). Failures while
// encoding or running do not throw; they leave the status kError and error()
// says what happened.
class MTLCommandBuffer {
 public:
  ~MTLCommandBuffer();
  std::shared_ptr<MTLComputeCommandEncoder> compute_command_encoder();
  std::shared_ptr<MTLBlitCommandEncoder> blit_command_encoder();
  void commit();
  void wait_until_completed();
  MTLCommandBufferStatus status() const;
  // The first failure; empty without one.
  std::string error() const;

 private:
  friend class MTLCommandQueue;
  explicit MTLCommandBuffer(std::shared_ptr<detail::CommandList> commands);
  std::shared_ptr<detail::CommandList> commands_;
};

class MTLCommandQueue {
 public:
  ~MTLCommandQueue();
  std::shared_ptr<MTLCommandBuffer> command_buffer();

 private:
  friend class detail::OpenCLDevice;
  struct Backing;
  explicit MTLCommandQueue(std::shared_ptr<Backing> backing);
  std::shared_ptr<Backing> backing_;
};

// One Metal device: the facts the system reads from it and the objects it makes.
class MTLDevice {
 public:
  virtual ~MTLDevice() = default;
  virtual std::string name() const = 0;
  virtual MTLSize max_threads_per_threadgroup() const = 0;
  virtual bool is_headless() const = 0;
  virtual bool is_low_power() const = 0;
  // A raw flag as the platform reports it (callers compare it with 1).
  virtual signed char is_depth24_stencil8_pixel_format_supported() const = 0;

  virtual MTLShadingLanguage shading_language() const = 0;
  virtual std::shared_ptr<MTLCommandQueue> new_command_queue() = 0;
  // Null with `error` set when the source does not build.
  virtual std::shared_ptr<MTLLibrary> new_library_with_source(const std::string& source,
                                                              const MTLCompileOptions& options,
                                                              MTLError* error) = 0;
  // Null with `error` set when the pipeline cannot be made.
  virtual std::shared_ptr<MTLComputePipelineState> new_compute_pipeline_state_with_function(
      const std::shared_ptr<MTLFunction>& function, MTLError* error) = 0;
  // Zero-filled; null when the device cannot allocate it.
  virtual std::shared_ptr<MTLBuffer> new_buffer_with_length(uint64_t length,
                                                            MTLResourceOptions options) = 0;
  // A copy of `length` bytes at `bytes`, already on the device.
  virtual std::shared_ptr<MTLBuffer> new_buffer_with_bytes(const void* bytes, uint64_t length,
                                                           MTLResourceOptions options) = 0;
  // Null for a format, size or usage the device does not support.
  virtual std::shared_ptr<MTLTexture> new_texture_with_descriptor(
      const MTLTextureDescriptor& descriptor) = 0;
  // Null for a combination the device does not support.
  virtual std::shared_ptr<MTLSamplerState> new_sampler_state_with_descriptor(
      const MTLSamplerDescriptor& descriptor) = 0;
};

// The environment setting that selects the OpenCL backing, and its one value.
constexpr char kBackingVariable[] = "QUILLMARK_METAL_BACKING";
constexpr char kOpenCLBacking[] = "opencl";

// Reads a QUILLMARK_METAL_BACKING value by the settings' rule
// (base/environment_setting.h): "opencl" selects the OpenCL backing, no value
// leaves the layer without devices. False for anything else, *opencl left alone.
bool parse_metal_backing(const char* setting, bool* opencl);

// Whether the platform offers Metal at all: true exactly with the OpenCL backing.
bool present();
// The system default device (the first device); null without one.
std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice();
// Every Metal device of the system, in the platform's order. Made once per
// process, at the first call (which must not race another).
std::vector<std::shared_ptr<MTLDevice>> MTLCopyAllDevices();

}  // namespace metal_layer

#endif  // FERRITE_METAL_METAL_LAYER_H_
