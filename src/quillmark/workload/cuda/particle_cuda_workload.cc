// Particle Physics on CUDA.
#include "quillmark/workload/cuda/particle_cuda_workload.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/logging.h"
#include "ferrite/cuda/cuda_library.h"
#include "quillmark/workload/simulation/particle_reference.h"

namespace quillmark {

namespace {}  // namespace

std::unique_ptr<Workload> ParticleCUDAWorkload::factory(SectionType /*section*/,
                                                        const WorkloadOptions* options) {
  return std::unique_ptr<Workload>(new ParticleCUDAWorkload(options));
}

ParticleCUDAWorkload::ParticleCUDAWorkload(const WorkloadOptions* options, const ParticleData& data)
    : CUDAWorkload(options), data_(data) {
  // The upper bound keeps the count within int, because setup_kernel casts it to int for the
  // grid's x size.
  if (data_.count == 0 || data_.count > 0x7fffffffu) {
    throw std::invalid_argument("Particle count must be between 1 and 2^31 - 1: " +
                                std::to_string(data_.count));
  }
  // The buffer sizes below are read from the data after this reset.
  data_.reset();
  // This 64-bit copy exists so the kernel's count argument has an 8-byte home. The launch record
  // stores its address, so it must stay a member that lives as long as the workload.
  count_ = data_.count;
  module_ = cuda_module("workload/cuda/particle");
  // Each src/dst pair gets the same size, so the two can be exchanged after every step.
  device_positions_src_.allocate(
      data_.positions.size() * sizeof(float),
      "cuMemAlloc(&device_positions_src_, data_.positions.size() * sizeof(float))");
  device_positions_dst_.allocate(
      data_.positions.size() * sizeof(float),
      "cuMemAlloc(&device_positions_dst_, data_.positions.size() * sizeof(float))");
  device_velocities_src_.allocate(
      data_.velocities.size() * sizeof(float),
      "cuMemAlloc(&device_velocities_src_, data_.velocities.size() * sizeof(float))");
  device_velocities_dst_.allocate(
      data_.velocities.size() * sizeof(float),
      "cuMemAlloc(&device_velocities_dst_, data_.velocities.size() * sizeof(float))");
  // The name must match the one that setup_kernel and worker use.
  add_kernel("particle");
}

ParticleCUDAWorkload::~ParticleCUDAWorkload() {
  CUDADeviceMemory::release_in_order({&device_positions_src_, &device_positions_dst_,
                                      &device_velocities_src_, &device_velocities_dst_});
}

// Only the host copy goes back to its start state; upload() then copies it into the device src
// pair.
void ParticleCUDAWorkload::reset(int /*tid*/) { data_.reset(); }

void ParticleCUDAWorkload::setup_kernel(const std::string& name) {
  if (name != "particle") {
    CUDAWorkload::setup_kernel(name);
    return;
  }
  CUDAKernelConfig config;
  config.dimensions = 1;
  // Gives one block per particle. For example, 1000 particles give a grid of {1000, 1, 1}.
  config.grid_size = {static_cast<int>(data_.count), 1, 1};
  // Every entry is an address, in the kernel's parameter order. For the buffers it is the address
  // of the member's handle, so each launch uses whatever buffer the member holds at that time.
  void* arguments[] = {&data_.width,
                       &data_.height,
                       device_positions_src_.handle_address(),
                       device_positions_dst_.handle_address(),
                       device_velocities_src_.handle_address(),
                       device_velocities_dst_.handle_address(),
                       &data_.dt,
                       &data_.radius,
                       &count_};
  // 9 is the number of entries in the arguments array.
  config.add_arguments(arguments, 9);
  kernel_configs_[name] = config;
}

void ParticleCUDAWorkload::worker(int /*tid*/) {
  // With zero steps nothing is launched, and src still holds the uploaded start state.
  for (size_t step = 0; step < data_.steps; ++step) {
    run_kernel("particle");
    // The record points at these members: the next step reads this one's output.
    device_positions_src_.exchange(device_positions_dst_);
    device_velocities_src_.exchange(device_velocities_dst_);
  }
  // Kernel launches return before the kernels finish, so this wait makes the worker cover every
  // step.
  QM_CUDA_CALL(cuCtxSynchronize());
}

uint64_t ParticleCUDAWorkload::upload() {
  QM_CUDA_CALL(cuMemcpyHtoD(device_positions_src_, data_.positions.data(),
                            data_.positions.size() * sizeof(float)));
  QM_CUDA_CALL(cuMemcpyHtoD(device_velocities_src_, data_.velocities.data(),
                            data_.velocities.size() * sizeof(float)));
  QM_CUDA_CALL(cuCtxSynchronize());
  // The byte count of both arrays. For example, 3000 position floats and 3000 velocity floats give
  // 24000 bytes.
  return (data_.positions.size() + data_.velocities.size()) * sizeof(float);
}

uint64_t ParticleCUDAWorkload::download() {
  QM_CUDA_CALL(cuMemcpyDtoH(data_.positions.data(), device_positions_src_,
                            data_.positions.size() * sizeof(float)));
  QM_CUDA_CALL(cuMemcpyDtoH(data_.velocities.data(), device_velocities_src_,
                            data_.velocities.size() * sizeof(float)));
  return (data_.positions.size() + data_.velocities.size()) * sizeof(float);
}

bool ParticleCUDAWorkload::validate() {
  // The copy is reset to the start state, so the CPU reference starts where the device did, while
  // data_ keeps the downloaded positions.
  ParticleData start = data_;
  start.reset();
  // Only positions are compared; the downloaded velocities are not checked.
  return particle_positions_match(particle_reference_positions(start), data_.positions.data(),
                                  data_.count);
}

}  // namespace quillmark
