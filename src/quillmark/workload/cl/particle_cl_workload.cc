// The Particle Physics workload on OpenCL.
#include "quillmark/workload/cl/particle_cl_workload.h"

#include <cstdint>
#include <stdexcept>

#include "quillmark/workload/simulation/particle_reference.h"

namespace quillmark {

namespace {

constexpr cl_mem_flags kBufferFlags = CL_MEM_READ_WRITE;

// Returns its argument so it can run inside the constructor's initializer list, before anything is
// built. It rejects no particles, no steps, or fewer than 2 × count floats in either array (an x
// and a y per particle). It also rejects a count above INT32_MAX / 2, which keeps 2 × count within
// int32_t and lets setup_kernel pass count as an int32_t. The message names only the first two
// cases.
const ParticleData& checked(const ParticleData& data) {
  if (data.count == 0 || data.steps == 0 || data.count > INT32_MAX / 2 ||
      data.positions.size() < 2 * data.count || data.velocities.size() < 2 * data.count) {
    throw std::invalid_argument("The particle system needs at least one particle and one step");
  }
  return data;
}

}  // namespace

std::string particle_build_options(float radius) {
  return "-D RADIUS=" + particle_radius_literal(radius);
}

std::unique_ptr<Workload> ParticleCLWorkload::factory(SectionType /*section*/,
                                                      const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new ParticleCLWorkload(options));
}

ParticleCLWorkload::ParticleCLWorkload(const WorkloadOptions* options)
    : ParticleCLWorkload(options, ParticleData()) {}

// start_ is initialised from checked(), so bad data throws before any program or buffer exists.
// start_ keeps the start state, and data_ is the copy that downloads overwrite.
ParticleCLWorkload::ParticleCLWorkload(const WorkloadOptions* options, const ParticleData& data)
    : CLWorkload(options), start_(checked(data)), data_(data) {
  build_options_ = particle_build_options(data_.radius);
  program_ = build_program("workload/cl/particle.cl", build_options_);
  add_kernel("particle", true, true, {1, 1, 1});
  // Each of the four buffers holds two floats per particle; 1024 particles give 2048 floats each.
  const size_t floats = 2 * data_.count;
  positions_a_ = ferrite::DeviceBuffer<float>(context_, floats, kBufferFlags);
  positions_b_ = ferrite::DeviceBuffer<float>(context_, floats, kBufferFlags);
  velocities_a_ = ferrite::DeviceBuffer<float>(context_, floats, kBufferFlags);
  velocities_b_ = ferrite::DeviceBuffer<float>(context_, floats, kBufferFlags);
}

void ParticleCLWorkload::reset(int /*tid*/) { data_ = start_; }

void ParticleCLWorkload::setup_kernel(ferrite::Kernel& kernel) {
  // Arguments 2 to 7 change every step, so run_kernel sets them; only the fixed ones are set here.
  if (kernel.get_function_name() != "particle") return;
  kernel.set_argument(0, sizeof(float), &data_.width);
  kernel.set_argument(1, sizeof(float), &data_.height);
  kernel.set_argument(8, sizeof(float), &data_.dt);
  int32_t count = static_cast<int32_t>(data_.count);
  kernel.set_argument(9, sizeof(count), &count);
  CLKernelConfig& config = get_kernel_config(kernel);
  config.dimensions = 1;
  // One work-item per particle; run_kernel pads this against the chosen work-group size before
  // each dispatch.
  config.global_size = {data_.count, 1, 1};
}

bool ParticleCLWorkload::skip_local_size(const std::string& /*name*/, LocalSize local) {
  const int32_t width = static_cast<int32_t>(local[0]);
  // A positive power of two has one bit set, so width & (width - 1) is 0. For example 64 & 63 == 0
  // is kept, while 48 & 47 == 32 is skipped.
  return width <= 0 || (width & (width - 1)) != 0;
}

ferrite::Event ParticleCLWorkload::run_kernel(ferrite::Kernel& kernel, LocalSize& local) {
  CLKernelConfig& config = get_kernel_config(kernel);
  // Each local tile holds one x,y pair per work-item. A width of 64 gives 64 × 2 × 4 = 512 bytes
  // for each of arguments 6 and 7, which are set with no host pointer.
  const size_t tile_bytes = local[0] * 2 * sizeof(float);
  // Restarted at true so the first step reads pair A, where upload() wrote the start state.
  flip_ = true;
  ferrite::Event last(kernel);
  for (size_t step = 0; step < data_.steps; ++step) {
    kernel.set_argument(2, flip_ ? positions_a_ : positions_b_);
    kernel.set_argument(3, flip_ ? positions_b_ : positions_a_);
    kernel.set_argument(4, flip_ ? velocities_a_ : velocities_b_);
    kernel.set_argument(5, flip_ ? velocities_b_ : velocities_a_);
    kernel.set_argument(6, tile_bytes, nullptr);
    kernel.set_argument(7, tile_bytes, nullptr);
    config.global_size = pad_global_size(config.global_size, local);
    last = queue_.enqueue_kernel(kernel, config.dimensions, nullptr, config.global_size.data(),
                                 local.data());
    // After the loop, flip_ names the pair last written. With one step, flip_ is false and B holds
    // the output, which is the buffer download() reads.
    flip_ = !flip_;
  }
  return last;
}

uint64_t ParticleCLWorkload::upload() {
  // 1024 particles give 8192 bytes per array; both arrays go up, so 16384 bytes are reported.
  const size_t bytes = 2 * data_.count * sizeof(float);
  write_buffer(queue_, positions_a_, data_.positions.data(), bytes);
  write_buffer(queue_, velocities_a_, data_.velocities.data(), bytes);
  queue_.finish();
  return 2 * static_cast<uint64_t>(bytes);
}

uint64_t ParticleCLWorkload::download() {
  const size_t bytes = 2 * data_.count * sizeof(float);
  // Only positions come back, so one array's bytes are reported.
  read_buffer(queue_, flip_ ? positions_a_ : positions_b_, data_.positions.data(), bytes);
  queue_.finish();
  return bytes;
}

// Runs the CPU reference from start_ because data_.positions now holds the device's result.
bool ParticleCLWorkload::validate() {
  return particle_positions_match(particle_reference_positions(start_), data_.positions.data(),
                                  data_.count);
}

}  // namespace quillmark
