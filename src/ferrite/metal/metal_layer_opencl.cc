// The Metal layer's objects over OpenCL. Encoders only record; commit() turns the
// recorded dispatches and synchronisations into OpenCL commands on the device's
// in-order queue, binding each argument at the position the kernel's signature
// scan gave its slot; wait_until_completed() finishes the queue. Any OpenCL
// failure while doing so is kept as the command buffer's error, never thrown.
#include "ferrite/metal/metal_layer_opencl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "ferrite/cl/command_queue.h"
#include "ferrite/cl/context.h"
#include "ferrite/cl/exception.h"
#include "ferrite/cl/kernel.h"
#include "ferrite/cl/program.h"
#include "ferrite/cl/wrapper.h"
#include "ferrite/device_memory_tally.h"

namespace metal_layer {

namespace detail {

// Members are built in declaration order: the context needs the device and the queue needs both,
// so reordering the fields breaks construction. Buffers, textures, libraries, pipelines and
// command queues share one instance through shared_ptr, so the context and queue outlive all of
// them.
struct DeviceBacking {
  explicit DeviceBacking(const ferrite::Device& d) : device(d), context(d), queue(context, d, 0) {}
  ferrite::Device device;
  ferrite::Context context;
  ferrite::CommandQueue queue;
};

}  // namespace detail

namespace {

using Memory = ferrite::detail::Wrapper<cl_mem>;

// Builds messages such as "clFlush failed with NAME (err)". When opencl_error_name gives an empty
// string, the word "error" stands in, so the text always reads as a sentence.
std::string cl_failure(const char* call, cl_int err) {
  const std::string name = ferrite::opencl_error_name(err);
  return std::string(call) + " failed with " + (name.empty() ? "error" : name) + " (" +
         std::to_string(err) + ")";
}

// The OpenCL image format of a pixel format; false for one the layer lacks.
bool image_format(MTLPixelFormat format, cl_image_format* out, uint64_t* pixel_bytes) {
  // The byte counts written here feed the device memory tally for textures, and
  // MTLTexture::pixel_bytes must agree with them.
  switch (format) {
    case kMTLPixelFormatRGBA8Unorm:
      *out = {CL_RGBA, CL_UNORM_INT8};
      *pixel_bytes = 4;
      return true;
    case kMTLPixelFormatRGBA8Uint:
      *out = {CL_RGBA, CL_UNSIGNED_INT8};
      *pixel_bytes = 4;
      return true;
    case kMTLPixelFormatR16Unorm:
      *out = {CL_R, CL_UNORM_INT16};
      *pixel_bytes = 2;
      return true;
    default:
      return false;
  }
}

// Each case maps one Metal mode to one OpenCL mode. A value outside the four cases falls through
// to false, and the caller then refuses to make the sampler.
bool address_mode(MTLSamplerAddressMode mode, cl_addressing_mode* out) {
  switch (mode) {
    case kMTLSamplerAddressModeClampToEdge:
      *out = CL_ADDRESS_CLAMP_TO_EDGE;
      return true;
    case kMTLSamplerAddressModeClampToZero:
      *out = CL_ADDRESS_CLAMP;
      return true;
    case kMTLSamplerAddressModeRepeat:
      *out = CL_ADDRESS_REPEAT;
      return true;
    case kMTLSamplerAddressModeMirrorRepeat:
      *out = CL_ADDRESS_MIRRORED_REPEAT;
      return true;
  }
  return false;
}

}  // namespace

// Backings of the layer's objects.

struct MTLBuffer::Backing {
  std::shared_ptr<detail::DeviceBacking> device;
  // Holds the device copy of the buffer. The host copy lives in MTLBuffer's shadow_.
  Memory memory;
};

struct MTLTexture::Backing {
  std::shared_ptr<detail::DeviceBacking> device;
  Memory memory;
};

struct MTLSamplerState::Backing {
  // Takes ownership of a sampler from clCreateSampler and releases it once in the destructor.
  // Copying is deleted so the handle can't be released twice.
  explicit Backing(cl_sampler s) : sampler(s) {}
  ~Backing() {
    if (sampler != nullptr) clReleaseSampler(sampler);
  }
  Backing(const Backing&) = delete;
  Backing& operator=(const Backing&) = delete;
  cl_sampler sampler;
};

struct MTLLibrary::Backing {
  std::shared_ptr<detail::DeviceBacking> device;
  ferrite::Program program;
  // Filled by scan_kernel_signatures before the program is built. new_function_with_name and
  // function_names read only this map, never the program.
  std::map<std::string, KernelSignature> signatures;
};

struct MTLFunction::Backing {
  // Keeps the library backing alive so the program still exists when a pipeline later creates its
  // kernel from it.
  std::shared_ptr<MTLLibrary::Backing> library;
  KernelSignature signature;
};

struct MTLComputePipelineState::Backing {
  std::shared_ptr<detail::DeviceBacking> device;
  ferrite::Kernel kernel;
  // Copied from the function. Its positions map each Slot to the kernel argument index that
  // dispatch passes to clSetKernelArg.
  KernelSignature signature;
};

struct MTLCommandQueue::Backing {
  std::shared_ptr<detail::DeviceBacking> device;
};

namespace detail {

// What one argument slot holds when a dispatch is recorded.
struct Binding {
  // Only the member that matches kind is used. The shared_ptrs keep bound resources alive for as
  // long as the recorded command exists, including while commit enqueues work that reads them.
  std::shared_ptr<MTLBuffer> buffer;
  std::shared_ptr<MTLTexture> texture;
  std::shared_ptr<MTLSamplerState> sampler;
  std::vector<unsigned char> bytes;
  uint64_t local_length = 0;
  enum Kind { kBuffer, kBytes, kTexture, kSampler, kLocal } kind = kBuffer;
};

using Slot = std::pair<std::string, uint32_t>;

struct Command {
  // A dispatch when pipeline is set, otherwise a synchronisation of `resource`.
  std::shared_ptr<MTLComputePipelineState> pipeline;
  // A copy of the encoder's bindings taken at dispatch time, keyed the same way as the signature's
  // positions.
  std::map<Slot, Binding> bindings;
  MTLSize threadgroups{0, 0, 0};
  MTLSize threads{0, 0, 0};
  // Used only when pipeline is null. Such commands have no bindings, so transfer_shared never sees
  // these resources.
  std::shared_ptr<MTLResource> resource;
};

// The recorded work and the state of one command buffer.
class CommandList {
 public:
  // One list is shared by a command buffer and every encoder it hands out, so all of them record
  // into, and fail, the same buffer.
  explicit CommandList(std::shared_ptr<DeviceBacking> device) : device_(std::move(device)) {}

  // Only the first failure's text is kept. Later failures only set the status again.
  void fail(const std::string& text) {
    if (error_.empty()) error_ = text;
    status_ = MTLCommandBufferStatus::kError;
  }
  // False (and the buffer failed) once the buffer is committed.
  bool can_encode() {
    if (status_ == MTLCommandBufferStatus::kNotEnqueued) return true;
    fail("encoding into a command buffer that was already committed");
    return false;
  }
  void record(Command command) {
    // A refused command is dropped, not queued. The failure is already recorded by can_encode.
    if (can_encode()) commands_.push_back(std::move(command));
  }

  void commit();
  void wait();

  MTLCommandBufferStatus status() const { return status_; }
  const std::string& error() const { return error_; }

 private:
  bool dispatch(const Command& command);
  bool synchronize(const Command& command);
  bool transfer_shared(bool to_device);

  std::shared_ptr<DeviceBacking> device_;
  std::vector<Command> commands_;
  MTLCommandBufferStatus status_ = MTLCommandBufferStatus::kNotEnqueued;
  // Tracked apart from status_ because a buffer can be in kError before commit. Without it, wait()
  // could not tell a failed commit from none, and a second commit would not be caught.
  bool committed_ = false;
  std::string error_;
};

// Enqueues in a fixed order: upload shared buffers, then the commands in recording order, then
// read shared buffers back. Because the queue runs in order, the read-back follows every kernel.
// The first failure stops further enqueuing, but commands already enqueued stay on the queue.
void CommandList::commit() {
  if (committed_) {
    fail("a command buffer can be committed only once");
    return;
  }
  // Set before the error check, so a buffer that failed while encoding still counts as committed.
  // wait() then finishes quietly instead of adding a second error.
  committed_ = true;
  if (status_ == MTLCommandBufferStatus::kError) return;
  status_ = MTLCommandBufferStatus::kCommitted;
  if (!transfer_shared(true)) return;
  for (const Command& command : commands_) {
    if (!(command.pipeline ? dispatch(command) : synchronize(command))) return;
  }
  if (!transfer_shared(false)) return;
  // Submits the work without blocking. Completion, and the non-blocking reads into contents(), are
  // only guaranteed after wait() calls clFinish.
  const cl_int err = clFlush(device_->queue.handle());
  if (err != CL_SUCCESS) fail(cl_failure("clFlush", err));
}

// Blocks until the queue empties. kCompleted is set only from kCommitted, so an errored buffer
// keeps kError. Waiting again just finishes the queue again.
void CommandList::wait() {
  if (!committed_) {
    fail("waiting for a command buffer that was never committed");
    return;
  }
  const cl_int err = clFinish(device_->queue.handle());
  if (err != CL_SUCCESS) fail(cl_failure("clFinish", err));
  if (status_ == MTLCommandBufferStatus::kCommitted) status_ = MTLCommandBufferStatus::kCompleted;
}

// Copies each shared-storage buffer bound in any dispatch exactly once per direction; the done set
// skips repeats across commands and slots. The copies don't block, so contents() must stay
// allocated until the queue finishes, which the bindings in commands_ ensure. Buffers with other
// storage modes are moved only by did_modify_range and synchronize_resource.
bool CommandList::transfer_shared(bool to_device) {
  std::set<MTLBuffer*> done;
  for (const Command& command : commands_) {
    for (const auto& entry : command.bindings) {
      MTLBuffer* buffer = entry.second.buffer.get();
      if (buffer == nullptr || buffer->resource_options() != kMTLResourceStorageModeShared ||
          !done.insert(buffer).second) {
        continue;
      }
      const cl_mem memory = buffer->backing_->memory.handle();
      const cl_int err =
          to_device
              ? clEnqueueWriteBuffer(device_->queue.handle(), memory, CL_FALSE, 0, buffer->length(),
                                     buffer->contents(), 0, nullptr, nullptr)
              : clEnqueueReadBuffer(device_->queue.handle(), memory, CL_FALSE, 0, buffer->length(),
                                    buffer->contents(), 0, nullptr, nullptr);
      if (err != CL_SUCCESS) {
        fail(cl_failure(to_device ? "clEnqueueWriteBuffer" : "clEnqueueReadBuffer", err));
        return false;
      }
    }
  }
  return true;
}

// Walks the pipeline signature, not the bindings. Every slot the kernel declares must be bound,
// and bindings the kernel doesn't declare are ignored. Argument values are taken when
// clEnqueueNDRangeKernel is called, so later dispatches of the same pipeline can rebind the shared
// kernel object.
bool CommandList::dispatch(const Command& command) {
  MTLComputePipelineState::Backing& pipeline = *command.pipeline->backing_;
  const std::string& name = command.pipeline->function_name();
  cl_kernel kernel = pipeline.kernel.handle();
  for (const auto& entry : pipeline.signature.positions) {
    const Slot& slot = entry.first;
    const cl_uint position = entry.second;
    // Names the slot in messages, for example "buffer(2)".
    const std::string slot_text = slot.first + "(" + std::to_string(slot.second) + ")";
    const auto found = command.bindings.find(slot);
    if (found == command.bindings.end()) {
      fail("kernel \"" + name + "\": nothing is bound at " + slot_text);
      return false;
    }
    const Binding& binding = found->second;
    cl_int err = CL_SUCCESS;
    switch (binding.kind) {
      case Binding::kBuffer: {
        cl_mem memory = binding.buffer->backing_->memory.handle();
        err = clSetKernelArg(kernel, position, sizeof(cl_mem), &memory);
        break;
      }
      case Binding::kTexture: {
        cl_mem memory = binding.texture->backing_->memory.handle();
        err = clSetKernelArg(kernel, position, sizeof(cl_mem), &memory);
        break;
      }
      case Binding::kSampler: {
        cl_sampler sampler = binding.sampler->backing_->sampler;
        err = clSetKernelArg(kernel, position, sizeof(cl_sampler), &sampler);
        break;
      }
      case Binding::kBytes:
        // Passes the bytes by value. Their count must match the size of the kernel parameter, or
        // clSetKernelArg reports an error.
        err = clSetKernelArg(kernel, position, binding.bytes.size(), binding.bytes.data());
        break;
      case Binding::kLocal:
        // A null value with a size asks OpenCL for local memory of local_length bytes for each
        // work-group.
        err = clSetKernelArg(kernel, position, binding.local_length, nullptr);
        break;
    }
    if (err != CL_SUCCESS) {
      fail("kernel \"" + name + "\" " + slot_text + ": " + cl_failure("clSetKernelArg", err));
      return false;
    }
  }
  const MTLSize& g = command.threadgroups;
  const MTLSize& t = command.threads;
  // Arguments are still set, so a missing binding is reported even for an empty dispatch. Nothing
  // is enqueued and the command counts as a success.
  if (g.width == 0 || g.height == 0 || g.depth == 0) return true;  // nothing to run
  const uint64_t groups[3] = {g.width, g.height, g.depth};
  const uint64_t threads[3] = {t.width, t.height, t.depth};
  size_t global[3];
  size_t local[3];
  for (int i = 0; i < 3; ++i) {
    // Rejects zero threads and any product that would overflow size_t. For example, threadgroups
    // {4, 2, 1} with threads {64, 1, 1} give global {256, 2, 1} and local {64, 1, 1}.
    if (threads[i] == 0 || groups[i] > std::numeric_limits<size_t>::max() / threads[i]) {
      fail("kernel \"" + name + "\": threadgroups or threads per threadgroup out of range");
      return false;
    }
    global[i] = static_cast<size_t>(groups[i] * threads[i]);
    local[i] = static_cast<size_t>(threads[i]);
  }
  // Passing the local size explicitly makes the global size a whole multiple of it in each
  // dimension, by construction.
  const cl_int err = clEnqueueNDRangeKernel(device_->queue.handle(), kernel, 3, nullptr, global,
                                            local, 0, nullptr, nullptr);
  if (err != CL_SUCCESS) {
    std::ostringstream text;
    text << "kernel \"" << name << "\" with " << t.width << " x " << t.height << " x " << t.depth
         << " threads per threadgroup: " << cl_failure("clEnqueueNDRangeKernel", err);
    fail(text.str());
    return false;
  }
  return true;
}

// Reads the whole device buffer into contents() without blocking. The data is only there after
// wait(). Any resource that isn't a buffer is a no-op.
bool CommandList::synchronize(const Command& command) {
  // Textures are read straight from the device by get_bytes: nothing to do.
  auto* buffer = dynamic_cast<MTLBuffer*>(command.resource.get());
  if (buffer == nullptr) return true;
  const cl_int err =
      clEnqueueReadBuffer(device_->queue.handle(), buffer->backing_->memory.handle(), CL_FALSE, 0,
                          buffer->length(), buffer->contents(), 0, nullptr, nullptr);
  if (err != CL_SUCCESS) {
    fail(cl_failure("clEnqueueReadBuffer", err));
    return false;
  }
  return true;
}

// OpenCLDevice

OpenCLDevice::OpenCLDevice(const ferrite::Device& device)
    : backing_(std::make_shared<DeviceBacking>(device)) {
  name_ = device.device_info<std::string>(CL_DEVICE_NAME);
  const std::vector<size_t> sizes =
      device.device_info<std::vector<size_t>>(CL_DEVICE_MAX_WORK_ITEM_SIZES);
  // OpenCL may report fewer than three dimensions. Each missing one counts as 1.
  max_threads_ = {sizes.size() > 0 ? sizes[0] : 1, sizes.size() > 1 ? sizes[1] : 1,
                  sizes.size() > 2 ? sizes[2] : 1};
}

OpenCLDevice::~OpenCLDevice() = default;

// Every command queue from this device shares the DeviceBacking, so all command buffers enqueue
// onto the same OpenCL queue.
std::shared_ptr<MTLCommandQueue> OpenCLDevice::new_command_queue() {
  auto backing = std::make_shared<MTLCommandQueue::Backing>();
  backing->device = backing_;
  return std::shared_ptr<MTLCommandQueue>(new MTLCommandQueue(backing));
}

std::shared_ptr<MTLLibrary> OpenCLDevice::new_library_with_source(const std::string& source,
                                                                  const MTLCompileOptions& options,
                                                                  MTLError* error) {
  static const char kDomain[] = "MTLLibraryErrorDomain";
  auto backing = std::make_shared<MTLLibrary::Backing>();
  backing->device = backing_;
  std::string scan_error;
  // The signature scan runs before compiling, so source that the scanner rejects never reaches the
  // OpenCL compiler. The error domain is the same either way.
  if (!scan_kernel_signatures(source, &backing->signatures, &scan_error)) {
    *error = {kDomain, "Compilation failed: " + scan_error};
    return nullptr;
  }
  // For example, fast math with the macro {N, 4} gives "-cl-fast-relaxed-math -D N=4". Without
  // fast math, the string starts with a space.
  std::string flags = options.fast_math_enabled ? "-cl-fast-relaxed-math" : "";
  for (const auto& macro : options.preprocessor_macros) {
    flags += " -D " + macro.first + "=" + macro.second;
  }
  try {
    // A build failure reports the compiler log. Any other OpenCL failure reports the failing call
    // as e.what() with its code.
    backing->program = ferrite::Program(backing_->context, source);
    backing->program.build(backing_->device, flags);
  } catch (const ferrite::BuildError& e) {
    *error = {kDomain, "Compilation failed: " + e.log()};
    return nullptr;
  } catch (const ferrite::RuntimeError& e) {
    *error = {kDomain, cl_failure(e.what(), e.err())};
    return nullptr;
  }
  return std::shared_ptr<MTLLibrary>(new MTLLibrary(backing));
}

std::shared_ptr<MTLComputePipelineState> OpenCLDevice::new_compute_pipeline_state_with_function(
    const std::shared_ptr<MTLFunction>& function, MTLError* error) {
  static const char kDomain[] = "MTLComputePipelineErrorDomain";
  if (!function) {
    *error = {kDomain, "no function"};
    return nullptr;
  }
  auto backing = std::make_shared<MTLComputePipelineState::Backing>();
  backing->device = backing_;
  backing->signature = function->backing_->signature;
  size_t work_group = 0;
  size_t multiple = 0;
  try {
    // Creates the kernel by name from the library's program, then queries two work-group limits
    // for this device. Any failure returns nullptr, with the function name in the message.
    backing->kernel = function->backing_->library->program.kernel(function->name());
    const cl_device_id id = backing_->device.id();
    cl_int err = clGetKernelWorkGroupInfo(backing->kernel.handle(), id, CL_KERNEL_WORK_GROUP_SIZE,
                                          sizeof(work_group), &work_group, nullptr);
    if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clGetKernelWorkGroupInfo");
    err = clGetKernelWorkGroupInfo(backing->kernel.handle(), id,
                                   CL_KERNEL_PREFERRED_WORK_GROUP_SIZE_MULTIPLE, sizeof(multiple),
                                   &multiple, nullptr);
    if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clGetKernelWorkGroupInfo");
  } catch (const ferrite::RuntimeError& e) {
    *error = {kDomain, "function \"" + function->name() + "\": " + cl_failure(e.what(), e.err())};
    return nullptr;
  }
  // max_threads is the smaller of the kernel limit and the device limit. width is the preferred
  // multiple, clamped to the range 1 to max_threads. For example, 256, 1024 and 32 give
  // max_threads 256 and width 32. A multiple of 0 gives width 1.
  const size_t device_max = backing_->device.device_info<size_t>(CL_DEVICE_MAX_WORK_GROUP_SIZE);
  const uint64_t max_threads = std::min(work_group, device_max);
  const uint64_t width = std::max<size_t>(1, std::min<size_t>(multiple, max_threads));
  return std::shared_ptr<MTLComputePipelineState>(
      new MTLComputePipelineState(function->name(), backing, width, max_threads));
}

std::shared_ptr<MTLBuffer> OpenCLDevice::new_buffer_with_length(uint64_t length,
                                                                MTLResourceOptions options) {
  // Zero-fills on the host and reuses the bytes path. A length of 0 gives an empty vector, which
  // new_buffer_with_bytes never reads.
  const std::vector<unsigned char> zeros(length, 0);
  return new_buffer_with_bytes(zeros.data(), length, options);
}

std::shared_ptr<MTLBuffer> OpenCLDevice::new_buffer_with_bytes(const void* bytes, uint64_t length,
                                                               MTLResourceOptions options) {
  auto backing = std::make_shared<MTLBuffer::Backing>();
  backing->device = backing_;
  // The MTLBuffer and its zeroed shadow_ exist before any device memory. The caller's bytes go
  // into the shadow, and the device buffer is then created as a copy of it.
  std::shared_ptr<MTLBuffer> buffer(new MTLBuffer(backing, length, options));
  if (length > 0) std::memcpy(buffer->contents(), bytes, length);
  // OpenCL has no empty buffers: an empty one still gets one byte on the device.
  std::vector<unsigned char> initial(buffer->shadow_);
  if (initial.empty()) initial.push_back(0);
  cl_int err = CL_SUCCESS;
  cl_mem memory =
      clCreateBuffer(backing_->context.handle(), CL_MEM_READ_WRITE | CL_MEM_COPY_HOST_PTR,
                     initial.size(), initial.data(), &err);
  // On failure the partly built buffer is dropped and the caller gets nullptr. Nothing is counted
  // in the tally.
  if (err != CL_SUCCESS) return nullptr;
  // Counts what was really allocated on the device: 1 byte for an empty buffer. Buffers pass true
  // here; textures pass false.
  ferrite::DeviceMemoryTally::count(initial.size(), true);
  backing->memory = Memory(memory);
  return buffer;
}

std::shared_ptr<MTLTexture> OpenCLDevice::new_texture_with_descriptor(
    const MTLTextureDescriptor& descriptor) {
  cl_image_format format;
  uint64_t pixel_bytes = 0;
  if (!image_format(descriptor.pixel_format, &format, &pixel_bytes) || descriptor.width == 0 ||
      descriptor.height == 0) {
    return nullptr;
  }
  cl_mem_flags flags = CL_MEM_READ_WRITE;
  // Usage is compared for exact equality, so any combined or other usage keeps CL_MEM_READ_WRITE.
  if (descriptor.usage == kMTLTextureUsageShaderRead) flags = CL_MEM_READ_ONLY;
  if (descriptor.usage == kMTLTextureUsageShaderWrite) flags = CL_MEM_WRITE_ONLY;
  cl_image_desc desc;
  std::memset(&desc, 0, sizeof desc);
  desc.image_type = CL_MEM_OBJECT_IMAGE2D;
  desc.image_width = descriptor.width;
  desc.image_height = descriptor.height;
  cl_int err = CL_SUCCESS;
  // No host pointer is given, so the image starts uninitialised until replace_region or a kernel
  // writes to it.
  cl_mem memory = clCreateImage(backing_->context.handle(), flags, &format, &desc, nullptr, &err);
  if (err != CL_SUCCESS) return nullptr;
  // Widened to 64 bits before multiplying. For example, 1024 x 768 RGBA8 counts 3145728 bytes.
  ferrite::DeviceMemoryTally::count(uint64_t{descriptor.width} * descriptor.height * pixel_bytes,
                                    false);
  auto backing = std::make_shared<MTLTexture::Backing>();
  backing->device = backing_;
  backing->memory = Memory(memory);
  return std::shared_ptr<MTLTexture>(new MTLTexture(backing, descriptor));
}

std::shared_ptr<MTLSamplerState> OpenCLDevice::new_sampler_state_with_descriptor(
    const MTLSamplerDescriptor& descriptor) {
  cl_addressing_mode mode;
  // An OpenCL sampler has a single filter and a single addressing mode. Descriptors that ask for
  // different min and mag filters, or different s and t modes, can't be expressed and get nullptr.
  if (descriptor.min_filter != descriptor.mag_filter ||
      descriptor.s_address_mode != descriptor.t_address_mode ||
      !address_mode(descriptor.s_address_mode, &mode)) {
    return nullptr;
  }
  const bool repeats = mode == CL_ADDRESS_REPEAT || mode == CL_ADDRESS_MIRRORED_REPEAT;
  // OpenCL allows the repeat modes only with normalized coordinates, so such a sampler is refused
  // here rather than by clCreateSampler.
  if (repeats && !descriptor.normalized_coordinates) return nullptr;
  const cl_filter_mode filter =
      descriptor.min_filter == kMTLSamplerMinMagFilterLinear ? CL_FILTER_LINEAR : CL_FILTER_NEAREST;
  cl_int err = CL_SUCCESS;
  cl_sampler sampler =
      clCreateSampler(backing_->context.handle(),
                      descriptor.normalized_coordinates ? CL_TRUE : CL_FALSE, mode, filter, &err);
  if (err != CL_SUCCESS) return nullptr;
  // The new Backing takes over the sampler and releases it when the last MTLSamplerState sharing
  // it goes away.
  return std::shared_ptr<MTLSamplerState>(
      new MTLSamplerState(std::make_shared<MTLSamplerState::Backing>(sampler)));
}

}  // namespace detail

// Resources

MTLResource::~MTLResource() = default;

// shadow_ is the zeroed host copy of length bytes that contents() exposes.
MTLBuffer::MTLBuffer(std::shared_ptr<Backing> backing, uint64_t length, MTLResourceOptions options)
    : backing_(std::move(backing)), shadow_(length, 0), options_(options) {}

MTLBuffer::~MTLBuffer() = default;

// Checks offset first, so size - offset can't wrap. With 16 bytes, offset 12 and length 8 throw
// because 8 > 4. The write blocks, so the shadow may change again as soon as this returns. Errors
// here throw rather than failing a command buffer.
void MTLBuffer::did_modify_range(uint64_t offset, uint64_t length) {
  if (offset > shadow_.size() || length > shadow_.size() - offset) {
    throw std::out_of_range("did_modify_range past the end of a " + std::to_string(shadow_.size()) +
                            "-byte buffer");
  }
  if (length == 0) return;
  const cl_int err =
      clEnqueueWriteBuffer(backing_->device->queue.handle(), backing_->memory.handle(), CL_TRUE,
                           offset, length, shadow_.data() + offset, 0, nullptr, nullptr);
  if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clEnqueueWriteBuffer");
}

MTLTexture::MTLTexture(std::shared_ptr<Backing> backing, const MTLTextureDescriptor& descriptor)
    : backing_(std::move(backing)), descriptor_(descriptor) {}

MTLTexture::~MTLTexture() = default;

// Must match image_format: 2 bytes for R16Unorm, 4 for both RGBA8 formats.
uint64_t MTLTexture::pixel_bytes() const {
  return descriptor_.pixel_format == kMTLPixelFormatR16Unorm ? 2 : 4;
}

// Only 2D access to mip level 0 and slice 0 passes. The subtraction form avoids overflow: width 8,
// origin 6 and size 3 fail because 3 > 2. Rows must hold the region's pixels, so a 5-pixel RGBA8
// region needs at least 20 bytes per row.
void MTLTexture::check_region(const MTLRegion& region, uint64_t mipmap_level, uint64_t slice,
                              uint64_t bytes_per_row) const {
  const bool inside =
      region.origin.z == 0 && region.size.depth == 1 && region.origin.x <= width() &&
      region.size.width <= width() - region.origin.x && region.origin.y <= height() &&
      region.size.height <= height() - region.origin.y;
  if (!inside || mipmap_level != 0 || slice != 0) {
    throw std::out_of_range("texture region outside the " + std::to_string(width()) + " x " +
                            std::to_string(height()) + " texture");
  }
  if (bytes_per_row < region.size.width * pixel_bytes()) {
    throw std::out_of_range("texture rows of " + std::to_string(bytes_per_row) +
                            " bytes are shorter than the region's");
  }
}

void MTLTexture::replace_region(const MTLRegion& region, uint64_t mipmap_level, uint64_t slice,
                                const void* bytes, uint64_t bytes_per_row,
                                uint64_t /*bytes_per_image*/) {
  check_region(region, mipmap_level, slice, bytes_per_row);
  // The check runs first, so an empty region must still lie inside the texture even though nothing
  // is written.
  if (region.size.width == 0 || region.size.height == 0) return;
  const size_t origin[3] = {region.origin.x, region.origin.y, 0};
  const size_t extent[3] = {region.size.width, region.size.height, 1};
  // Blocking, with bytes_per_row as the host row pitch. The slice pitch is 0 because the image is
  // 2D.
  const cl_int err =
      clEnqueueWriteImage(backing_->device->queue.handle(), backing_->memory.handle(), CL_TRUE,
                          origin, extent, bytes_per_row, 0, bytes, 0, nullptr, nullptr);
  if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clEnqueueWriteImage");
}

void MTLTexture::get_bytes(void* bytes, uint64_t bytes_per_row, uint64_t /*bytes_per_image*/,
                           const MTLRegion& region, uint64_t mipmap_level, uint64_t slice) {
  check_region(region, mipmap_level, slice, bytes_per_row);
  if (region.size.width == 0 || region.size.height == 0) return;
  const size_t origin[3] = {region.origin.x, region.origin.y, 0};
  const size_t extent[3] = {region.size.width, region.size.height, 1};
  // A blocking read on the in-order queue waits for every kernel enqueued before it. That is why
  // synchronize has nothing to do for textures.
  const cl_int err =
      clEnqueueReadImage(backing_->device->queue.handle(), backing_->memory.handle(), CL_TRUE,
                         origin, extent, bytes_per_row, 0, bytes, 0, nullptr, nullptr);
  if (err != CL_SUCCESS) throw ferrite::RuntimeError(err, "clEnqueueReadImage");
}

MTLSamplerState::MTLSamplerState(std::shared_ptr<Backing> backing) : backing_(std::move(backing)) {}
MTLSamplerState::~MTLSamplerState() = default;

// Libraries, functions, pipelines

MTLFunction::MTLFunction(std::string name, std::shared_ptr<Backing> backing)
    : name_(std::move(name)), backing_(std::move(backing)) {}
MTLFunction::~MTLFunction() = default;

MTLLibrary::MTLLibrary(std::shared_ptr<Backing> backing) : backing_(std::move(backing)) {}
MTLLibrary::~MTLLibrary() = default;

std::shared_ptr<MTLFunction> MTLLibrary::new_function_with_name(const std::string& name) const {
  // Found only through the scanned signatures. An unknown name returns nullptr.
  const auto found = backing_->signatures.find(name);
  if (found == backing_->signatures.end()) return nullptr;
  auto backing = std::make_shared<MTLFunction::Backing>();
  backing->library = backing_;
  backing->signature = found->second;
  return std::shared_ptr<MTLFunction>(new MTLFunction(name, backing));
}

std::vector<std::string> MTLLibrary::function_names() const {
  std::vector<std::string> names;
  // Names come out in the map's order, so they are sorted.
  for (const auto& entry : backing_->signatures) names.push_back(entry.first);
  return names;
}

MTLComputePipelineState::MTLComputePipelineState(std::string name, std::shared_ptr<Backing> backing,
                                                 uint64_t execution_width, uint64_t max_threads)
    : name_(std::move(name)),
      backing_(std::move(backing)),
      execution_width_(execution_width),
      max_threads_(max_threads) {}
MTLComputePipelineState::~MTLComputePipelineState() = default;

// Encoders

struct MTLComputeCommandEncoder::State {
  std::shared_ptr<MTLComputePipelineState> pipeline;
  std::map<detail::Slot, detail::Binding> bindings;
  bool ended = false;
};

MTLComputeCommandEncoder::MTLComputeCommandEncoder(std::shared_ptr<detail::CommandList> commands)
    : commands_(std::move(commands)), state_(new State) {}
MTLComputeCommandEncoder::~MTLComputeCommandEncoder() = default;

void MTLComputeCommandEncoder::set_compute_pipeline_state(
    std::shared_ptr<MTLComputePipelineState> pipeline) {
  state_->pipeline = std::move(pipeline);
}

void MTLComputeCommandEncoder::set_buffer(std::shared_ptr<MTLBuffer> buffer, uint64_t offset,
                                          uint32_t index) {
  // A non-zero offset fails the whole command buffer and leaves the slot's previous binding in
  // place.
  if (offset != 0) {
    commands_->fail("buffer offsets other than 0 are not supported");
    return;
  }
  detail::Binding binding;
  binding.kind = detail::Binding::kBuffer;
  binding.buffer = std::move(buffer);
  state_->bindings[{"buffer", index}] = std::move(binding);
}

void MTLComputeCommandEncoder::set_bytes(const void* bytes, uint64_t length, uint32_t index) {
  detail::Binding binding;
  binding.kind = detail::Binding::kBytes;
  const auto* begin = static_cast<const unsigned char*>(bytes);
  // Copied at once, so the caller may reuse its memory right after the call.
  binding.bytes.assign(begin, begin + length);
  state_->bindings[{"buffer", index}] = std::move(binding);
}

void MTLComputeCommandEncoder::set_texture(std::shared_ptr<MTLTexture> texture, uint32_t index) {
  detail::Binding binding;
  binding.kind = detail::Binding::kTexture;
  binding.texture = std::move(texture);
  state_->bindings[{"texture", index}] = std::move(binding);
}

void MTLComputeCommandEncoder::set_sampler_state(std::shared_ptr<MTLSamplerState> sampler,
                                                 uint32_t index) {
  detail::Binding binding;
  binding.kind = detail::Binding::kSampler;
  binding.sampler = std::move(sampler);
  state_->bindings[{"sampler", index}] = std::move(binding);
}

void MTLComputeCommandEncoder::set_threadgroup_memory_length(uint64_t length, uint32_t index) {
  detail::Binding binding;
  binding.kind = detail::Binding::kLocal;
  binding.local_length = length;
  state_->bindings[{"threadgroup", index}] = std::move(binding);
}

void MTLComputeCommandEncoder::dispatch_threadgroups(MTLSize threadgroups,
                                                     MTLSize threads_per_threadgroup) {
  if (state_->ended) {
    commands_->fail("dispatch on an encoder that has ended");
    return;
  }
  if (!state_->pipeline) {
    commands_->fail("dispatch without a compute pipeline state");
    return;
  }
  // Null resources are rejected at recording time. Without this check, commit would dereference
  // them when it sets kernel arguments.
  for (const auto& entry : state_->bindings) {
    const detail::Binding& b = entry.second;
    if ((b.kind == detail::Binding::kBuffer && !b.buffer) ||
        (b.kind == detail::Binding::kTexture && !b.texture) ||
        (b.kind == detail::Binding::kSampler && !b.sampler)) {
      commands_->fail("dispatch of \"" + state_->pipeline->function_name() +
                      "\" with a null resource bound");
      return;
    }
  }
  detail::Command command;
  command.pipeline = state_->pipeline;
  // A snapshot: later set_* calls on this encoder don't change a dispatch that is already
  // recorded.
  command.bindings = state_->bindings;
  command.threadgroups = threadgroups;
  command.threads = threads_per_threadgroup;
  commands_->record(std::move(command));
}

// Blocks only further dispatches. set_* calls after it still change state that can never be
// dispatched.
void MTLComputeCommandEncoder::end_encoding() { state_->ended = true; }

MTLBlitCommandEncoder::MTLBlitCommandEncoder(std::shared_ptr<detail::CommandList> commands)
    : commands_(std::move(commands)) {}
MTLBlitCommandEncoder::~MTLBlitCommandEncoder() = default;

void MTLBlitCommandEncoder::synchronize_resource(std::shared_ptr<MTLResource> resource) {
  if (!resource) {
    commands_->fail("synchronize of a null resource");
    return;
  }
  detail::Command command;
  command.resource = std::move(resource);
  commands_->record(std::move(command));
}

// Does nothing, so synchronize_resource still records after end_encoding.
void MTLBlitCommandEncoder::end_encoding() {}

// Command buffers and queues

MTLCommandBuffer::MTLCommandBuffer(std::shared_ptr<detail::CommandList> commands)
    : commands_(std::move(commands)) {}
MTLCommandBuffer::~MTLCommandBuffer() = default;

std::shared_ptr<MTLComputeCommandEncoder> MTLCommandBuffer::compute_command_encoder() {
  // Called for its side effect of failing an already committed buffer. The encoder is returned
  // either way, and anything it records is then dropped.
  commands_->can_encode();
  return std::shared_ptr<MTLComputeCommandEncoder>(new MTLComputeCommandEncoder(commands_));
}

std::shared_ptr<MTLBlitCommandEncoder> MTLCommandBuffer::blit_command_encoder() {
  commands_->can_encode();
  return std::shared_ptr<MTLBlitCommandEncoder>(new MTLBlitCommandEncoder(commands_));
}

void MTLCommandBuffer::commit() { commands_->commit(); }
void MTLCommandBuffer::wait_until_completed() { commands_->wait(); }
MTLCommandBufferStatus MTLCommandBuffer::status() const { return commands_->status(); }
std::string MTLCommandBuffer::error() const { return commands_->error(); }

MTLCommandQueue::MTLCommandQueue(std::shared_ptr<Backing> backing) : backing_(std::move(backing)) {}
MTLCommandQueue::~MTLCommandQueue() = default;

// Each command buffer gets its own CommandList, so its status and error are separate from other
// buffers on the same queue.
std::shared_ptr<MTLCommandBuffer> MTLCommandQueue::command_buffer() {
  return std::shared_ptr<MTLCommandBuffer>(
      new MTLCommandBuffer(std::make_shared<detail::CommandList>(backing_->device)));
}

}  // namespace metal_layer
