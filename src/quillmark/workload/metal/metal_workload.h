// MetalWorkload: the base of every compute workload that runs on Metal. It binds
// one Metal device, owns its command queue and the workload's one kernel
// library, keeps the compute functions in registration order with one record
// per function name, encodes and dispatches them (one iteration is one command
// buffer running every function, each in its own encoder), times single
// dispatches with the host clock, tunes the threadgroup size of the functions
// that ask for it, and pushes freshly written resources to the device with
// one-thread upload kernels.
//
// A concrete workload's constructor builds its library (build_library),
// registers its functions in dispatch order (add_function) and creates its
// buffers, textures and samplers; it overrides setup_function to bind each
// function's arguments and set its threadgroups, and upload/download/validate
// for its data. Command-buffer and pipeline failures are checked: they throw
// std::runtime_error with the layer's text, which fails the run.
#ifndef QUILLMARK_WORKLOAD_METAL_METAL_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_METAL_METAL_WORKLOAD_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ferrite/metal/metal_layer.h"
#include "ferrite/metal/metal_wrapper.h"
#include "quillmark/workload/compute_workload.h"

namespace quillmark {

using metal_layer::MTLSize;

// How one function is dispatched.
struct MetalFunction {
  std::shared_ptr<metal_layer::MTLFunction> function;
  int dimensions = 0;     // 1 or 2, for the tuner's candidates
  bool optimize = false;  // the tuner chooses threads_per_threadgroup
  std::shared_ptr<metal_layer::MTLComputePipelineState> pipeline;
  MTLSize threadgroups{0, 0, 0};             // grid in threadgroups; set by setup_function
  MTLSize threads_per_threadgroup{0, 0, 0};  // set at registration, by the tuner and setup
};

class MetalWorkload : public ComputeWorkload {
 public:
  // Builds the wrapper from the options' device index (which ends the process
  // when the index names no device), then the device and its queue.
  explicit MetalWorkload(const WorkloadOptions* options);
  ~MetalWorkload() override;

  // Nothing: the inputs are refilled by upload().
  void reset(int tid) override;
  // One command buffer: run_function for every name in registration order, then
  // commit and wait. A failed command buffer throws std::runtime_error.
  void worker(int tid) override;
  // The threadgroup tuner: for each function with optimize set, the candidates
  // from its pipeline's execution width up to its maximum threads (minus those
  // skip_local_size refuses), upload(), one warm-up, then three timed runs per
  // candidate; the smallest sum wins (the earlier one on a tie). A function
  // with no candidate left throws no_local_size_error before anything runs.
  // Always true.
  bool optimize_local_sizes() override;

  // Whether the tuner leaves out a candidate; false here.
  virtual bool skip_local_size(const std::string& name, MTLSize size);
  // Binds the function's arguments on the current encoder and sets its
  // threadgroups and threads per threadgroup; nothing here.
  virtual void setup_function(const std::string& name, bool use_size, MTLSize size);
  // Encodes one dispatch of the function into the current command buffer: a new
  // encoder with its pipeline, setup_function(name, use_size, use_size ? size :
  // {1, 1, 1}), the dispatch and the end of the encoder.
  virtual void run_function(const std::string& name, bool use_size, MTLSize size);
  // Seconds of one command buffer holding run_function(name, true, size),
  // encoding, commit and wait included. A failed command buffer throws.
  virtual double time_run_function(const std::string& name, MTLSize size);

  // The record of `name`, created empty when missing.
  MetalFunction& get_config(const std::string& name);
  // The registered functions, in dispatch order.
  const std::vector<std::string>& function_names() const { return function_names_; }

  // Per axis: total raised to a multiple of threads when pad is true, divided by
  // threads. A zero threads component stops the process (a programming error).
  static MTLSize generate_global_size(MTLSize total, MTLSize threads, bool pad);
  // -1: the system default device; otherwise element device_id of all devices.
  static std::shared_ptr<metal_layer::MTLDevice> device(int device_id);

  // The current command buffer and encoder (replaced by worker, the timing and
  // run_function; read by setup_function).
  metal_layer::MTLCommandBuffer& command_buffer() { return *command_buffer_; }
  metal_layer::MTLComputeCommandEncoder& encoder() { return *encoder_; }
  metal_layer::MTLDevice& metal_device() { return *device_; }
  metal_layer::MTLCommandQueue& queue() { return *queue_; }
  const MetalWrapper& wrapper() const { return wrapper_; }

  // A new pipeline of the library's function `name`, looked up anew; a missing
  // function or a failed pipeline throws std::runtime_error.
  std::shared_ptr<metal_layer::MTLComputePipelineState> new_pipeline(const std::string& name);

  // Commits `buffer` and waits for it; throws std::runtime_error naming `what`
  // and the buffer's error when it failed.
  static void commit_and_wait(metal_layer::MTLCommandBuffer& buffer, const std::string& what);

 protected:
  // The library of the kernel source at archive entry `path`, rendered for the
  // device's language. A missing entry throws from the asset registry; a source
  // that does not build throws MetalException with code 2, the error's domain
  // and its description.
  std::shared_ptr<metal_layer::MTLLibrary> build_library(
      const std::string& path, const metal_layer::MTLCompileOptions& options);
  // Looks `name` up in the library, appends it to the names and stores the
  // function, dimensions, optimize flag, threads per threadgroup and a new
  // pipeline in its record. A name the library lacks or a pipeline that cannot
  // be made throws std::runtime_error.
  void add_function(const std::string& name, bool optimize, int dimensions,
                    MTLSize threads_per_threadgroup);
  // A new encoder on the current command buffer with the function's pipeline.
  void init_encoder(const std::string& name);
  // Dispatches the record's threadgroups and threads, then ends the encoder.
  void commit_buffer_encoder(const std::string& name);
  // Makes the device's copy of `resource` readable by the processor.
  void synchronize(const std::shared_ptr<metal_layer::MTLResource>& resource);
  // A new buffer of `length` bytes with the workload's resource options; throws
  // std::runtime_error when the device refuses it.
  std::shared_ptr<metal_layer::MTLBuffer> new_buffer(uint64_t length);
  std::shared_ptr<metal_layer::MTLBuffer> new_buffer(const void* bytes, uint64_t length);
  // A 2-D texture; throws std::runtime_error when the device refuses it.
  std::shared_ptr<metal_layer::MTLTexture> new_texture(metal_layer::MTLPixelFormat format,
                                                       uint64_t width, uint64_t height,
                                                       metal_layer::MTLTextureUsage usage);
  // Nearest filtering, clamp to edge, pixel coordinates; throws when refused.
  std::shared_ptr<metal_layer::MTLSamplerState> new_edge_sampler();

  metal_layer::MTLResourceOptions resource_options_ = metal_layer::kMTLResourceStorageModeManaged;
  std::shared_ptr<metal_layer::MTLCommandBuffer> command_buffer_;
  std::shared_ptr<metal_layer::MTLComputeCommandEncoder> encoder_;
  MetalWrapper wrapper_;
  std::shared_ptr<metal_layer::MTLDevice> device_;
  std::shared_ptr<metal_layer::MTLCommandQueue> queue_;
  std::shared_ptr<metal_layer::MTLLibrary> library_;
  std::string library_path_;
  std::vector<std::string> function_names_;
  std::map<std::string, MetalFunction> functions_;
};

// Encodes one dispatch of one thread of the upload kernel `name` with `resource`
// at index 0 into `buffer`; the caller commits and waits.
void metal_upload_resource(MetalWorkload* workload, metal_layer::MTLCommandBuffer& buffer,
                           const std::shared_ptr<metal_layer::MTLBuffer>& resource,
                           const char* name);
void metal_upload_resource(MetalWorkload* workload, metal_layer::MTLCommandBuffer& buffer,
                           const std::shared_ptr<metal_layer::MTLTexture>& resource,
                           const char* name);

// "{ 16, 16, 1 }": the form of the tuner's log lines.
std::string metal_size_text(const MTLSize& size);

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_METAL_METAL_WORKLOAD_H_
