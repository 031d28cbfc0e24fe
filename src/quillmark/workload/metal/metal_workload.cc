// The Metal workload base: library building, function records, dispatch, timing,
// the threadgroup tuner and the upload kernels.
#include "quillmark/workload/metal/metal_workload.h"

#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "base/asset_manager.h"
#include "base/file_asset.h"
#include "base/logging.h"
#include "base/timer.h"
#include "ferrite/metal/metal_exception.h"
#include "quillmark/workload/metal/kernel_dialect.h"

namespace quillmark {

using metal_layer::MTLCommandBufferStatus;

std::string metal_size_text(const MTLSize& size) {
  std::ostringstream out;
  out << "{ " << size.width << ", " << size.height << ", " << size.depth << " }";
  return out.str();
}

// The initialisers run in declaration order (wrapper_, device_, queue_), so device_ is already set
// when queue_ asks it for a command queue; reordering those members would break this.
MetalWorkload::MetalWorkload(const WorkloadOptions* options)
    : ComputeWorkload(options),
      wrapper_(options->compute_device.device),
      device_(device(options->compute_device.device)),
      queue_(device_->new_command_queue()) {}

MetalWorkload::~MetalWorkload() = default;

// For example, with two devices an index of 1 passes the check and returns the second, while 2
// fails it; no other negative value is mapped.
std::shared_ptr<metal_layer::MTLDevice> MetalWorkload::device(int device_id) {
  if (device_id == -1) return metal_layer::MTLCreateSystemDefaultDevice();
  const auto devices = metal_layer::MTLCopyAllDevices();
  QM_CHECK_TEXT(device_id >= 0 && static_cast<size_t>(device_id) < devices.size(),
                "device_id < [devices count]");
  return devices[device_id];
}

// Worked example: total width 1000 with 16 threads and pad gives 1000 % 16 = 8, so 1008 / 16 = 63
// groups covering every column. Without pad it gives 62 groups, and the last 8 columns get no
// thread.
MTLSize MetalWorkload::generate_global_size(MTLSize total, MTLSize threads, bool pad) {
  QM_CHECK(threads.width != 0 && threads.height != 0 && threads.depth != 0);
  auto axis = [pad](uint64_t t, uint64_t n) {
    if (pad && t % n != 0) t += n - t % n;
    return t / n;
  };
  return {axis(total.width, threads.width), axis(total.height, threads.height),
          axis(total.depth, threads.depth)};
}

// The result is only returned, not stored; the caller must put it into library_ before
// add_function, or new_pipeline throws "no library". Any non-empty error domain counts as failure
// even when a library came back.
std::shared_ptr<metal_layer::MTLLibrary> MetalWorkload::build_library(
    const std::string& path, const metal_layer::MTLCompileOptions& options) {
  const std::string text = AssetManager::find_file(path)->string();
  const std::string source = render_kernel_source(text, device_->shading_language());
  metal_layer::MTLError error;
  std::shared_ptr<metal_layer::MTLLibrary> library =
      device_->new_library_with_source(source, options, &error);
  if (!library || !error.domain.empty()) {
    throw MetalException(MetalException::kLibraryBuildFailed, error.domain, error.description);
  }
  // Recorded only on success, for new_pipeline's "is not in" message.
  library_path_ = path;
  return library;
}

// Each call looks the function up again and builds a fresh pipeline; upload_dispatch relies on
// this, so every upload pays for a pipeline build.
std::shared_ptr<metal_layer::MTLComputePipelineState> MetalWorkload::new_pipeline(
    const std::string& name) {
  if (!library_) throw std::runtime_error("Metal function \"" + name + "\": no library");
  std::shared_ptr<metal_layer::MTLFunction> function = library_->new_function_with_name(name);
  if (!function) {
    throw std::runtime_error("Metal function \"" + name + "\" is not in " + library_path_);
  }
  metal_layer::MTLError error;
  auto pipeline = device_->new_compute_pipeline_state_with_function(function, &error);
  if (!pipeline) {
    throw std::runtime_error("Metal pipeline of \"" + name + "\" failed: " + error.domain + " " +
                             error.description);
  }
  return pipeline;
}

// The pipeline is made before anything is recorded, so a throw leaves neither a name nor a record
// behind. Registering the same name twice appends it twice to function_names_ (worker then
// dispatches it twice) but overwrites the single record.
void MetalWorkload::add_function(const std::string& name, bool optimize, int dimensions,
                                 MTLSize threads_per_threadgroup) {
  std::shared_ptr<metal_layer::MTLComputePipelineState> pipeline = new_pipeline(name);
  function_names_.push_back(name);
  MetalFunction& record = functions_[name];
  record.function = library_->new_function_with_name(name);
  record.dimensions = dimensions;
  record.optimize = optimize;
  record.threads_per_threadgroup = threads_per_threadgroup;
  record.pipeline = pipeline;
}

MetalFunction& MetalWorkload::get_config(const std::string& name) { return functions_[name]; }

// Needs command_buffer_ to be set already, by worker or time_run_function; setup_function then
// binds its arguments on this encoder_.
void MetalWorkload::init_encoder(const std::string& name) {
  encoder_ = command_buffer_->compute_command_encoder();
  encoder_->set_compute_pipeline_state(get_config(name).pipeline);
}

// Dispatches with the threadgroups setup_function stored in the record during this run_function.
void MetalWorkload::commit_buffer_encoder(const std::string& name) {
  const MetalFunction& record = get_config(name);
  encoder_->dispatch_threadgroups(record.threadgroups, record.threads_per_threadgroup);
  encoder_->end_encoding();
}

// The status is checked only after the wait, once the buffer has finished.
void MetalWorkload::commit_and_wait(metal_layer::MTLCommandBuffer& buffer,
                                    const std::string& what) {
  buffer.commit();
  buffer.wait_until_completed();
  if (buffer.status() != MTLCommandBufferStatus::kCompleted) {
    throw std::runtime_error("Metal command buffer (" + what + ") failed: " + buffer.error());
  }
}

// Uses its own command buffer, separate from command_buffer_, and waits on it. With the managed
// storage mode the device's writes are not visible to the processor until this blit has completed,
// so download() must call it before reading.
void MetalWorkload::synchronize(const std::shared_ptr<metal_layer::MTLResource>& resource) {
  std::shared_ptr<metal_layer::MTLCommandBuffer> buffer = queue_->command_buffer();
  std::shared_ptr<metal_layer::MTLBlitCommandEncoder> blit = buffer->blit_command_encoder();
  blit->synchronize_resource(resource);
  blit->end_encoding();
  commit_and_wait(*buffer, "synchronize");
}

// Buffers take resource_options_ (managed by default), which is why results need synchronize.
std::shared_ptr<metal_layer::MTLBuffer> MetalWorkload::new_buffer(uint64_t length) {
  auto buffer = device_->new_buffer_with_length(length, resource_options_);
  if (!buffer)
    throw std::runtime_error("Metal buffer of " + std::to_string(length) + " bytes refused");
  return buffer;
}

std::shared_ptr<metal_layer::MTLBuffer> MetalWorkload::new_buffer(const void* bytes,
                                                                  uint64_t length) {
  auto buffer = device_->new_buffer_with_bytes(bytes, length, resource_options_);
  if (!buffer)
    throw std::runtime_error("Metal buffer of " + std::to_string(length) + " bytes refused");
  return buffer;
}

std::shared_ptr<metal_layer::MTLTexture> MetalWorkload::new_texture(
    metal_layer::MTLPixelFormat format, uint64_t width, uint64_t height,
    metal_layer::MTLTextureUsage usage) {
  metal_layer::MTLTextureDescriptor descriptor;
  descriptor.pixel_format = format;
  descriptor.width = width;
  descriptor.height = height;
  descriptor.usage = usage;
  auto texture = device_->new_texture_with_descriptor(descriptor);
  if (!texture) {
    throw std::runtime_error("Metal texture " + std::to_string(width) + " x " +
                             std::to_string(height) + " of format " + std::to_string(format) +
                             " refused");
  }
  return texture;
}

// Because coordinates are not normalised, kernels sample with pixel positions, and reads past the
// border return the edge pixel.
std::shared_ptr<metal_layer::MTLSamplerState> MetalWorkload::new_edge_sampler() {
  metal_layer::MTLSamplerDescriptor descriptor;
  descriptor.min_filter = metal_layer::kMTLSamplerMinMagFilterNearest;
  descriptor.mag_filter = metal_layer::kMTLSamplerMinMagFilterNearest;
  descriptor.s_address_mode = metal_layer::kMTLSamplerAddressModeClampToEdge;
  descriptor.t_address_mode = metal_layer::kMTLSamplerAddressModeClampToEdge;
  descriptor.normalized_coordinates = false;
  auto sampler = device_->new_sampler_state_with_descriptor(descriptor);
  if (!sampler) throw std::runtime_error("Metal sampler refused");
  return sampler;
}

void MetalWorkload::reset(int /*tid*/) {}

bool MetalWorkload::skip_local_size(const std::string& /*name*/, MTLSize /*size*/) { return false; }

void MetalWorkload::setup_function(const std::string& /*name*/, bool /*use_size*/,
                                   MTLSize /*size*/) {}

// The order is fixed: the encoder must exist before setup_function binds to it, and the dispatch
// afterwards reads the threadgroups that setup_function just set. When use_size is false, {1, 1,
// 1} stands in and setup uses the record's own size.
void MetalWorkload::run_function(const std::string& name, bool use_size, MTLSize size) {
  init_encoder(name);
  setup_function(name, use_size, use_size ? size : MTLSize{1, 1, 1});
  commit_buffer_encoder(name);
}

// The timer covers the creation of the command buffer, the encoding, the commit and the wait, not
// just the execution on the device. A failure is reported only after the timer has stopped.
double MetalWorkload::time_run_function(const std::string& name, MTLSize size) {
  Timer timer;
  timer.start();
  command_buffer_ = queue_->command_buffer();
  run_function(name, true, size);
  command_buffer_->commit();
  command_buffer_->wait_until_completed();
  timer.stop();
  if (command_buffer_->status() != MTLCommandBufferStatus::kCompleted) {
    throw std::runtime_error("Metal command buffer (" + name + " with " + metal_size_text(size) +
                             ") failed: " + command_buffer_->error());
  }
  return timer.elapsed();
}

// The whole iteration is one command buffer with one encoder per function, in registration order,
// committed once.
void MetalWorkload::worker(int /*tid*/) {
  command_buffer_ = queue_->command_buffer();
  for (const std::string& name : function_names_) run_function(name, false, {1, 1, 1});
  commit_and_wait(*command_buffer_, "iteration");
}

// Functions are tuned one at a time in registration order. When a function is tuned, the sizes
// already chosen for the earlier functions are in its record, but it runs alone here.
bool MetalWorkload::optimize_local_sizes() {
  for (const std::string& name : function_names_) {
    if (!get_config(name).optimize) continue;
    const metal_layer::MTLComputePipelineState& pipeline = *get_config(name).pipeline;
    // Worked example: with a maximum of 1024 and an execution width of 32, candidates start at 32
    // threads and are bounded by 1024, as generate_local_sizes lays them out.
    const uint64_t max = pipeline.max_total_threads_per_threadgroup();
    const uint64_t start = pipeline.thread_execution_width();
    std::vector<MTLSize> candidates;
    for (const auto& c : ComputeWorkload::generate_local_sizes<uint64_t>(
             name.c_str(), get_config(name).dimensions, 0, max, start)) {
      const MTLSize candidate{c[0], c[1], c[2]};
      if (!skip_local_size(name, candidate)) candidates.push_back(candidate);
    }
    if (candidates.empty()) throw no_local_size_error(name);
    // upload() runs once per tuned function before its timings; the timed runs that follow do not
    // refill the inputs.
    upload();
    time_run_function(name, candidates.front());  // warm-up
    double best_time = std::numeric_limits<double>::max();
    size_t best = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
      double score = 0;
      for (int run = 0; run < 3; ++run) score += time_run_function(name, candidates[i]);
      // The strict comparison keeps the earlier candidate on a tie; for example, sums of 0.30,
      // 0.25 and 0.25 select index 1.
      if (score < best_time) {
        best_time = score;
        best = i;
      }
      QM_LOG(kInfo) << name << ": testing " << metal_size_text(candidates[i]) << " " << score
                    << "s";
    }
    QM_LOG(kInfo) << name << ": using " << metal_size_text(candidates[best]) << " " << best_time
                  << "s";
    // Stored only after every candidate has been timed; during timing the size reaches
    // setup_function through use_size.
    get_config(name).threads_per_threadgroup = candidates[best];
  }
  return true;
}

namespace {

// One thread in one threadgroup is dispatched; the bind callback sets the argument. Nothing is
// committed here, so several uploads can share one command buffer.
void upload_dispatch(MetalWorkload* workload, metal_layer::MTLCommandBuffer& buffer,
                     const char* name,
                     const std::function<void(metal_layer::MTLComputeCommandEncoder&)>& bind) {
  std::shared_ptr<metal_layer::MTLComputeCommandEncoder> encoder = buffer.compute_command_encoder();
  encoder->set_compute_pipeline_state(workload->new_pipeline(name));
  bind(*encoder);
  encoder->dispatch_threadgroups({1, 1, 1}, {1, 1, 1});
  encoder->end_encoding();
}

}  // namespace

void metal_upload_resource(MetalWorkload* workload, metal_layer::MTLCommandBuffer& buffer,
                           const std::shared_ptr<metal_layer::MTLBuffer>& resource,
                           const char* name) {
  // The resource is bound as buffer 0 of the upload kernel.
  upload_dispatch(workload, buffer, name, [&resource](metal_layer::MTLComputeCommandEncoder& e) {
    e.set_buffer(resource, 0, 0);
  });
}

void metal_upload_resource(MetalWorkload* workload, metal_layer::MTLCommandBuffer& buffer,
                           const std::shared_ptr<metal_layer::MTLTexture>& resource,
                           const char* name) {
  // The resource is bound as texture 0 of the upload kernel.
  upload_dispatch(workload, buffer, name, [&resource](metal_layer::MTLComputeCommandEncoder& e) {
    e.set_texture(resource, 0);
  });
}

}  // namespace quillmark
