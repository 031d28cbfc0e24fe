// Particle Physics on CUDA (312): the particle model advanced on the device,
// one launch of "particle" per time step with one block per particle, the
// steps ping-ponging between two pairs of position and velocity buffers by
// swapping the members the launch record points at. Every iteration starts from
// the start grid; the last one's positions are checked against the CPU model.
#ifndef QUILLMARK_WORKLOAD_CUDA_PARTICLE_CUDA_WORKLOAD_H_
#define QUILLMARK_WORKLOAD_CUDA_PARTICLE_CUDA_WORKLOAD_H_

#include <cstdint>
#include <memory>
#include <string>

#include "ferrite/cuda/device_memory.h"
#include "quillmark/catalogue.h"
#include "quillmark/workload/cuda/cuda_workload.h"
#include "quillmark/workload/simulation/particle_system.h"

namespace quillmark {

class ParticleCUDAWorkload : public CUDAWorkload {
 public:
  // The default particle data.
  static std::unique_ptr<Workload> factory(SectionType section, const WorkloadOptions* options);
  // `data` is the start state (its reset() must give it again); tests pass
  // fewer particles or steps. No particles, or more than the grid's blocks,
  // throws std::invalid_argument.
  explicit ParticleCUDAWorkload(const WorkloadOptions* options,
                                const ParticleData& data = ParticleData());
  ~ParticleCUDAWorkload() override;

  int workload_id() const override { return kWorkloadParticlePhysics; }
  WorkloadUnit units() const override { return kUnitFramesSec; }
  // The start grid again.
  void reset(int tid) override;
  // "particle": one block per particle, candidates along x, no shared memory.
  void setup_kernel(const std::string& name) override;
  // steps launches, each followed by swapping the src and dst pairs, then one
  // synchronisation.
  void worker(int tid) override;
  // The start state into the src pair; reports the bytes of both arrays.
  uint64_t upload() override;
  // The src pair (the last step's output) into the data; the same bytes.
  uint64_t download() override;
  // The positions against the CPU model after as many steps, 500 units in the
  // last place; the first mismatch is logged at INFO.
  bool validate() override;
  // The step count.
  uint64_t compute_work() const override { return data_.steps; }

  ParticleData& data() { return data_; }

 private:
  ParticleData data_;
  uint64_t count_ = 0;  // the kernel's particle count, a 64-bit argument
  CUDADeviceMemory device_positions_src_{"cuMemFree(device_positions_src_)"};
  CUDADeviceMemory device_positions_dst_{"cuMemFree(device_positions_dst_)"};
  CUDADeviceMemory device_velocities_src_{"cuMemFree(device_velocities_src_)"};
  CUDADeviceMemory device_velocities_dst_{"cuMemFree(device_velocities_dst_)"};
};

}  // namespace quillmark

#endif  // QUILLMARK_WORKLOAD_CUDA_PARTICLE_CUDA_WORKLOAD_H_
